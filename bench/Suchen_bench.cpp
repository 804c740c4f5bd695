// Searching the outline of a million nodes for a text found nowhere, one key at a time as the
// user types it: from the index, against the plain floor of searching the same bytes once with
// the standard library, and against asking every node for its text.
#include "Baeume.h"
#include "Gliederung.h"
#include "Gliederungssuche.h"
#include "Wissensbaum.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

constexpr int Knoten = 1'000'000;
const QString Gesucht = QStringLiteral("Zebrafink");

TWissensbaum& Wurzel()
{
    static const auto baum = WieGelesen(*Ausgewogen(Knoten));
    return *baum;
}

// Each key of the word, anywhere in a text as Strg+F finds, and at a text's start as typing in
// the outline does.
void BM_SuchenImIndex(benchmark::State& state)
{
    TGliederung gliederung(&Wurzel());
    const TGliederungssuche suche(gliederung);
    suche.Finde(QStringLiteral("a"), {}, true); // the index is made at the first search
    const bool irgendwo = state.range(0) != 0;
    for (auto _ : state)
        for (qsizetype taste = 1; taste <= Gesucht.size(); ++taste)
            benchmark::DoNotOptimize(suche.Finde(Gesucht.left(taste), {}, irgendwo));
    state.SetItemsProcessed(state.iterations() * Gesucht.size());
    state.counters["JeTaste"] =
        benchmark::Counter(double(Gesucht.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// Making the index, once after each change of the tree.
void BM_SuchindexMachen(benchmark::State& state)
{
    for (auto _ : state) {
        TGliederung gliederung(&Wurzel());
        const TGliederungssuche suche(gliederung);
        benchmark::DoNotOptimize(suche.Finde(Gesucht, {}, true));
    }
}

// The floor: the same texts as one string, searched by the standard library.
void BM_SuchenSchlicht(benchmark::State& state)
{
    std::string texte;
    Durchlaufe(&Wurzel(), [&](const TBinBaum& k, int, TSeite) {
        texte += '\0';
        const QByteArrayView bytes = static_cast<const TWissensbaum&>(k).Inhalt().Bytes();
        texte.append(bytes.data(), std::size_t(bytes.size()));
    });
    const std::string gesucht = Gesucht.toLower().toStdString();
    for (auto _ : state)
        for (std::size_t taste = 1; taste <= gesucht.size(); ++taste)
            benchmark::DoNotOptimize(std::string_view(texte).find(gesucht.substr(0, taste)));
    state.counters["JeTaste"] =
        benchmark::Counter(double(gesucht.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// What each key cost before the index: every node asked for its text.
void BM_SuchenJeKnoten(benchmark::State& state)
{
    for (auto _ : state) {
        bool gefunden = false;
        Durchlaufe(&Wurzel(), [&](const TBinBaum& k, int, TSeite) {
            gefunden |= k.GibInhalt().contains(Gesucht, Qt::CaseInsensitive);
        });
        benchmark::DoNotOptimize(gefunden);
    }
}

} // namespace

BENCHMARK(BM_SuchenImIndex)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuchenSchlicht)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuchindexMachen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuchenJeKnoten)->Unit(benchmark::kMillisecond);
