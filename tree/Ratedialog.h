#pragma once

#include "Binbaum.h"

#include <QString>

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
};
