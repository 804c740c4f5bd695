#include "Binbaum.h"

#include <vector>

TBinBaum::~TBinBaum()
{
    Geaendert();
    // Released one node at a time: a recursive release of a tree thousands of levels deep
    // would overflow the stack.
    if (IstBlatt())
        return;
    std::vector<std::unique_ptr<TBinBaum>> offen;
    offen.push_back(std::move(FLinks));
    offen.push_back(std::move(FRechts));
    while (!offen.empty()) {
        std::unique_ptr<TBinBaum> knoten = std::move(offen.back());
        offen.pop_back();
        if (knoten) {
            offen.push_back(std::move(knoten->FLinks));
            offen.push_back(std::move(knoten->FRechts));
        }
    }
}
