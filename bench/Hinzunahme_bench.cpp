// Taking in the animals of another tree against a plain floor in the same run: the check of both
// trees (what --pruefen does for each). Two trees of about a million nodes, taught from one full
// tree at different leaves: each of the other's animals is known by name or walks this tree once,
// its questions compared in the form learning compares them. Taking in should stay within twice
// the floor, linear in the sizes.
#include "Baeume.h"
#include "Hinzunahme.h"
#include "Pruefung.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Ebenen = 20;

// The full tree, taught a new animal under a new question at every fourth leaf from the leaf
// ab on: each class's copy at other leaves.
std::unique_ptr<TWissensbaum> Gelehrt(int ab, const QString& klasse)
{
    auto baum = VollerBaum(Ebenen);
    std::vector<TWissensbaum*> blaetter;
    std::vector<TWissensbaum*> offen{baum.get()};
    while (!offen.empty()) {
        TWissensbaum* knoten = offen.back();
        offen.pop_back();
        if (knoten->IstBlatt())
            blaetter.push_back(knoten);
        for (TWissensbaum* kind : {knoten->Rechts(), knoten->Links()})
            if (kind)
                offen.push_back(kind);
    }
    for (std::size_t i = std::size_t(ab); i < blaetter.size(); i += 4) {
        TWissensbaum& blatt = *blaetter[i];
        auto alt = std::make_unique<TWissensbaum>(blatt.Inhalt());
        blatt.SetzeInhalt(*TInhalt::AusText(QStringLiteral("Frage %1 %2").arg(klasse).arg(i)));
        blatt.SetzeLinks(
            std::make_unique<TWissensbaum>(QStringLiteral("Tier %1 %2").arg(klasse).arg(i)));
        blatt.SetzeRechts(std::move(alt));
    }
    return baum;
}

struct TPaar
{
    std::unique_ptr<TWissensbaum> eins = Gelehrt(0, QStringLiteral("A"));
    std::unique_ptr<TWissensbaum> zwei = Gelehrt(2, QStringLiteral("B"));
};

TPaar& Paar()
{
    static TPaar paar;
    return paar;
}

// The floor: both trees checked.
void BM_PruefungBeider(benchmark::State& state)
{
    TPaar& paar = Paar();
    for (auto _ : state) {
        const TPruefung eins = Pruefe(paar.eins.get());
        const TPruefung zwei = Pruefe(paar.zwei.get());
        benchmark::DoNotOptimize(eins.tiere + zwei.tiere);
    }
}

// The second tree's animals taken into the first; the change found is not done, so each run
// finds the first tree as it was.
void BM_Hinzunahme(benchmark::State& state)
{
    TPaar& paar = Paar();
    THinzunahmeFrager niemand; // nobody to ask: these animals need nobody
    int aufgenommen = 0;
    for (auto _ : state) {
        const THinzunahme ergebnis =
            Hinzunehmen(*paar.eins, *paar.zwei, niemand, QStringLiteral("zwei.dat"));
        aufgenommen = ergebnis.aufgenommen;
        benchmark::DoNotOptimize(ergebnis.bekannt);
    }
    state.counters["Aufgenommen"] = aufgenommen;
}

BENCHMARK(BM_PruefungBeider)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hinzunahme)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
