#pragma once

#include "Binbaum.h"
#include "Inhalt.h"

#include <QString>

#include <memory>
#include <optional>

class TWissensbaum;

// Follows an edit as it changes the tree, one step at a time, so that a view of the tree can
// say what changes: a side of a node is taken away or filled, a node's text changes, or a
// question's two answers trade places.
class TPflegebeobachter
{
public:
    virtual ~TPflegebeobachter() = default;

    virtual void NimmtSeite(const TWissensbaum& knoten, TSeite seite) = 0;
    virtual void SeiteGenommen() = 0;
    // The side is empty until then.
    virtual void FuelltSeite(const TWissensbaum& knoten, TSeite seite,
                             const TWissensbaum& teilbaum) = 0;
    virtual void SeiteGefuellt() = 0;
    virtual void TextGeaendert(const TWissensbaum& knoten) = 0;
    virtual void TauschtSeiten(const TWissensbaum& frage) = 0;
    virtual void SeitenGetauscht() = 0;
};

// One edit of the knowledge, undone exactly: Zurueck puts the tree back as it was before Tue,
// and Tue after Zurueck changes it as it did the first time, node for node. Each checks first
// that the tree is as the other left it; where learning has changed it since, the edit stays
// undone or done and says false. knoten and wurzel stay alive as long as the edit.
class TPflege
{
public:
    virtual ~TPflege() = default;

    // The name of the edit, as a menu says it: "Umbenennen", "Löschen", "Ja und Nein tauschen".
    virtual QString Name() const = 0;
    virtual bool Tue(TPflegebeobachter* beobachter) = 0;
    virtual bool Zurueck(TPflegebeobachter* beobachter) = 0;
    // The node to show after the edit was done, and after it was undone.
    virtual const TWissensbaum* NachDemTun() const = 0;
    virtual const TWissensbaum* NachDemZurueck() const = 0;
};

// Gives a node another text, which the checks of learning have taken.
std::unique_ptr<TPflege> Umbenennen(TWissensbaum& knoten, const TInhalt& text);

// Swaps a question's two answers, for a question typed the wrong way round.
std::unique_ptr<TPflege> Tauschen(TWissensbaum& frage);

// Deletes an animal: its question gives way to the other answer's subtree, which takes the
// question's place. frage is the animal's question, eltern the question's own question, or null
// where the question is the root; the root stays the same object. Nothing where the animal
// cannot go: it is the last one, or the only answer its question has.
struct TLoeschbar
{
    std::unique_ptr<TPflege> pflege;
    QString grund; // why not, where pflege is null
};
TLoeschbar Loeschen(TWissensbaum* eltern, TWissensbaum* frage, TWissensbaum& tier);
