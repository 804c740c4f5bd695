#include "Dateidialog.h"

#include <QCompleter>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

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

} // namespace

QFileDialog* NeuerDateidialog(QWidget* fenster, QFileDialog::AcceptMode modus)
{
    auto* dialog = new QFileDialog(fenster);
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
