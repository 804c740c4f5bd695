#include "Binbaum.h"

#include <stdexcept>

TBinBaum::~TBinBaum()
{
    // Released from the bottom up, a leaf at a time, along the nodes themselves: a recursive
    // release of a tree thousands of levels deep would overflow the stack, and a list of the
    // nodes still to go would ask for memory, which a destructor must not.
    TBinBaum* knoten = this;
    for (;;) {
        if (knoten->FLinks) {
            knoten = knoten->FLinks.get();
        } else if (knoten->FRechts) {
            knoten = knoten->FRechts.get();
        } else if (knoten == this) {
            return;
        } else {
            TBinBaum* oben = knoten->FEltern;
            // A leaf now: its own release ends at once.
            (oben->FLinks.get() == knoten ? oben->FLinks : oben->FRechts).reset();
            knoten = oben;
        }
    }
}

QString TBinBaum::GibInhalt() const
{
    throw std::logic_error("Ein Knoten ohne eigenen Inhalt wurde nach seinem Inhalt gefragt.");
}

const TBinBaum& TBinBaum::Wurzel() const
{
    const TBinBaum* knoten = this;
    while (knoten->FEltern)
        knoten = knoten->FEltern;
    return *knoten;
}

void TBinBaum::ZaehleAenderung()
{
    ++const_cast<TBinBaum&>(Wurzel()).FAenderungen;
}

void TBinBaum::Setze(std::unique_ptr<TBinBaum>& seite, std::unique_ptr<TBinBaum> neu)
{
    ZaehleAenderung();
    if (neu)
        neu->FEltern = this;
    // The old subtree goes after the new one hangs: its release may take a while, and the tree
    // is whole meanwhile.
    std::unique_ptr<TBinBaum> alt = std::exchange(seite, std::move(neu));
    if (alt)
        alt->FEltern = nullptr;
}

std::unique_ptr<TBinBaum> TBinBaum::Nimm(std::unique_ptr<TBinBaum>& seite)
{
    ZaehleAenderung();
    std::unique_ptr<TBinBaum> teil = std::move(seite);
    if (teil)
        teil->FEltern = nullptr;
    return teil;
}
