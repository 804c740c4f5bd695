// Painting what is in view of the tidy picture of a full tree of 65,535 nodes, at 100 % and at
// 25 %: one frame of the window "Wissenstruktur" at its first size.
#include "Baumbild.h"
#include "Fensterschrift.h"
#include "Schnappschuesse.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<const TSchnappschuss> Vollstaendig(int ebenen)
{
    return std::make_shared<const TSchnappschuss>(VollerSchnappschuss(ebenen));
}

void BM_BaumbildMalen(benchmark::State& state)
{
    const double zoom = double(state.range(0)) / 100;
    TBaumbild baumbild;
    baumbild.setFont(Fensterschrift());
    baumbild.Zeige(Vollstaendig(16));
    QImage fenster(767, 402, QImage::Format_RGB32);
    // The middle of the picture, where the most lines cross.
    const QSizeF sicht = QSizeF(fenster.size()) / zoom;
    const QPointF mitte(baumbild.GanzeGroesse().width() / 2.0,
                        baumbild.GanzeGroesse().height() / 2.0);
    const QRectF sichtbar(mitte - QPointF(sicht.width() / 2, sicht.height() / 2), sicht);
    for (auto _ : state) {
        fenster.fill(Qt::white);
        QPainter maler(&fenster);
        maler.setFont(baumbild.font());
        maler.scale(zoom, zoom);
        maler.translate(-sichtbar.topLeft());
        baumbild.Male(maler, sichtbar);
        maler.end();
        benchmark::DoNotOptimize(fenster.constBits());
    }
}

void BM_BaumbildAnordnen(benchmark::State& state)
{
    const auto baum = Vollstaendig(int(state.range(0)));
    TBaumbild baumbild;
    baumbild.setFont(Fensterschrift());
    for (auto _ : state)
        baumbild.Zeige(baum);
    state.counters["Knoten"] = double(baum->knoten.size());
}

// A chain of a million levels, each text another: the deepest tree a user is likely to load.
void BM_BaumbildKette(benchmark::State& state)
{
    auto kette = std::make_shared<TSchnappschuss>();
    constexpr int Ebenen = 1'000'000;
    kette->knoten.reserve(Ebenen);
    for (int e = 0; e < Ebenen; ++e)
        kette->Neu(QStringLiteral("Frage %1").arg(e), {-1, e + 1 < Ebenen ? e + 1 : -1, e, e - 1});
    TBaumbild baumbild;
    baumbild.setFont(Fensterschrift());
    for (auto _ : state)
        baumbild.Zeige(kette);
}

// Saving the whole tidy picture as SVG, as "Bild speichern unter..." does.
void BM_BaumbildSvg(benchmark::State& state)
{
    TBaumbild baumbild;
    baumbild.setFont(Fensterschrift());
    baumbild.Zeige(Vollstaendig(int(state.range(0))));
    const QSize groesse = baumbild.GanzeGroesse();
    for (auto _ : state) {
        QBuffer puffer;
        QSvgGenerator erzeuger;
        erzeuger.setOutputDevice(&puffer);
        erzeuger.setSize(groesse);
        QPainter maler(&erzeuger);
        baumbild.Male(maler, QRectF(QPointF(0, 0), groesse));
        maler.end();
        state.counters["MB"] = double(puffer.size()) / 1e6;
    }
}

} // namespace

BENCHMARK(BM_BaumbildSvg)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BaumbildKette)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BaumbildMalen)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);
// Laying out with the texts measured in the window font, as the window does it.
BENCHMARK(BM_BaumbildAnordnen)->Arg(16)->Unit(benchmark::kMillisecond);
