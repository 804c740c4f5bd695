#include "Gliederungsbefehle.h"

#include "Anwendung.h"
#include "Eingabe.h"
#include "Gliederung.h"
#include "Gliederungsansicht.h"
#include "Gliederungssuche.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyledItemDelegate>

// Edits a text in its row: a field that takes what a node holds. A text that cannot be taken is
// refused with the message of learning, and the field stays open with it.
class TTextdelegat : public QStyledItemDelegate
{
public:
    TTextdelegat(TGliederungsbefehle& befehle, QObject* parent)
        : QStyledItemDelegate(parent), FBefehle(befehle)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* feld =
            qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (feld) {
            feld->setMaxLength(50);
            feld->setAccessibleName(QStringLiteral("Umbenennen"));
            FIndex = index;
            FFeld = feld;
        }
        return feld;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* feld = qobject_cast<QLineEdit*>(editor))
            FBefehle.Benenne(index, feld->text());
    }

    // Closes the field that is open, and takes nothing from it.
    void SchliesseFeld()
    {
        if (FFeld)
            emit closeEditor(FFeld, QAbstractItemDelegate::RevertModelCache);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        auto* feld = qobject_cast<QLineEdit*>(objekt);
        // While the message is open, the field keeps its text and stays.
        if (FWarnt)
            return ereignis->type() == QEvent::FocusOut ||
                   QStyledItemDelegate::eventFilter(objekt, ereignis);
        if (feld && ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab ||
                taste == Qt::Key_Backtab) {
                const QString einwand = FBefehle.Einwand(FIndex, feld->text());
                if (!einwand.isEmpty()) {
                    FWarnt = true;
                    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), einwand,
                                    QMessageBox::Ok, feld->window());
                    ZeigeModal(box);
                    FWarnt = false;
                    feld->setFocus();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(objekt, ereignis);
    }

private:
    TGliederungsbefehle& FBefehle;
    mutable QPersistentModelIndex FIndex;
    mutable QPointer<QLineEdit> FFeld;
    bool FWarnt = false;
};

namespace {

QAction* Befehl(QObject* eltern, const QString& text, const QList<QKeySequence>& tasten)
{
    auto* befehl = new QAction(text, eltern);
    befehl->setShortcuts(tasten);
    befehl->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return befehl;
}

} // namespace

