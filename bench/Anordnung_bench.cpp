// The tidy layout of full and random trees: time per node should stay flat as trees grow.
#include "Anordnung.h"
#include "Baeume.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A random tree as learning grows one: a random leaf becomes a question with two leaves.
TSchnappschuss Zufaellig(int knoten)
{
    std::mt19937 zufall(42);
    TSchnappschuss bild;
    bild.knoten.push_back({QStringLiteral("Tier"), -1, -1, 0});
    std::vector<int> blaetter{0};
    while (int(bild.knoten.size()) + 2 <= knoten) {
        std::uniform_int_distribution<std::size_t> wahl(0, blaetter.size() - 1);
        const std::size_t w = wahl(zufall);
        const int blatt = blaetter[w];
        const int links = int(bild.knoten.size());
        const int ebene = bild.knoten[blatt].ebene + 1;
        bild.knoten.push_back({QStringLiteral("Tier %1").arg(links), -1, -1, ebene});
        bild.knoten.push_back({QStringLiteral("Anderes %1").arg(links), -1, -1, ebene});
        bild.knoten[blatt].text = QStringLiteral("Frage %1").arg(blatt);
        bild.knoten[blatt].links = links;
        bild.knoten[blatt].rechts = links + 1;
        blaetter[w] = links;
        blaetter.push_back(links + 1);
    }
    // In preorder, as a snapshot of a real tree is.
    TSchnappschuss geordnet;
    geordnet.knoten.reserve(bild.knoten.size());
    std::vector<std::pair<int, int>> offen{{0, -1}}; // node, its parent in the new numbering
    while (!offen.empty()) {
        const auto [alt, eltern] = offen.back();
        offen.pop_back();
        const auto& k = bild.knoten[std::size_t(alt)];
        const int neu = int(geordnet.knoten.size());
        geordnet.knoten.push_back({k.text, -1, -1, k.ebene});
        if (eltern >= 0) {
            auto& e = geordnet.knoten[std::size_t(eltern)];
            (e.links < 0 ? e.links : e.rechts) = neu;
        }
        if (k.links >= 0) {
            offen.push_back({k.rechts, neu});
            offen.push_back({k.links, neu});
        }
    }
    return geordnet;
}

void Miss(benchmark::State& state, const TSchnappschuss& bild)
{
    for (auto _ : state) {
        const TAnordnung a = OrdneAn(
            bild, [&](int i) { return 7.0 * double(bild.knoten[i].text.size()); }, 10, 30);
        benchmark::DoNotOptimize(a.x.data());
    }
    state.counters["Knoten"] = double(bild.knoten.size());
    state.counters["JeKnoten"] = benchmark::Counter(double(bild.knoten.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_AnordnungVoll(benchmark::State& state)
{
    Miss(state, VollerSchnappschuss(int(state.range(0))));
}

void BM_AnordnungZufall(benchmark::State& state)
{
    Miss(state, Zufaellig(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_AnordnungVoll)->DenseRange(10, 16, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnordnungZufall)
    ->Arg(1023)
    ->Arg(4095)
    ->Arg(16383)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
