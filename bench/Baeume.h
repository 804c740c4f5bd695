#pragma once

#include "Wissensbaum.h"

#include <QTemporaryDir>

#include <memory>
#include <utility>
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

// A balanced tree of n nodes, built level by level.
inline std::unique_ptr<TWissensbaum> Ausgewogen(int n)
{
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Frage 0"));
    struct TOffen
    {
        TWissensbaum* knoten;
        int anzahl;
    };
    std::vector<TOffen> offen{{wurzel.get(), n}};
    int nummer = 1;
    while (!offen.empty()) {
        const TOffen o = offen.back();
        offen.pop_back();
        const int links = o.anzahl / 2;
        const int rechts = o.anzahl - 1 - links;
        for (const auto& [anzahl, ja] : {std::pair{links, true}, std::pair{rechts, false}}) {
            if (anzahl == 0)
                continue;
            auto kind = std::make_unique<TWissensbaum>(
                QStringLiteral("%1 %2").arg(anzahl == 1 ? "Tier" : "Frage").arg(nummer++));
            offen.push_back({kind.get(), anzahl});
            (ja ? o.knoten->SetzeLinks(std::move(kind)) : o.knoten->SetzeRechts(std::move(kind)));
        }
    }
    return wurzel;
}

// A tree as a user has it: written to a knowledge file and read back, its nodes in memory in
// the file's order.
inline std::unique_ptr<TWissensbaum> WieGelesen(const TWissensbaum& baum)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("baum.dat"));
    baum.Speichern(datei);
    auto gelesen = std::make_unique<TWissensbaum>();
    gelesen->Laden(datei);
    return gelesen;
}