TGliederungsbefehle::TGliederungsbefehle(TWissen& wissen, TGliederungsansicht& ansicht,
                                         QLineEdit& suchfeld, QLabel& hinweis, QWidget& fenster)
    : FWissen(wissen), FAnsicht(ansicht), FSuchfeld(suchfeld), FHinweis(hinweis), FFenster(fenster),
      FModell(new TGliederung(wissen.Wurzel(), this)), FSuche(new TGliederungssuche(*FModell)),
      FDelegat(new TTextdelegat(*this, this)),
      FUmbenennen(Befehl(this, QStringLiteral("Umbenennen"), {Qt::Key_F2})),
      FLoeschen(Befehl(this, QStringLiteral("Löschen"), {Qt::Key_Delete})),
      FTauschen(Befehl(this, QStringLiteral("Ja und Nein tauschen"), {Qt::CTRL | Qt::Key_T})),
      FRueckgaengig(Befehl(this, QStringLiteral("Rückgängig"), {QKeySequence::Undo})),
      FWiederholen(Befehl(this, QStringLiteral("Wiederholen"),
                          {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})),
      FSuchen(Befehl(this, QStringLiteral("Suchen"), {QKeySequence::Find})),
      FTrenner(new QAction(this)), FZweiterTrenner(new QAction(this))
{
    FTrenner->setSeparator(true);
    FZweiterTrenner->setSeparator(true);
    // Every change reaches the outline row by row; new knowledge shows anew.
    FWissen.SetzeBeobachter(FModell);
    connect(&FWissen, &TWissen::WirdErsetzt, FModell, [this] { FModell->Zeige(nullptr); });
    connect(&FWissen, &TWissen::Ersetzt, this, &TGliederungsbefehle::ZeigeNeuesWissen);
    connect(&FWissen, &TWissen::Geaendert, this, &TGliederungsbefehle::Waehle);
    connect(&FWissen, &TWissen::SpielWechselt, this, &TGliederungsbefehle::ZumSpiel);
    // The outline follows the game: the question or guess asked is the current row, as far as
    // the outline opens. The way's length is its depth: nothing deeper is looked for.
    connect(&FWissen, &TWissen::SpielFragt, this,
            [this](const std::vector<const TWissensbaum*>& weg) {
                if (weg.size() <= TGliederungsansicht::MaxTiefe + 1)
                    Waehle(weg.back());
            });

    FAnsicht.setModel(FModell);
    FAnsicht.SetzeSuche(FSuche);
    FAnsicht.setItemDelegate(FDelegat);
    FAnsicht.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    FAnsicht.addActions({FUmbenennen, FLoeschen, FTauschen, FRueckgaengig, FWiederholen, FSuchen});
    FSuchfeld.addActions({FRueckgaengig, FWiederholen});
    FSuchfeld.hide();
    // A hint goes once the user moves on.
    FHinweis.setTextFormat(Qt::PlainText);
    FHinweis.setWordWrap(true);
    FHinweis.hide();
    connect(&FAnsicht, &TGliederungsansicht::Hinweis, this, &TGliederungsbefehle::ZeigeHinweis);
    connect(FAnsicht.selectionModel(), &QItemSelectionModel::currentChanged, &FHinweis,
            &QWidget::hide);

    connect(FUmbenennen, &QAction::triggered, this, [this] {
        if (FAnsicht.currentIndex().isValid())
            FAnsicht.edit(FAnsicht.currentIndex());
    });
    connect(FLoeschen, &QAction::triggered, this, Abgesichert([this] { Loeschen(); }));
    connect(FTauschen, &QAction::triggered, this, Abgesichert([this] { Tauschen(); }));
    connect(FRueckgaengig, &QAction::triggered, this, Abgesichert([this] {
                if (!FWissen.SpielLaeuft())
                    FWissen.Rueckgaengig();
            }));
    connect(FWiederholen, &QAction::triggered, this, Abgesichert([this] {
                if (!FWissen.SpielLaeuft())
                    FWissen.Wiederhole();
            }));
    // The menu names the change that goes back or comes again.
    const QUndoStack& verlauf = FWissen.Verlauf();
    connect(&verlauf, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        FRueckgaengig->setText(text.isEmpty() ? QStringLiteral("Rückgängig")
                                              : QStringLiteral("Rückgängig: %1").arg(text));
    });
    connect(&verlauf, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        FWiederholen->setText(text.isEmpty() ? QStringLiteral("Wiederholen")
                                             : QStringLiteral("Wiederholen: %1").arg(text));
    });
    connect(&verlauf, &QUndoStack::indexChanged, this, &TGliederungsbefehle::BefehleZumStand);
    connect(FModell, &QAbstractItemModel::modelReset, this, &TGliederungsbefehle::BefehleZumStand);
    connect(FAnsicht.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TGliederungsbefehle::BefehleZumStand);

    // Strg+F: a field below the outline that finds a text anywhere in a node's text; Enter goes
    // on to the next, Escape closes it.
    FSuchfeld.setAccessibleName(QStringLiteral("Suchen"));
    FSuchfeld.setPlaceholderText(QStringLiteral("Suchen"));
    connect(FSuchen, &QAction::triggered, this, [this] {
        FSuchfeld.show();
        FSuchfeld.setFocus(Qt::ShortcutFocusReason);
        FSuchfeld.selectAll();
    });
    connect(&FSuchfeld, &QLineEdit::textEdited, this, [this] { Suchen(false); });
    connect(&FSuchfeld, &QLineEdit::returnPressed, this, [this] { Suchen(true); });
    auto* schliessen = new QAction(&FSuchfeld);
    schliessen->setShortcut(Qt::Key_Escape);
    schliessen->setShortcutContext(Qt::WidgetShortcut);
    FSuchfeld.addAction(schliessen);
    connect(schliessen, &QAction::triggered, this, [this] {
        FSuchfeld.hide();
        FHinweis.hide();
        FAnsicht.setFocus(Qt::ShortcutFocusReason);
    });
    // As the knowledge stands now, before anything has happened to it.
    ZumSpiel(FWissen.SpielLaeuft());
    ZeigeNeuesWissen();
}

TGliederungsbefehle::~TGliederungsbefehle()
{
    FWissen.SetzeBeobachter(nullptr);
}

QList<QAction*> TGliederungsbefehle::Befehle() const
{
    return {FUmbenennen,   FLoeschen,    FTauschen,       FTrenner,
            FRueckgaengig, FWiederholen, FZweiterTrenner, FSuchen};
}

