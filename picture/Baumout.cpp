#include "Baumout.h"

#include "Binbaum.h"

#include <algorithm>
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
    int tiefe = 0;
    Durchlaufe(Baum,
               [&](const TBinBaum&, int ebene, TSeite) { tiefe = std::max(tiefe, ebene + 1); });
    return tiefe;
}

void BaumZeichnen(const TBinBaum* Baum, TZeichenflaeche& PB)
{
    PB.Refresh();
    const int T = Tiefe(Baum);
    if (T <= 0)
        return;
    const int Ebenenhoehe = PB.Height() / T;
    // Zeichne, for every node in preorder. On the path from the root each level keeps where its
    // node's text ends below: its lines start there. The pen is there after the node's text, and
    // is put back there before its "nein" side, since its "ja" side moved it.
    std::vector<std::pair<int, int>> unten;
    Durchlaufe(Baum, [&](const TBinBaum& K, int Ebene, TSeite seite) {
        const int Y = Ebene * Ebenenhoehe;
        int X = PB.Width() / 2;
        if (Ebene > 0) {
            const auto [x, y] = unten[std::size_t(Ebene) - 1];
            const int D = PB.Width() / Potenz(2, Ebene + 1);
            X = seite == TSeite::Ja ? x - D : x + D;
            if (seite == TSeite::Nein)
                PB.MoveTo(x, y);
            PB.LineTo(X, Y);
        }
        const QString s = K.GibInhalt();
        PB.TextOut(X - PB.TextWidth(s) / 2, Y, s);
        PB.MoveTo(X, Y + PB.TextHeight(s));
        unten.resize(std::size_t(Ebene) + 1);
        unten[std::size_t(Ebene)] = {X, Y + PB.TextHeight(s)};
    });
}
