#pragma once

#include "Schnappschuss.h"
#include "Wissensbaum.h"

#include <vector>

// A full tree of so many levels, built level by level, with texts "Knoten N".
inline std::unique_ptr<TWissensbaum> VollerBaum(int ebenen)
{
    int nummer = 0;
    const auto knoten = [&] {
        return std::make_unique<TWissensbaum>(QStringLiteral("Knoten %1").arg(nummer++));
    };
    auto wurzel = knoten();
    std::vector<TWissensbaum*> ebene{wurzel.get()};
    for (int e = 1; e < ebenen; ++e) {
        std::vector<TWissensbaum*> naechste;
        for (TWissensbaum* k : ebene) {
            auto ja = knoten();
            auto nein = knoten();
            naechste.push_back(ja.get());
            naechste.push_back(nein.get());
            k->SetzeLinks(std::move(ja));
            k->SetzeRechts(std::move(nein));
        }
        ebene = std::move(naechste);
    }
    return wurzel;
}

inline TSchnappschuss VollerSchnappschuss(int ebenen)
{
    return TSchnappschuss::Von(VollerBaum(ebenen).get());
}
