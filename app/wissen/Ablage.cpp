#include "Ablage.h"

#include "Dateiname.h"
#include "Fehler.h"
#include "Zielart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The data folder's own folder of this name: below the user's data home, which is
// $XDG_DATA_HOME where that is a folder's absolute path, and ~/.local/share otherwise. The part
// of $XDG_DATA_HOME that is not there yet is made, private to the user, as the XDG rules ask.
TEigenerOrdner Datenort(const QString& name)
{
    const QString eigen = QCoreApplication::applicationName() + u'/' + name;
    // The variables' bytes as they are: a folder whose name is no UTF-8 is that folder.
    const QString xdg = QDir::cleanPath(NameAusBytes(qgetenv("XDG_DATA_HOME")));
    if (QDir::isAbsolutePath(xdg) && xdg != QStringLiteral("/")) {
        QString oben = xdg;
        const auto istOrdner = [](const QString& pfad) {
            try {
                return Zielart(pfad) == TZielart::Ordner;
            } catch (const EInOutError&) {
                // Not to be reached: the folder above it is where the rest is made, or fails.
                return false;
            }
        };
        while (oben != QStringLiteral("/") && !istOrdner(oben))
            oben = QFileInfo(oben).absolutePath();
        QString weg = xdg.mid(oben.size());
        if (weg.startsWith(u'/'))
            weg.remove(0, 1);
        return {oben, weg, eigen};
    }
    const QString home = NameAusBytes(qgetenv("HOME"));
    if (home.isEmpty())
        return TEigenerOrdner::Keiner(QStringLiteral("HOME ist nicht gesetzt"));
    // The root of the file system is no one's home: nothing is made there.
    if (!QDir::isAbsolutePath(home) || QDir::cleanPath(home) == QStringLiteral("/"))
        return TEigenerOrdner::Keiner(
            QStringLiteral("HOME ist „%1“, kein Ordner des Benutzers").arg(home));
    return {QDir::cleanPath(home), QStringLiteral(".local/share"), eigen};
}

} // namespace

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

TEigenerOrdner Rettungsort()
{
    return Datenort(QStringLiteral("Gerettet"));
}

TEigenerOrdner Fassungsort()
{
    return Datenort(QStringLiteral("Frühere Fassungen"));
}

QString RettungsOrdner()
{
    return Rettungsort().Pfad();
}

QString FassungsOrdner()
{
    return Fassungsort().Pfad();
}

QStringList WissensOrdner()
{
    QStringList ordner;
    for (const QString& ort : {StartwissenOrdner(), RettungsOrdner(), FassungsOrdner()})
        if (!ort.isEmpty() && QFileInfo(ort).isDir())
            ordner.append(ort);
    return ordner;
}
