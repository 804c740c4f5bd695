// Strg+B on a tree of five million nodes, then "Übersichtlich anordnen", as the window
// "Wissenstruktur" does them: the time the windows are held at any one time (the longest frame,
// measured by a timer that should tick every 5 ms), until both pictures are made. And the
// parts the thread of the windows does itself: taking the snapshot, and painting one view of
// the tidy picture at 100 % and at 1 %.
#include "Baeume.h"
#include "Baumbild.h"
#include "Fensterschrift.h"
#include "Taktmesser.h"
#include "U_ausg.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int Knoten = 5'000'000;

const TWissensbaum& Wurzel()
{
    static const auto baum = WieGelesen(*Ausgewogen(Knoten));
    return *baum;
}

// Memory the process holds, in bytes.
double Resident()
{
    long seiten = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * 4096;
}

void BM_StrgBUndUebersichtlich(benchmark::State& state)
{
    Wurzel();
    // The window shows the knowledge; the picture asked for is the large tree's.
    const QTemporaryDir ordner;
    TWissen wissen{ordner.filePath(QStringLiteral("Gerettet")),
                   ordner.filePath(QStringLiteral("Frühere Fassungen"))};
    for (auto _ : state) {
        const double vorher = Resident();
        TF_Ausgabe ausgabe(wissen);
        QElapsedTimer uhr;
        uhr.start();
        TTaktmesser taktmesser;
        // Each step as the event loop would run it: the key, then the menu command.
        QTimer::singleShot(0, &ausgabe, [&] { ausgabe.ZeigeBaum(Wurzel()); });
        QTimer::singleShot(50, &ausgabe, [&] { ausgabe.Uebersichtlich(); });
        QApplication::processEvents();
        while (uhr.elapsed() < 100 || ausgabe.Arbeitet())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The last steps that came back from the workers.
        QApplication::processEvents();
        taktmesser.Melde(state);
        state.counters["Sekunden"] = double(uhr.elapsed()) / 1e3;
        state.counters["MBGewachsen"] = (Resident() - vorher) / 1e6;
        if (!ausgabe.Baumbild().Plan())
            state.SkipWithError("no tidy picture");
    }
}

void BM_Schnappschuss(benchmark::State& state)
{
    Wurzel();
    for (auto _ : state)
        benchmark::DoNotOptimize(TSchnappschuss::Von(&Wurzel()).knoten.data());
    state.counters["Knoten"] = Knoten;
}

// One frame of the tidy view, 767 x 402, in the middle of the picture's lowest levels.
void BM_BaumbildMalen(benchmark::State& state)
{
    static const auto plan =
        TBaumplan::Ordne(std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(&Wurzel())),
                         TBaumplan::TMasse::Von(Fensterschrift()));
    const double zoom = double(state.range(0)) / 100;
    QImage fenster(767, 402, QImage::Format_RGB32);
    const QSizeF sicht = QSizeF(fenster.size()) / zoom;
    const QPointF ecke(plan->Breite() / 2, plan->Hoehe() - sicht.height());
    for (auto _ : state) {
        fenster.fill(Qt::white);
        QPainter maler(&fenster);
        maler.scale(zoom, zoom);
        plan->Male(maler, QRectF(ecke, sicht), {}, {}, ecke);
        maler.end();
        benchmark::DoNotOptimize(fenster.constBits());
    }
}

} // namespace

BENCHMARK(BM_Schnappschuss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaumbildMalen)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrgBUndUebersichtlich)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
