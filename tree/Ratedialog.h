#pragma once

#include "Binbaum.h"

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
    // The new animal has been learned: it stands on side seite of knoten, which is the leaf that
    // has become a question (neueFrage) or the question that lacked that side.
    virtual void Gelernt(TWissensbaum& knoten, TSeite seite, bool neueFrage) = 0;
    virtual QString GibTier() const = 0;
    virtual QString GibNeueFrage() const = 0;
    // Waits for the next "Weiter". False when the program is ending instead.
    virtual bool WarteAufWeiter() = 0;

    // The way of the game, told before each question or guess is shown: the nodes from the root
    // to the one asked now, which is last.
    virtual void Fragt(const std::vector<const TWissensbaum*>& weg) = 0;
    // What ended the wait for an answer.
    enum class TSchritt { Weiter, Zurueck, Ende };
    // Waits for the answer to the question or guess shown: "Weiter", a step back to the question
    // before, or the end of the program, where the answer stands as it is.
    virtual TSchritt WarteAufAntwort() = 0;
    // A step back: the protocol line of the question before goes.
    virtual void NimmProtokollZurueck() = 0;
    // A step back: the answer given to the question before stands selected again.
    virtual void WaehleAntwort(bool ja) = 0;
};
