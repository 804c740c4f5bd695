/*
 * Lets the user edit the knowledge in the outline, with undo and redo. The actions and the field
 * in the row lead to Benenne, Loeschen or Tauschen, which do nothing while a game runs; otherwise
 * they build a TPflege and give it to Fuehreaus. Pushing it on FVerlauf carries it out through
 * TPflegebefehl::redo, which changes the model, selects the row and emits Geaendert.
 * BefehleZumStand then brings the actions in line with the history, the current row and the game.
 */
#include "Bearbeitung.h"

#include "Anwendung.h"
#include "Eingabe.h"
#include "Gliederung.h"
#include "Gliederungsansicht.h"
#include "Pflege.h"
#include "Wissensbaum.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyledItemDelegate>

// One edit in the history. Where learning has since changed what it changed, it cannot be undone
// or done again: it leaves the history.
class TPflegebefehl : public QUndoCommand
{
public:
    // The base class is initialised before the members, so Name() is read before std::move empties
    // pflege.
    TPflegebefehl(std::unique_ptr<TPflege> pflege, TBearbeitung& bearbeitung)
        : QUndoCommand(pflege->Name()), FPflege(std::move(pflege)), FBearbeitung(bearbeitung)
    {}

    // Also does the edit the first time, since QUndoStack::push calls redo() at once.
    void redo() override
    {
        // When the edit no longer fits the tree, the stack deletes the obsolete command; selection
        // and listeners are left alone.
        if (!FPflege->Tue(FBearbeitung.FModell)) {
            setObsolete(true);
            return;
        }
        FBearbeitung.Waehle(FPflege->NachDemTun());
        emit FBearbeitung.Geaendert();
    }
    void undo() override
    {
        if (!FPflege->Zurueck(FBearbeitung.FModell)) {
            setObsolete(true);
            return;
        }
        // Going back may call for another row than going forward, so the edit names one for each
        // direction.
        FBearbeitung.Waehle(FPflege->NachDemZurueck());
        emit FBearbeitung.Geaendert();
    }

private:
    // The history owns the command and the command owns the edit, so clearing the history frees
    // both.
    std::unique_ptr<TPflege> FPflege;
    TBearbeitung& FBearbeitung;
};

namespace {

// Edits a text in its row: a field that takes what a node holds. A text that cannot be taken is
// refused with the message of learning, and the field stays open with it.
class TTextdelegat : public QStyledItemDelegate
{
public:
    TTextdelegat(TBearbeitung& bearbeitung, QObject* parent)
        : QStyledItemDelegate(parent), FBearbeitung(bearbeitung)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The cast gives null when the default editor is no line edit; the caller then gets no
        // editor.
        auto* feld =
            qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (feld) {
            feld->setMaxLength(50);
            feld->setAccessibleName(QStringLiteral("Umbenennen"));
            // The event filter is told only the field, not its row, so the row is kept here. A
            // persistent index follows its row when others are inserted or removed.
            FIndex = index;
        }
        return feld;
    }

    // Goes through Benenne instead of the model's setData, so that a rename is checked and enters
    // the history.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* feld = qobject_cast<QLineEdit*>(editor))
            FBearbeitung.Benenne(index, feld->text());
    }

protected:
    // Looks at the keys that would commit the text before the base class does. For a refused text
    // the key is swallowed, so the base class neither commits nor closes the field.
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
                const QString einwand = FBearbeitung.Einwand(FIndex, feld->text());
                if (!einwand.isEmpty()) {
                    // Set before the box opens, because the box takes the focus from the field,
                    // and the base class would answer that FocusOut by committing and closing.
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
    TBearbeitung& FBearbeitung;
    mutable QPersistentModelIndex FIndex;
    bool FWarnt = false;
};

// The shortcuts work only while a widget that the action was added to, or a child of it, has the
// focus; an action made here does nothing by key until addActions.
QAction* Befehl(QObject* eltern, const QString& text, const QList<QKeySequence>& tasten)
{
    auto* befehl = new QAction(text, eltern);
    befehl->setShortcuts(tasten);
    befehl->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return befehl;
}

} // namespace

