// Drawing complete trees on the paint box of the window "Wissenstruktur" at its first size.
#include "Baumout.h"
#include "Fensterschrift.h"
#include "PaintBox.h"
#include "Wissensbaum.h"

#include <benchmark/benchmark.h>

namespace {

// Numbers the nodes in preorder through the shared nummer: three levels give the root 0, its left
// subtree 1 to 3 and its right 4 to 6. Afterwards nummer has grown by the number of nodes built.
// Fewer than one level still gives a single node.
std::unique_ptr<TWissensbaum> Vollstaendig(int ebenen, int& nummer)
{
    auto knoten = std::make_unique<TWissensbaum>(QStringLiteral("Knoten %1").arg(nummer++));
    if (ebenen > 1) {
        knoten->SetzeLinks(Vollstaendig(ebenen - 1, nummer));
        knoten->SetzeRechts(Vollstaendig(ebenen - 1, nummer));
    }
    return knoten;
}

void BM_BaumZeichnen(benchmark::State& state)
{
    int nummer = 0;
    // Built outside the timed loop; nummer ends as the node count, 1023 for 10 levels, and feeds
    // both counters below.
    const auto baum = Vollstaendig(int(state.range(0)), nummer);
    TPaintBox flaeche;
    flaeche.setFont(Fensterschrift());
    flaeche.resize(767, 402);
    for (auto _ : state) {
        BaumZeichnen(baum.get(), flaeche);
        benchmark::DoNotOptimize(flaeche.Bild().constBits());
    }
    state.counters["Knoten"] = nummer;
    state.counters["JeKnoten"] =
        benchmark::Counter(double(nummer), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_BaumZeichnen)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);
