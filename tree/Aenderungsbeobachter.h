#pragma once

#include "Binbaum.h"

// Follows a change as it changes the tree, one step at a time, so that a view of the tree can
// say what changes: a side of a node is taken away or filled, a node's text changes, or a
// question's two answers trade places. It knows the nodes as TBinBaum only, as the drawing does.
class TAenderungsbeobachter
{
public:
    virtual ~TAenderungsbeobachter() = default;

    virtual void NimmtSeite(const TBinBaum& knoten, TSeite seite) = 0;
    virtual void SeiteGenommen() = 0;
    // The side is empty until then.
    virtual void FuelltSeite(const TBinBaum& knoten, TSeite seite, const TBinBaum& teilbaum) = 0;
    virtual void SeiteGefuellt() = 0;
    virtual void TextGeaendert(const TBinBaum& knoten) = 0;
    virtual void TauschtSeiten(const TBinBaum& frage) = 0;
    virtual void SeitenGetauscht() = 0;
};