TBearbeitung::TBearbeitung(TGliederungsansicht& ansicht, QLineEdit& suchfeld, QWidget& fenster)
    : FAnsicht(ansicht), FSuchfeld(suchfeld), FFenster(fenster),
      FModell(new TGliederung(nullptr, this)),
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
    FAnsicht.setModel(FModell);
    FAnsicht.setItemDelegate(new TTextdelegat(*this, this));
    // Plain typing is no trigger, so letters stay free for the search in
    // TGliederungsansicht::keyboardSearch.
    FAnsicht.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    FAnsicht.addActions({FUmbenennen, FLoeschen, FTauschen, FRueckgaengig, FWiederholen, FSuchen});
    FSuchfeld.addActions({FRueckgaengig, FWiederholen});
    FSuchfeld.hide();

    connect(FUmbenennen, &QAction::triggered, this, [this] {
        if (FAnsicht.currentIndex().isValid())
            FAnsicht.edit(FAnsicht.currentIndex());
    });
    connect(FLoeschen, &QAction::triggered, this, Abgesichert([this] { Loeschen(); }));
    connect(FTauschen, &QAction::triggered, this, Abgesichert([this] { Tauschen(); }));
    // Asks for the game itself, so the history stays untouched during one whatever state the
    // action is in.
    connect(FRueckgaengig, &QAction::triggered, this, [this] {
        if (!FSpiel)
            FVerlauf.undo();
    });
    connect(FWiederholen, &QAction::triggered, this, [this] {
        if (!FSpiel)
            FVerlauf.redo();
    });
    // The menu names the edit that goes back or comes again.
    connect(&FVerlauf, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        FRueckgaengig->setText(text.isEmpty() ? QStringLiteral("Rückgängig")
                                              : QStringLiteral("Rückgängig: %1").arg(text));
    });
    connect(&FVerlauf, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        FWiederholen->setText(text.isEmpty() ? QStringLiteral("Wiederholen")
                                             : QStringLiteral("Wiederholen: %1").arg(text));
    });
    connect(&FVerlauf, &QUndoStack::indexChanged, this, &TBearbeitung::BefehleZumStand);
    connect(FModell, &QAbstractItemModel::modelReset, this, &TBearbeitung::BefehleZumStand);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(FAnsicht.selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TBearbeitung::BefehleZumStand);

    // Strg+F: a field below the outline that finds a text anywhere in a node's text; Enter goes
    // on to the next, Escape closes it.
    FSuchfeld.setAccessibleName(QStringLiteral("Suchen"));
    FSuchfeld.setPlaceholderText(QStringLiteral("Suchen"));
    connect(FSuchen, &QAction::triggered, this, [this] {
        FSuchfeld.show();
        FSuchfeld.setFocus(Qt::ShortcutFocusReason);
        FSuchfeld.selectAll();
    });
    // textEdited comes only from the user's typing, not from setText.
    connect(&FSuchfeld, &QLineEdit::textEdited, this, [this] { Suchen(false); });
    connect(&FSuchfeld, &QLineEdit::returnPressed, this, [this] { Suchen(true); });
    // The shortcut holds only while the search field itself has the focus, so Escape keeps its
    // meaning elsewhere.
    auto* schliessen = new QAction(&FSuchfeld);
    schliessen->setShortcut(Qt::Key_Escape);
    schliessen->setShortcutContext(Qt::WidgetShortcut);
    FSuchfeld.addAction(schliessen);
    connect(schliessen, &QAction::triggered, this, [this] {
        FSuchfeld.hide();
        FAnsicht.setFocus(Qt::ShortcutFocusReason);
    });
    // None of the signals above has come yet, so the first state is set by hand.
    BefehleZumStand();
}

TBearbeitung::~TBearbeitung()
{
    // The edits hold parts of the tree and report to the outline: they go first.
    FVerlauf.clear();
}

QList<QAction*> TBearbeitung::Befehle() const
{
    return {FUmbenennen,   FLoeschen,    FTauschen,       FTrenner,
            FRueckgaengig, FWiederholen, FZweiterTrenner, FSuchen};
}

void TBearbeitung::NeuesWissen(TWissensbaum* wurzel)
{
    // Before the model changes: the old edits belong to the old tree and must not be applied to
    // the new one.
    FVerlauf.clear();
    FModell->Zeige(wurzel);
    // Opens the rows at depth 0 and 1, so that up to three levels show.
    FAnsicht.expandToDepth(1);
    FAnsicht.setCurrentIndex(FModell->index(0, 0));
}

void TBearbeitung::Gelernt()
{
    // Keeps the node and not its index, since an index need not outlive showing the tree anew.
    // With no current row the root is selected. Edits that learning has overtaken stay in the
    // history until undo or redo finds that they no longer fit.
    const TWissensbaum* jetzt = FModell->Knoten(FAnsicht.currentIndex());
    FModell->Zeige(FModell->Wurzel());
    FAnsicht.expandToDepth(1);
    Waehle(jetzt ? jetzt : FModell->Wurzel());
}

