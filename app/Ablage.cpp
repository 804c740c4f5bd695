#include "Ablage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString StartwissenOrdner()
{
    // The file, not the folder: the user's data folder has the same name.
    QString installiert = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("faunadrom/tiere.dat"));
    if (!installiert.isEmpty())
        return QFileInfo(installiert).absolutePath();
    // Beside the program under any prefix, or in the build folder: app/faunadrom there, and
    // daten/tiere.dat.
    const QDir programm(QCoreApplication::applicationDirPath());
    for (const QString& ort : {QStringLiteral("../share/faunadrom"), QStringLiteral("../daten")}) {
        if (QFileInfo::exists(programm.filePath(ort + QStringLiteral("/tiere.dat"))))
            return QDir::cleanPath(programm.filePath(ort));
    }
    return {};
}

QString Datenordner()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RettungsOrdner()
{
    return Datenordner() + QStringLiteral("/Gerettet");
}

QString FassungsOrdner()
{
    return Datenordner() + QStringLiteral("/Frühere Fassungen");
}

QStringList WissensOrdner()
{
    QStringList ordner;
    for (const QString& ort : {StartwissenOrdner(), RettungsOrdner(), FassungsOrdner()})
        if (!ort.isEmpty() && QFileInfo(ort).isDir())
            ordner.append(ort);
    return ordner;
}
