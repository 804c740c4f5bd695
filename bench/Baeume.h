#pragma once

#include "Anordnung.h"

#include <vector>

// A full tree of so many levels as a snapshot, in preorder, with texts "Knoten N".
inline TSchnappschuss VollerSchnappschuss(int ebenen)
{
    TSchnappschuss bild;
    struct TOffen
    {
        int eltern;
        bool links;
        int ebene;
    };
    std::vector<TOffen> offen{{-1, false, 0}};
    while (!offen.empty()) {
        const TOffen o = offen.back();
        offen.pop_back();
        const int nummer = int(bild.knoten.size());
        bild.knoten.push_back({QStringLiteral("Knoten %1").arg(nummer), -1, -1, o.ebene});
        if (o.eltern >= 0)
            (o.links ? bild.knoten[std::size_t(o.eltern)].links
                     : bild.knoten[std::size_t(o.eltern)].rechts) = nummer;
        if (o.ebene + 1 < ebenen) {
            offen.push_back({nummer, false, o.ebene + 1});
            offen.push_back({nummer, true, o.ebene + 1});
        }
    }
    return bild;
}
