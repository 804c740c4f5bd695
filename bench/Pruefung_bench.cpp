// The check of the knowledge against a plain floor: one walk that reads every text. The check
// brings each text into the form it compares in and hashes it once, so its time per node should
// stay flat as trees grow, about ten times the floor's, a million nodes in a second or two.
#include "Baeume.h"
#include "Pruefung.h"

#include <benchmark/benchmark.h>

namespace {

void JeKnoten(benchmark::State& state, std::size_t knoten)
{
    state.counters["Knoten"] = double(knoten);
    state.counters["JeKnoten"] =
        benchmark::Counter(double(knoten), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_Boden(benchmark::State& state)
{
    const auto baum = VollerBaum(int(state.range(0)));
    std::size_t knoten = 0;
    for (auto _ : state) {
        knoten = 0;
        qsizetype zeichen = 0;
        Durchlaufe(baum.get(), [&](const TBinBaum& k, int, TSeite) {
            ++knoten;
            zeichen += k.GibInhalt().size();
        });
        benchmark::DoNotOptimize(zeichen);
    }
    JeKnoten(state, knoten);
}

void BM_Pruefung(benchmark::State& state)
{
    const auto baum = VollerBaum(int(state.range(0)));
    TPruefung pruefung;
    for (auto _ : state) {
        pruefung = Pruefe(baum.get());
        benchmark::DoNotOptimize(pruefung.tiere);
    }
    JeKnoten(state, std::size_t(pruefung.tiere + pruefung.fragen));
}

} // namespace

BENCHMARK(BM_Boden)->Arg(14)->Arg(17)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pruefung)->Arg(14)->Arg(17)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
