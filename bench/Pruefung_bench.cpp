// The check of the knowledge against a plain floor: one walk that reads every text. The check
// brings each text into the form it compares in and hashes it once, so its time per node should
// stay flat as trees grow, about ten times the floor's, a million nodes in a second or two.
//
// And "Wissen prüfen" on a chain of a million levels, each question with an animal on its "ja"
// side, as the window does it: in steps between the window's events. Against the check in one
// piece in the same run (ZuEinteilig, which should stay well below 2), and the time the windows
// are held at any one time (the longest frame, measured by a timer that should tick every 5 ms,
// and the thread's own work in it), which should stay far below 100 ms. Once with an animal of
// its own on each level, once with "Igel" on every level: one finding of a million places.
#include "Baeume.h"
#include "Pruefansicht.h"
#include "Pruefung.h"
#include "Taktmesser.h"
#include "U_ausg.h"
#include "Wissen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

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

constexpr int Ebenen = 1'000'000;

// A chain of so many questions down the "nein" side, each with an animal on its "ja" side, as
// read from its knowledge file; with gleich, every animal has the same name.
std::unique_ptr<TWissensbaum> Kette(bool gleich = false)
{
    // Built from below, each question hung on one that is a root still.
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Letztes Tier"));
    for (int e = Ebenen; e >= 1; --e) {
        auto frage = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(e - 1));
        frage->SetzeLinks(std::make_unique<TWissensbaum>(
            gleich ? QStringLiteral("Igel") : QStringLiteral("Tier %1").arg(e)));
        frage->SetzeRechts(std::move(wurzel));
        wurzel = std::move(frage);
    }
    return WieGelesen(*wurzel);
}

// The floor: the chain checked in one piece.
void BM_PruefeKette(benchmark::State& state)
{
    const auto kette = Kette();
    for (auto _ : state)
        benchmark::DoNotOptimize(Pruefe(kette.get()).tiere);
    state.counters["Ebenen"] = Ebenen;
}

void BM_WissenPruefenKette(benchmark::State& state)
{
    const QTemporaryDir ordner;
    TWissen wissen{ordner.filePath(QStringLiteral("Gerettet")),
                   ordner.filePath(QStringLiteral("Frühere Fassungen"))};
    wissen.Uebernimm(Kette(state.range(0) != 0));
    // The floor in the same run.
    QElapsedTimer einteilig;
    einteilig.start();
    benchmark::DoNotOptimize(Pruefe(wissen.Wurzel()).tiere);
    const double boden = double(einteilig.nsecsElapsed()) / 1e9;
    TF_Ausgabe ausgabe(wissen);
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        TTaktmesser taktmesser;
        // The command as the event loop runs it.
        QTimer::singleShot(0, &ausgabe, [&] { ausgabe.WissenPruefen(); });
        QApplication::processEvents();
        while (!ausgabe.Pruefansicht() || ausgabe.Pruefansicht()->Prueft())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // What the last step left to show.
        QApplication::processEvents();
        const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
        state.counters["Sekunden"] = sekunden;
        state.counters["EinteiligSekunden"] = boden;
        state.counters["ZuEinteilig"] = sekunden / boden;
        taktmesser.Melde(state);
        ausgabe.Pruefansicht()->hide();
    }
}

} // namespace

BENCHMARK(BM_Boden)->Arg(14)->Arg(17)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pruefung)->Arg(14)->Arg(17)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PruefeKette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WissenPruefenKette)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
