// The tidy layout of full and random trees: time per node should stay flat as trees grow.
#include "Anordnung.h"
#include "Schnappschuesse.h"

#include <benchmark/benchmark.h>

#include <random>
#include <utility>

namespace {

// A random tree as learning grows one: a random leaf gets two leaves below it.
TSchnappschuss Zufaellig(int knoten)
{
    // The fixed seed gives the same tree on each run with the same standard library, so timings
    // stay comparable.
    std::mt19937 zufall(42);
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Tier"));
    std::vector<TWissensbaum*> blaetter{wurzel.get()};
    // Each round turns one leaf into a question with two new leaves, so the count stays odd: 1023
    // is reached after 511 rounds, while 4 would stop at 3.
    for (int anzahl = 1; anzahl + 2 <= knoten; anzahl += 2) {
        std::uniform_int_distribution<std::size_t> wahl(0, blaetter.size() - 1);
        const std::size_t w = wahl(zufall);
        auto ja = std::make_unique<TWissensbaum>(QStringLiteral("Tier %1").arg(anzahl));
        auto nein = std::make_unique<TWissensbaum>(QStringLiteral("Anderes %1").arg(anzahl));
        // The first new leaf takes the slot of the leaf that became a question and the second is
        // appended, so the list holds leaves only. The raw pointers must be taken before the moves
        // below empty ja and nein.
        TWissensbaum* blatt = std::exchange(blaetter[w], ja.get());
        blaetter.push_back(nein.get());
        blatt->SetzeLinks(std::move(ja));
        blatt->SetzeRechts(std::move(nein));
    }
    return TSchnappschuss::Von(wurzel.get());
}

void Miss(benchmark::State& state, const TSchnappschuss& bild)
{
    for (auto _ : state) {
        // Widths come from the byte count, 6 bytes giving 42, so no font measuring enters the
        // time.
        const TAnordnung a = OrdneAn(
            bild, [&](int i) { return 7.0 * double(bild.Bytes(i).size()); }, 10, 30);
        benchmark::DoNotOptimize(a.x.data());
    }
    state.counters["Knoten"] = double(bild.knoten.size());
    // Inverted, the rate is time per node: 1000 nodes in 1 ms show as 1 µs.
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

// 10, 12, 14 and 16 levels, matching the sizes of the random trees below.
BENCHMARK(BM_AnordnungVoll)->DenseRange(10, 16, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnordnungZufall)
    ->Arg(1023)
    ->Arg(4095)
    ->Arg(16383)
    ->Arg(65535)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
