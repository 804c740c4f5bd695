#include "Baumout.h"

#include "Binbaum.h"
#include "Schnappschuss.h"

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

namespace {

// Zeichne, for every node in preorder as durchlaufe(besuch) gives them: besuch(text, Ebene, seite)
// returns whether to go on. On the path from the root each level keeps where its node's text
// ends below: its lines start there. The pen is there after the node's text, and is put back
// there before its "nein" side, since its "ja" side moved it.
template <class Durchlauf> void Zeichne(int T, TZeichenflaeche& PB, Durchlauf durchlaufe)
{
    PB.Refresh();
    if (T <= 0)
        return;
    const int Ebenenhoehe = PB.Height() / T;
    std::vector<std::pair<int, int>> unten;
    durchlaufe([&](const QString& s, int Ebene, TSeite seite) {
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
        PB.TextOut(X - PB.TextWidth(s) / 2, Y, s);
        PB.MoveTo(X, Y + PB.TextHeight(s));
        unten.resize(std::size_t(Ebene) + 1);
        unten[std::size_t(Ebene)] = {X, Y + PB.TextHeight(s)};
    });
}

} // namespace

void BaumZeichnen(const TBinBaum* Baum, TZeichenflaeche& PB)
{
    // Measuring the depth before the surface is erased changes nothing: an empty tree leaves
    // it erased all the same.
    Zeichne(Tiefe(Baum), PB, [&](auto besuch) {
        Durchlaufe(Baum, [&](const TBinBaum& K, int Ebene, TSeite seite) {
            besuch(K.GibInhalt(), Ebene, seite);
        });
    });
}

bool BaumZeichnen(const TSchnappschuss& Baum, TZeichenflaeche& PB,
                  const std::function<bool(qint64)>& weiter)
{
    bool fertig = true;
    Zeichne(Baum.Ebenen(), PB, [&](auto besuch) {
        const auto& knoten = Baum.knoten;
        for (std::size_t i = 0; i < knoten.size(); ++i) {
            if (weiter && i % 4096 == 4095 && !weiter(qint64(i))) {
                fertig = false;
                return;
            }
            const int eltern = knoten[i].eltern;
            const TSeite seite = eltern < 0                                    ? TSeite::Wurzel
                                 : knoten[std::size_t(eltern)].links == int(i) ? TSeite::Ja
                                                                               : TSeite::Nein;
            besuch(Baum.Text(int(i)), knoten[i].ebene, seite);
        }
    });
    return fertig;
}
