#pragma once

#include "Aenderungsbeobachter.h"
#include "Binbaum.h"
#include "Inhalt.h"
#include "Lektion.h"

#include <QString>

#include <memory>

class TWissensbaum;

// One change of the knowledge, undone exactly: Zurueck puts the tree back as it was before Tue,
// and Tue after Zurueck changes it as it did the first time, node for node. Changes are done and
// undone in the order of one history, so each finds the tree as the other left it; each checks
// that first all the same and throws std::logic_error, with nothing changed, where it does not.
// The nodes a change takes out of the tree belong to it until it is done again or goes; every
// other node it names stays alive as long as the change, in the tree or in a later change.
class TAenderung
{
public:
    virtual ~TAenderung() = default;

    // The name of the change, as a menu says it: "„Amsel“ umbenennen", "„Katze“ lernen".
    virtual QString Name() const = 0;
    virtual void Tue(TAenderungsbeobachter* beobachter) = 0;
    virtual void Zurueck(TAenderungsbeobachter* beobachter) = 0;
    // The node to show after the change was done, and after it was undone.
    virtual const TWissensbaum* NachDemTun() const = 0;
    virtual const TWissensbaum* NachDemZurueck() const = 0;
};

// Gives a node another text, which the checks of learning have taken.
std::unique_ptr<TAenderung> Umbenennen(TWissensbaum& knoten, const TInhalt& text);

// Swaps a question's two answers, for a question typed the wrong way round.
std::unique_ptr<TAenderung> Tauschen(TWissensbaum& frage);

// Deletes an animal: its question gives way to the other answer's subtree, which takes the
// question's place; where the question is the root, the root stays the same object. Nothing
// where the animal cannot go: it is the last one, or the only answer its question has.
struct TLoeschbar
{
    std::unique_ptr<TAenderung> aenderung;
    QString grund; // why not, where aenderung is null
};
TLoeschbar Loeschen(TWissensbaum& tier);

// Teaches the tree what a game learned: the change that puts the new animal in its place.
std::unique_ptr<TAenderung> Lernen(const TLektion& lektion);
