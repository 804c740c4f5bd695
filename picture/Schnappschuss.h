#pragma once

#include <QString>

#include <memory>
#include <vector>

class TBinBaum;

// A copy of a tree's shape and texts, taken once, so that a picture of it stays as it was
// while the tree goes on learning. Nodes in preorder; the root is node 0. Control characters
// in the texts show as their symbols.
struct TSchnappschuss
{
    struct TKnoten
    {
        QString text;
        int links = -1; // index of the "ja" child, or -1
        int rechts = -1;
        int ebene = 0;
        int eltern = -1; // -1 for the root
    };
    std::vector<TKnoten> knoten;

    static TSchnappschuss Von(const TBinBaum* baum);
    // The snapshot as a tree again, for a drawing that knows trees only; none for no nodes.
    std::unique_ptr<TBinBaum> AlsBaum() const;
};
