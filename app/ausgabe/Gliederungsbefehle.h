#pragma once

#include <QObject>

class QAction;
class QLabel;
class QLineEdit;
class QModelIndex;
class TGliederung;
class TGliederungssuche;
class TGliederungsansicht;
class TTextdelegat;
class TWissen;
class TWissensbaum;

// The outline's commands: rename, delete an animal, swap a question's answers, undo and redo
// every change of the knowledge, and find anything in the tree. The changes whenever no game
// runs; the outline stays readable meanwhile. The outline shows the knowledge as it is, and
// after each change, here or by a game, the row it is about is selected and in view; so is the
// question or guess that a game asks.
class TGliederungsbefehle : public QObject
{
    Q_OBJECT

public:
    // Shows the knowledge in ansicht; suchfeld finds in it; hinweis says what needs no answer,
    // boxes what does, over fenster.
    TGliederungsbefehle(TWissen& wissen, TGliederungsansicht& ansicht, QLineEdit& suchfeld,
                        QLabel& hinweis, QWidget& fenster);
    ~TGliederungsbefehle() override;

    // The commands for the context menu, separators included.
    QList<QAction*> Befehle() const;
    TGliederung& Modell() { return *FModell; }
    const TGliederungssuche& Suche() const { return *FSuche; }
    // The node of the knowledge at a row; null for none.
    TWissensbaum* Knoten(const QModelIndex& index) const;

    // Takes a text typed for the node at index, with the checks of learning. False, with a
    // message, when it cannot be taken.
    bool Benenne(const QModelIndex& index, const QString& text);
    // The message for a text that cannot be taken, or nothing.
    QString Einwand(const QModelIndex& index, const QString& text) const;
    // Makes a node of the knowledge the current row, in view; a message says where it lies
    // deeper than the outline opens.
    void Zeige(const TWissensbaum* knoten);

private:
    // While a game runs, nothing is changed here.
    void ZumSpiel(bool laeuft);
    // New knowledge: the outline opens at its first question.
    void ZeigeNeuesWissen();
    // The row of this node becomes the current one, in view.
    void Waehle(const TWissensbaum* knoten);
    void Loeschen();
    void Tauschen();
    void Suchen(bool weiter);
    void Warne(const QString& text);
    // Shows a hint below the outline, which a screen reader says where the focus stays.
    void ZeigeHinweis(const QString& text);
    void BefehleZumStand();

    TWissen& FWissen;
    TGliederungsansicht& FAnsicht;
    QLineEdit& FSuchfeld;
    QLabel& FHinweis;
    QWidget& FFenster;
    TGliederung* FModell;
    TGliederungssuche* FSuche;
    TTextdelegat* FDelegat;
    QAction* FUmbenennen;
    QAction* FLoeschen;
    QAction* FTauschen;
    QAction* FRueckgaengig;
    QAction* FWiederholen;
    QAction* FSuchen;
    QAction* FTrenner;
    QAction* FZweiterTrenner;
};