void TBearbeitung::SetzeSpiel(bool laeuft)
{
    FSpiel = laeuft;
    // A double click opens the field without passing through the actions, so greying them is not
    // enough.
    FModell->SetzeBearbeitbar(!laeuft);
    BefehleZumStand();
}

void TBearbeitung::BefehleZumStand()
{
    const TWissensbaum* knoten = FModell->Knoten(FAnsicht.currentIndex());
    // False without a current node, so the tests below reach knoten->IstBlatt() only when there is
    // one. Deleting is for leaves, the animals, and swapping for questions.
    const bool frei = !FSpiel && knoten;
    FUmbenennen->setEnabled(frei);
    FLoeschen->setEnabled(frei && knoten->IstBlatt());
    FTauschen->setEnabled(frei && !knoten->IstBlatt());
    FRueckgaengig->setEnabled(!FSpiel && FVerlauf.canUndo());
    FWiederholen->setEnabled(!FSpiel && FVerlauf.canRedo());
    // Searching changes nothing, so it needs only a tree and stays possible during a game.
    FSuchen->setEnabled(FModell->Wurzel() != nullptr);
}

QString TBearbeitung::Einwand(const QModelIndex& index, const QString& text) const
{
    const TWissensbaum* knoten = FModell->Knoten(index);
    if (!knoten)
        return {};
    // A leaf holds an animal and any other node a question; each has its own check, whose empty
    // message means the text is good.
    return (knoten->IstBlatt() ? PruefeTier(text) : PruefeFrage(text)).fehler;
}

bool TBearbeitung::Benenne(const QModelIndex& index, const QString& text)
{
    TWissensbaum* knoten = FModell->Knoten(index);
    if (FSpiel || !knoten)
        return false;
    // Checked here again, because a field that loses the focus commits without the key test of
    // TTextdelegat.
    const TEingabe eingabe = knoten->IstBlatt() ? PruefeTier(text) : PruefeFrage(text);
    if (!eingabe.Gut()) {
        Warne(eingabe.fehler);
        return false;
    }
    // An unchanged text counts as taken but adds no step to the history.
    if (!(eingabe.inhalt == knoten->Inhalt()))
        Fuehreaus(Umbenennen(*knoten, eingabe.inhalt));
    return true;
}

void TBearbeitung::Loeschen()
{
    TWissensbaum* tier = FModell->Knoten(FAnsicht.currentIndex());
    if (FSpiel || !tier)
        return;
    TWissensbaum* frage = FModell->Frage(*tier);
    // Taking out an animal concerns its question and the one above, so both are passed. An animal
    // directly under the root's question has null for the upper one, an animal that is the root
    // has null for both. The leading :: picks the free function, which the method of the same name
    // hides.
    TLoeschbar loeschen = ::Loeschen(frage ? FModell->Frage(*frage) : nullptr, frage, *tier);
    if (!loeschen.pflege) {
        Warne(loeschen.grund);
        return;
    }
    Fuehreaus(std::move(loeschen.pflege));
}

void TBearbeitung::Tauschen()
{
    TWissensbaum* frage = FModell->Knoten(FAnsicht.currentIndex());
    if (FSpiel || !frage || frage->IstBlatt())
        return;
    Fuehreaus(::Tauschen(*frage));
}

void TBearbeitung::Fuehreaus(std::unique_ptr<TPflege> pflege)
{
    // The stack takes ownership and runs the edit at once. It also drops edits that were undone
    // and could still have been redone.
    FVerlauf.push(new TPflegebefehl(std::move(pflege), *this));
}

void TBearbeitung::Waehle(const TWissensbaum* knoten)
{
    // A node that is not in the outline leaves the selection as it is.
    if (const QModelIndex index = FModell->Suche(knoten); index.isValid())
        FAnsicht.Zeige(index);
}

void TBearbeitung::Suchen(bool weiter)
{
    const QString text = FSuchfeld.text();
    if (text.isEmpty())
        return;
    // While typing the current row stays where it still fits; Enter goes on to the next.
    const QModelIndex jetzt = FAnsicht.currentIndex();
    const TWissensbaum* knoten = FModell->Knoten(jetzt);
    // With "Hund" current, typing "h" and then "hu" stays there; Enter moves on even though the
    // row fits.
    if (!weiter && knoten && knoten->GibInhalt().contains(text, Qt::CaseInsensitive))
        return;
    // The last argument, true, finds the text anywhere in a node, where keyboardSearch passes
    // false to match only the start.
    if (const QModelIndex gefunden = FModell->Finde(text, jetzt, true); gefunden.isValid())
        FAnsicht.Zeige(gefunden);
}

void TBearbeitung::Warne(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), text, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
}
