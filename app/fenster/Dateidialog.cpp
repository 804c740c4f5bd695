#include "Dateidialog.h"

#include <QCompleter>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <optional>
#include <utility>

namespace {

// Widens the side bar to its names each time the dialog shows: they are known only then.
class TSeitenbreite : public QObject
{
public:
    explicit TSeitenbreite(QFileDialog& dialog) : QObject(&dialog), FDialog(dialog)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt != &FDialog || ereignis->type() != QEvent::Show)
            return false;
        auto* seite = FDialog.findChild<QListView*>(QStringLiteral("sidebar"));
        auto* teiler = FDialog.findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!seite || !teiler || teiler->count() != 2)
            return false;
        const int breite = seite->sizeHintForColumn(0) + 2 * seite->frameWidth() +
                           seite->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QList<int> teile = teiler->sizes();
        if (teile[0] < breite)
            teiler->setSizes({breite, teile[0] + teile[1] - breite});
        return false;
    }

private:
    QFileDialog& FDialog;
};

bool IstMuster(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?') || name.contains(u'[');
}

// A name with wildcards is a pattern, as the filters are: confirmed, it filters the list, and
// nothing is read or written. A file or folder of that very name is taken as itself.
class TDateidialog : public QFileDialog
{
public:
    explicit TDateidialog(QWidget* fenster) : QFileDialog(fenster)
    {
        // A filter chosen in the list stands from then on.
        connect(this, &QFileDialog::filterSelected, this, [this] { FVorMuster.reset(); });
    }

protected:
    void accept() override
    {
        auto* feld = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QStringList gewaehlt = selectedFiles();
        if (!feld || !IstMuster(feld->text()) ||
            (!gewaehlt.isEmpty() && QFileInfo::exists(gewaehlt.first()))) {
            QFileDialog::accept();
            return;
        }
        Filtere(*feld);
    }

    void done(int ergebnis) override
    {
        // The next time, the list shows what the filter chosen in the dialog shows.
        if (auto* modell = Modell(); modell && FVorMuster)
            modell->setNameFilters(*std::exchange(FVorMuster, std::nullopt));
        QFileDialog::done(ergebnis);
    }

private:
    QFileSystemModel* Modell() const
    {
        return findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    }

    // Filters the list by the pattern typed, in the folder typed before it, if any; a pattern
    // in a folder's name leaves the list as it is.
    void Filtere(QLineEdit& feld)
    {
        const QString text = feld.text();
        const qsizetype schnitt = text.lastIndexOf(u'/') + 1;
        const QString ordner = text.left(schnitt);
        const QString muster = text.mid(schnitt);
        QFileSystemModel* modell = Modell();
        if (!modell || IstMuster(ordner) || !IstMuster(muster))
            return;
        if (!ordner.isEmpty()) {
            const QFileInfo ziel(directory(), ordner);
            if (!ziel.isDir())
                return;
            setDirectory(ziel.absoluteFilePath());
        }
        if (!FVorMuster)
            FVorMuster = modell->nameFilters();
        modell->setNameFilters({muster});
        feld.setText(muster);
    }

    // The filters of the list before a pattern took their place.
    std::optional<QStringList> FVorMuster;
};

} // namespace

QFileDialog* NeuerDateidialog(QWidget* fenster, QFileDialog::AcceptMode modus)
{
    auto* dialog = new TDateidialog(fenster);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(modus);
    dialog->resize(760, 480);
    // Size, type and date as wide as they need; the name takes the rest.
    if (auto* liste = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* kopf = liste->header();
        kopf->setStretchLastSection(false);
        kopf->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int spalte = 1; spalte < kopf->count(); ++spalte)
            kopf->setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
        // The file list learns types and sizes a while after it shows the names: the columns
        // follow, once for all that came at a time.
        auto* nachmessen = new QTimer(dialog);
        nachmessen->setSingleShot(true);
        QObject::connect(nachmessen, &QTimer::timeout, liste, [liste, kopf] {
            for (int spalte = 1; spalte < kopf->count(); ++spalte)
                liste->resizeColumnToContents(spalte);
        });
        QObject::connect(liste->model(), &QAbstractItemModel::dataChanged, nachmessen,
                         [nachmessen] { nachmessen->start(0); });
        QObject::connect(liste->model(), &QAbstractItemModel::rowsInserted, nachmessen,
                         [nachmessen] { nachmessen->start(0); });
    }
    new TSeitenbreite(*dialog);
    // Enter on a proposed name closes the dialog, but the list of proposals would stay open
    // above the main window and take the next key.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* vorschlaege : dialog->findChildren<QCompleter*>())
            if (vorschlaege->popup())
                vorschlaege->popup()->hide();
    });
    return dialog;
}
