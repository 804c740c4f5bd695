// Keeping the knowledge after a learning step: the window's events go on while a tree of a
// million nodes is written to the data folder. The figure that counts is the longest time the
// event loop went without turning: every frame of the window must come within 50 ms.
#include "Baeume.h"
#include "Rettung.h"
#include "Taktmesser.h"
#include "U_ausg.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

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

namespace {

// A learning step in a tree of two million nodes, shown tidily in "Wissenstruktur" with its
// outline: the time until what was learned is on the disk in the data folder, and the longest
// frame meanwhile. Beside it the floor: the same tree saved to a file, as "Speichern unter..."
// writes it, fsync included.
struct TFenster
{
    TFenster()
    {
        wissen.Uebernimm(VollerBaum(21));
        ausgabe.ZeigeBaum(wissen.Baum());
        ausgabe.Uebersichtlich();
        while (ausgabe.Arbeitet())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir ordner{QDir::homePath() + QStringLiteral("/.faunadrom-bench-XXXXXX")};
    TWissen wissen{ordner.filePath(QStringLiteral("Gerettet")),
                   ordner.filePath(QStringLiteral("Frühere Fassungen"))};
    TF_Ausgabe ausgabe{wissen};
};

TFenster& Fenster()
{
    // Made once and kept to the end: its windows must not outlive the application object.
    static auto* fenster = new TFenster;
    return *fenster;
}

// Whether a complete rescue written since the moment seit lies in the folder.
bool Gerettet(const QString& ordner, qint64 seit)
{
    for (const QFileInfo& datei : QDir(ordner).entryInfoList(QDir::Files))
        if (datei.lastModified().toMSecsSinceEpoch() >= seit)
            return true;
    return false;
}

void BM_GelerntAufDerPlatte(benchmark::State& state)
{
    TFenster& f = Fenster();
    const QString gerettet = f.ordner.filePath(QStringLiteral("Gerettet"));
    TWissensbaum* blatt = f.wissen.Wurzel();
    while (blatt->Links())
        blatt = blatt->Links();
    double laengste = 0;
    int nummer = 0;
    for (auto _ : state) {
        // Each step a moment after the last rescue, so that its time shows in the file's.
        const qint64 seit = QDateTime::currentMSecsSinceEpoch() + 2;
        while (QDateTime::currentMSecsSinceEpoch() < seit)
            ;
        QElapsedTimer uhr;
        uhr.start();
        TTaktmesser messer;
        f.wissen.Benenne(*blatt, QStringLiteral("Gelernt %1").arg(++nummer));
        // Looked for on a thread of its own, so that the looking holds no frame of the window.
        std::atomic<bool> da = false;
        std::thread sucher([&] {
            while (!Gerettet(gerettet, seit))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            da = true;
        });
        while (!da)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        sucher.join();
        laengste = std::max(laengste, double(uhr.nsecsElapsed()) / 1e6);
        messer.Melde(state);
    }
    state.counters["LaengsteZeitBisAufDerPlatteMs"] = laengste;
}

void BM_GespeichertBoden(benchmark::State& state)
{
    TFenster& f = Fenster();
    const QString datei = f.ordner.filePath(QStringLiteral("boden.dat"));
    for (auto _ : state)
        f.wissen.Baum().Speichern(datei);
}

} // namespace

BENCHMARK(BM_GelerntAufDerPlatte)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GespeichertBoden)->Unit(benchmark::kMillisecond)->Iterations(5);
