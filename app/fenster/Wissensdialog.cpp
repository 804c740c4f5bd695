#include "Wissensdialog.h"

#include "Ablage.h"
#include "Dateidialog.h"
#include "Dateiname.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString Endung = QStringLiteral("dat");

// Where the user keeps documents, or the home folder where there is no such folder.
QString Dokumente()
{
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
}

} // namespace

QFileDialog* NeuerWissensdialog(QWidget* fenster, const char* name, QFileDialog::AcceptMode modus)
{
    QFileDialog* dialog = NeuerDateidialog(fenster, modus);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Opening adds the suffix only to a name that does not exist as typed (see Waehle).
    if (modus == QFileDialog::AcceptSave)
        dialog->setDefaultSuffix(Endung);
    // The list of filters shows their names only.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(
        {QStringLiteral("Wissensbäume (*.dat)"), QStringLiteral("(Alle Dateien) (*)")});
    dialog->selectFile(QStringLiteral("*.dat"));
    return dialog;
}

std::optional<QString> Waehle(QFileDialog& dialog)
{
    // For opening, the starter knowledge and what Faunadrom kept are one click away, once they
    // exist. Saving is not offered them: the kept files are the program's, which deletes them.
    QList<QUrl> seite = dialog.sidebarUrls();
    if (dialog.acceptMode() == QFileDialog::AcceptOpen) {
        for (const QString& ordner : WissensOrdner())
            if (!seite.contains(QUrl::fromLocalFile(ordner)))
                seite.append(QUrl::fromLocalFile(ordner));
    } else {
        // Qt keeps the side bar of an earlier run, the open dialog's places included. Nor does
        // saving start in one of those folders, where it is refused: after an earlier version
        // was opened from there, Qt would start in it.
        // Compared where links lead.
        const QString hier = Eindeutig(dialog.directory().absolutePath());
        for (const QString& eigen : {RettungsOrdner(), FassungsOrdner()}) {
            if (eigen.isEmpty())
                continue;
            seite.removeAll(QUrl::fromLocalFile(eigen));
            const QString dort = Eindeutig(eigen);
            if (hier == dort || hier.startsWith(dort + u'/'))
                dialog.setDirectory(Dokumente());
        }
    }
    dialog.setSidebarUrls(seite);
    // What is typed and then cancelled, a pattern as well, is not proposed next time.
    auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString vorschlag = feld ? feld->text() : QString();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        if (feld)
            feld->setText(vorschlag);
        return std::nullopt;
    }
    QString name = dialog.selectedFiles().first();
    const QFileInfo info(name);
    if (dialog.acceptMode() == QFileDialog::AcceptOpen && !info.exists() &&
        !info.fileName().contains(u'.'))
        name += u'.' + Endung;
    dialog.selectFile(name);
    return name;
}
