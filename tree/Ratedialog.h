#pragma once

#include <QString>

#include <vector>

class TWissensbaum;

// The window operations that guessing and learning need. The main window provides them; tests
// provide a script. Keeping them behind this interface keeps the tree free of widgets.
class TRatedialog
{
public:
    virtual ~TRatedialog() = default;

    virtual void SetzeFrage(const QString& frage) = 0;
    // The question as it is displayed.
    virtual QString GibFrage() const = 0;
    virtual bool JaGewaehlt() const = 0;
    virtual void Protokolliere(const QString& zeile) = 0;
    // A modal message with no icon; returns when it is closed.
    virtual void Melde(const QString& text) = 0;
    // The two fields of the learning step.
    enum class TFeld { Tier, Frage };
    // A modal warning about the input in one field that cannot be taken; returns when it is
    // closed, with that field ready for the correction.
    virtual void Warne(const QString& text, TFeld feld) = 0;
    // Shows the learning panel with the focus on the animal field. Without a question only the
    // animal is asked for.
    virtual void ZeigeLernen(bool mitFrage) = 0;
    virtual QString GibTier() const = 0;
    virtual QString GibNeueFrage() const = 0;
    // Whether the question field still holds, untouched, the question that the last lesson of
    // this run took: then it belongs to that lesson's animal, not to this one.
    virtual bool FrageWieZuletzt() const = 0;

    // What ended a wait.
    enum class TSchritt { Weiter, Zurueck, Ende };
    // Waits for the next "Weiter" on the learning panel: "Weiter", a step back to the guess, or
    // the end of the program.
    virtual TSchritt WarteAufEingabe() = 0;
    // After a step back from learning: the question or guess is asked again.
    virtual void ZeigeRaten() = 0;
    // Waits for the answer to the question or guess shown: "Weiter", a step back to the question
    // before, or the end of the program, which ends the game at once.
    virtual TSchritt WarteAufAntwort() = 0;
    // A step back: the protocol line of the question before goes.
    virtual void NimmProtokollZurueck() = 0;
    // A step back: the answer given to the question before stands selected again.
    virtual void WaehleAntwort(bool ja) = 0;
};

// Follows a game from outside the window it is played in: the way the game takes, told before
// each question or guess is shown, and again after a step back.
class TSpielbeobachter
{
public:
    virtual ~TSpielbeobachter() = default;

    // weg: the nodes from the root to the one asked now, which is last. It is the game's own,
    // valid during the call only; within a game it grows or shrinks by one node from one call to
    // the next.
    virtual void Fragt(const std::vector<const TWissensbaum*>& weg) = 0;
};
