#include "Baumout.h"

#include "Binbaum.h"

#include <limits>
#include <utility>
#include <vector>

int Potenz(int Basis, int Exponent)
{
    constexpr long long Max = std::numeric_limits<int>::max();
    constexpr long long Min = std::numeric_limits<int>::min();
    long long ergebnis = 1;
    for (int i = 0; i < Exponent; ++i) {
        ergebnis *= Basis;
        if (ergebnis > Max)
            return int(Max);
        if (ergebnis < Min)
            return int(Min);
    }
    return int(ergebnis);
}

int Tiefe(const TBinBaum* Baum)
{
    // Level by level with a stack of its own: a deep tree must not overflow the call stack.
    int tiefe = 0;
    std::vector<std::pair<const TBinBaum*, int>> offen{{Baum, 1}};
    while (!offen.empty()) {
        const auto [knoten, ebene] = offen.back();
        offen.pop_back();
        if (TBinBaum::IstLeer(knoten))
            continue;
        tiefe = std::max(tiefe, ebene);
        offen.emplace_back(knoten->GibLinks(), ebene + 1);
        offen.emplace_back(knoten->GibRechts(), ebene + 1);
    }
    return tiefe;
}

namespace {

// One node and its subtrees, for one BaumZeichnen call. The calls on the surface come in the
// order of the classic recursion (node, left subtree, pen back, right subtree), kept on a stack
// of its own so that a deep tree does not overflow the call stack.
void Zeichne(const TBinBaum* K, TZeichenflaeche& PB, int X, int Ebene, int Ebenenhoehe)
{
    struct TSchritt
    {
        const TBinBaum* knoten; // null: only move the pen
        int x;
        int y; // for a pen move
        int ebene;
    };
    std::vector<TSchritt> offen{{K, X, 0, Ebene}};
    while (!offen.empty()) {
        const TSchritt s = offen.back();
        offen.pop_back();
        if (!s.knoten) {
            PB.MoveTo(s.x, s.y);
            continue;
        }
        const int Y = s.ebene * Ebenenhoehe;
        if (s.ebene > 0)
            PB.LineTo(s.x, Y);
        const QString text = s.knoten->GibInhalt();
        PB.TextOut(s.x - PB.TextWidth(text) / 2, Y, text);
        const int unten = Y + PB.TextHeight(text);
        PB.MoveTo(s.x, unten);
        const int D = PB.Width() / Potenz(2, s.ebene + 2);
        if (!TBinBaum::IstLeer(s.knoten->GibRechts()))
            offen.push_back({s.knoten->GibRechts(), s.x + D, 0, s.ebene + 1});
        offen.push_back({nullptr, s.x, unten, 0});
        if (!TBinBaum::IstLeer(s.knoten->GibLinks()))
            offen.push_back({s.knoten->GibLinks(), s.x - D, 0, s.ebene + 1});
    }
}

} // namespace

void BaumZeichnen(const TBinBaum* Baum, TZeichenflaeche& PB)
{
    PB.Refresh();
    const int T = Tiefe(Baum);
    if (T <= 0)
        return;
    const int Ebenenhoehe = PB.Height() / T;
    Zeichne(Baum, PB, PB.Width() / 2, 0, Ebenenhoehe);
}
