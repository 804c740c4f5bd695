// Keeping the knowledge after a learning step: the window's events go on while a tree of a
// million nodes is written to the data folder. The figure that counts is the longest time the
// event loop went without turning: every frame of the window must come within 50 ms.
#include "Baeume.h"
#include "Rettung.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_RettungNachDemLernen(benchmark::State& state)
{
    const auto baum = VollerBaum(int(state.range(0)));
    const QTemporaryDir ordner;
    TRettung rettung(ordner.path());
    double laengster = 0;
    for (auto _ : state) {
        QEventLoop schleife;
        QObject::connect(&rettung, &TRettung::Geschrieben, &schleife, &QEventLoop::quit);
        // A frame every millisecond, as a busy window would want one.
        QElapsedTimer uhr;
        QTimer takt;
        takt.setInterval(1);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            laengster = std::max(laengster, double(uhr.nsecsElapsed()) / 1e6);
            uhr.restart();
        });
        uhr.start();
        takt.start();
        // The learning step: the tree has changed.
        rettung.Behalte(*baum);
        laengster = std::max(laengster, double(uhr.nsecsElapsed()) / 1e6);
        schleife.exec();
    }
    state.counters["Knoten"] = double((std::int64_t{1} << state.range(0)) - 1);
    state.counters["LaengsterTaktMs"] = laengster;
}

} // namespace

// 2^20 - 1 nodes: a million.
BENCHMARK(BM_RettungNachDemLernen)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);
