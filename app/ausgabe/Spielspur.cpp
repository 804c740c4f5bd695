#include "Spielspur.h"

#include "Baumbild.h"
#include "Schnappschuss.h"
#include "Wissensbaum.h"

#include <vector>

void TSpielspur::Vergiss()
{
    FGefragt = nullptr;
    Loesche();
}

void TSpielspur::Loesche()
{
    FMarkiert = nullptr;
    FImBild.reset();
    FBild.SetzeWeg({});
}

void TSpielspur::Markiere()
{
    const std::shared_ptr<const TSchnappschuss> bild = FBild.Schnappschuss();
    if (!FGefragt || !bild || bild->knoten.empty()) {
        Loesche();
        return;
    }
    const std::vector<int>& weg = FBild.Weg();
    // A step from the node marked in the same picture moves the mark by one; anything else marks
    // the whole way anew.
    const bool weiter = bild == FImBild && FMarkiert && !weg.empty();
    if (weiter && FGefragt->GibEltern() == FMarkiert && FLaenge == FMarkiertLaenge + 1) {
        // One step down: the way marked so far reaches the question above, or the snapshot
        // ended before it.
        if (weg.size() == FMarkiertLaenge) {
            const TSchnappschuss::TKnoten& oben = bild->knoten[std::size_t(weg.back())];
            const int kind = SeiteVon(*FGefragt) == TSeite::Ja ? oben.links : oben.rechts;
            if (kind >= 0)
                FBild.WegHinab(kind);
        }
    } else if (weiter && FMarkiert->GibEltern() == FGefragt && FLaenge + 1 == FMarkiertLaenge) {
        if (weg.size() > FLaenge)
            FBild.WegHinauf();
    } else if (!weiter || FGefragt != FMarkiert) {
        MarkiereGanz();
    }
    FMarkiert = FGefragt;
    FMarkiertLaenge = FLaenge;
    FBild.RolleZu(FBild.Weg().empty() ? -1 : FBild.Weg().back());
}

void TSpielspur::MarkiereGanz()
{
    const std::shared_ptr<const TSchnappschuss> bild = FBild.Schnappschuss();
    const std::vector<const TWissensbaum*> weg = Weg(*FGefragt);
    // From the snapshot's root, each step to the same side; it ends where the snapshot does.
    std::vector<int> indizes{0};
    for (std::size_t i = 1; i < weg.size(); ++i) {
        const TSchnappschuss::TKnoten& oben = bild->knoten[std::size_t(indizes.back())];
        const int kind = SeiteVon(*weg[i]) == TSeite::Ja ? oben.links : oben.rechts;
        if (kind < 0)
            break;
        indizes.push_back(kind);
    }
    FBild.SetzeWeg(std::move(indizes));
    FImBild = bild;
}