TWissensbaum* TGliederungsbefehle::Knoten(const QModelIndex& index) const
{
    // The outline shows the knowledge, whose nodes are knowledge nodes.
    return TWissensbaum::Als(FModell->Knoten(index));
}

void TGliederungsbefehle::ZeigeNeuesWissen()
{
    FModell->Zeige(FWissen.Wurzel());
    FAnsicht.expandToDepth(1);
    FAnsicht.setCurrentIndex(FModell->index(0, 0));
}

void TGliederungsbefehle::ZumSpiel(bool laeuft)
{
    // A field opened before the game began takes nothing in it.
    if (laeuft)
        FDelegat->SchliesseFeld();
    FModell->SetzeBearbeitbar(!laeuft);
    BefehleZumStand();
}

void TGliederungsbefehle::BefehleZumStand()
{
    const TWissensbaum* knoten = Knoten(FAnsicht.currentIndex());
    const bool spiel = FWissen.SpielLaeuft();
    const bool frei = !spiel && knoten;
    FUmbenennen->setEnabled(frei);
    // The last animal stays.
    FLoeschen->setEnabled(frei && knoten->IstBlatt() && knoten != FModell->Wurzel());
    FTauschen->setEnabled(frei && !knoten->IstBlatt());
    FRueckgaengig->setEnabled(!spiel && FWissen.Verlauf().canUndo());
    FWiederholen->setEnabled(!spiel && FWissen.Verlauf().canRedo());
    FSuchen->setEnabled(FModell->Wurzel() != nullptr);
}

QString TGliederungsbefehle::Einwand(const QModelIndex& index, const QString& text) const
{
    const TWissensbaum* knoten = Knoten(index);
    return knoten ? FWissen.Einwand(*knoten, text) : QString();
}

bool TGliederungsbefehle::Benenne(const QModelIndex& index, const QString& text)
{
    TWissensbaum* knoten = Knoten(index);
    if (FWissen.SpielLaeuft() || !knoten)
        return false;
    if (const QString einwand = FWissen.Benenne(*knoten, text); !einwand.isEmpty()) {
        Warne(einwand);
        return false;
    }
    return true;
}

void TGliederungsbefehle::Loeschen()
{
    TWissensbaum* tier = Knoten(FAnsicht.currentIndex());
    if (FWissen.SpielLaeuft() || !tier)
        return;
    if (const QString grund = FWissen.Loesche(*tier); !grund.isEmpty())
        Warne(grund);
}

void TGliederungsbefehle::Tauschen()
{
    TWissensbaum* frage = Knoten(FAnsicht.currentIndex());
    if (FWissen.SpielLaeuft() || !frage)
        return;
    FWissen.Tausche(*frage);
}

void TGliederungsbefehle::Waehle(const TWissensbaum* knoten)
{
    // Deeper than the outline opens, the row is left alone: nothing to say after a change.
    if (const QModelIndex index = FModell->Index(knoten); index.isValid())
        FAnsicht.Zeige(index, TGliederungsansicht::TTiefe::Still);
}

void TGliederungsbefehle::Zeige(const TWissensbaum* knoten)
{
    if (const QModelIndex index = FModell->Index(knoten); index.isValid())
        FAnsicht.Zeige(index);
}

void TGliederungsbefehle::Suchen(bool weiter)
{
    const QString text = FSuchfeld.text();
    if (text.isEmpty())
        return;
    // While typing the current row stays where it still fits; Enter goes on to the next.
    const QModelIndex jetzt = FAnsicht.currentIndex();
    const TWissensbaum* knoten = Knoten(jetzt);
    if (!weiter && knoten && knoten->GibInhalt().contains(text, Qt::CaseInsensitive))
        return;
    if (const QModelIndex gefunden = FSuche->Finde(text, jetzt, true); gefunden.isValid())
        FAnsicht.Zeige(gefunden);
    else
        ZeigeHinweis(TGliederungsansicht::NichtGefunden(text));
}

void TGliederungsbefehle::ZeigeHinweis(const QString& text)
{
    // Shown anew, so that a screen reader says it again, also the same text.
    FHinweis.hide();
    FHinweis.setText(text);
    FHinweis.setAccessibleName(text);
    FHinweis.show();
}

void TGliederungsbefehle::Warne(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), text, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
}
