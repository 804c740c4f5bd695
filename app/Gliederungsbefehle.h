#pragma once

#include <QObject>
#include <QUndoStack>

#include <memory>

class QAction;
class QLineEdit;
class QModelIndex;
class TGliederung;
class TGliederungsansicht;
class TPflege;
class TWissensbaum;

// Mending the knowledge in the outline: rename, delete an animal, swap a question's answers,
// undo and redo each without limit while the knowledge stays loaded, and find anything in the
// tree. Whenever no game runs; the outline stays readable meanwhile. Each edit changes the
// knowledge of the main window at once and leaves the edited row selected and in view.
class TBearbeitung : public QObject
{
    Q_OBJECT

public:
    // Edits the knowledge shown in ansicht; suchfeld finds in it; boxes open over fenster.
    TBearbeitung(TGliederungsansicht& ansicht, QLineEdit& suchfeld, QWidget& fenster);
    ~TBearbeitung() override;

    // Other knowledge, or none: a new history begins.
    void NeuesWissen(TWissensbaum* wurzel);
    // A game has learned: the outline shows the tree anew; the history stays.
    void Gelernt();
    // While a game runs, nothing is edited.
    void SetzeSpiel(bool laeuft);

    // The commands for the context menu, separators included.
    QList<QAction*> Befehle() const;
    TGliederung& Modell() { return *FModell; }
    const QUndoStack& Verlauf() const { return FVerlauf; }

    // Takes a text typed for the node at index, with the checks of learning. False, with a
    // message, when it cannot be taken.
    bool Benenne(const QModelIndex& index, const QString& text);
    // The message for a text that cannot be taken, or nothing.
    QString Einwand(const QModelIndex& index, const QString& text) const;

signals:
    // The knowledge was edited.
    void Geaendert();

private:
    friend class TPflegebefehl;
    void Fuehreaus(std::unique_ptr<TPflege> pflege);
    // The row of this node becomes the current one, in view.
    void Waehle(const TWissensbaum* knoten);
    void Loeschen();
    void Tauschen();
    void Suchen(bool weiter);
    void Warne(const QString& text);
    void BefehleZumStand();

    TGliederungsansicht& FAnsicht;
    QLineEdit& FSuchfeld;
    QWidget& FFenster;
    TGliederung* FModell;
    QUndoStack FVerlauf;
    bool FSpiel = false;
    QAction* FUmbenennen;
    QAction* FLoeschen;
    QAction* FTauschen;
    QAction* FRueckgaengig;
    QAction* FWiederholen;
    QAction* FSuchen;
    QAction* FTrenner;
    QAction* FZweiterTrenner;
};
