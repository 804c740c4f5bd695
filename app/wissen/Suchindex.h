#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class TWissensbaum;

// Finds texts in a knowledge tree without asking each node: the texts of all nodes in preorder,
// in one case, one after the other in a block of bytes that is searched as a whole. A search of
// a million nodes for a text found nowhere reads some 15 MB once, a few milliseconds, where
// asking every node for its text took half a second. Made for one state of the tree: whoever
// changes the tree makes a new one.
class TSuchindex
{
public:
    explicit TSuchindex(const TWissensbaum* wurzel);

    // The first node after ab, in preorder and from the top again after the end, whose text
    // begins with text (or holds it, with irgendwo), in any case; ab itself only where no other
    // fits. None where none fits; ab may be null, for the top.
    const TWissensbaum* Finde(const QString& text, const TWissensbaum* ab, bool irgendwo) const;

private:
    // The position in FTexte of the first fit of nadel in [von, bis) that lies within one
    // text (and begins it, with amAnfang); -1 where there is none.
    std::int64_t Suche(const std::string& nadel, std::size_t von, std::size_t bis,
                       bool amAnfang) const;
    int Nummer(std::size_t position) const;
    // A node's place in preorder; -1 for another. Sought when asked: a table of all would cost
    // more to make than the searches that ask.
    int Nummer(const TWissensbaum* knoten) const;

    std::vector<const TWissensbaum*> FKnoten; // in preorder
    // Each node's text, each after a zero byte, in one case; where each text begins.
    std::string FTexte;
    std::vector<std::size_t> FAnfang;
};
