// Writing the tidy picture to a file, as "Bild speichern unter..." and --bild do, against the
// plain floor of streaming as many elements of the same kind to a file; both end with fsync.
// Then the same export for five million nodes and for a chain of a million levels, with the
// memory it takes beyond the layout, and PNG images in bands.
#include "Baeume.h"
#include "Baumplan.h"
#include "Bildexport.h"
#include "Fensterschrift.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// In memory where there is some: the disk's own speed is no part of the writing.
QTemporaryDir& Ordner()
{
    static QTemporaryDir ordner(QStringLiteral("%1/faunadrom-bench-XXXXXX")
                                    .arg(QFileInfo::exists(QStringLiteral("/dev/shm"))
                                             ? QStringLiteral("/dev/shm")
                                             : QDir::tempPath()));
    return ordner;
}

std::unique_ptr<TWissensbaum> Kette(int ebenen)
{
    // Built from below, each question hung on one that is a root still.
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(ebenen - 1));
    for (int e = ebenen - 2; e >= 0; --e) {
        auto oben = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(e));
        oben->SetzeRechts(std::move(wurzel));
        wurzel = std::move(oben);
    }
    return wurzel;
}

std::shared_ptr<const TBaumplan> Plan(const TWissensbaum& baum)
{
    return TBaumplan::Ordne(std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(&baum)),
                            TBaumplan::TMasse::Von(Fensterschrift()));
}

// The most memory the process has held, in bytes; set back to what it holds now.
double Spitze(bool zuruecksetzen)
{
    double spitze = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, status))
            if (std::sscanf(zeile, "VmHWM: %lf kB", &spitze) == 1)
                break;
        std::fclose(status);
    }
    if (zuruecksetzen)
        if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
    return spitze * 1024;
}

void Miss(benchmark::State& state, const TBaumplan& plan, const char* name)
{
    const QString datei = Ordner().filePath(QString::fromLatin1(name));
    double zusaetzlich = 0;
    for (auto _ : state) {
        const double vorher = Spitze(true);
        const TBildergebnis ergebnis = SpeichereUebersichtlich(plan, {}, datei);
        zusaetzlich = std::max(0.0, Spitze(false) - vorher);
        if (ergebnis.art != TBildergebnis::TArt::Gespeichert)
            state.SkipWithError(ergebnis.grund.toStdString().c_str());
    }
    const double groesse = double(QFileInfo(datei).size());
    const double knoten = double(plan.Schnappschuss()->knoten.size());
    state.counters["Knoten"] = knoten;
    state.counters["MB"] = groesse / 1e6;
    state.counters["BytesJeKnoten"] = groesse / knoten;
    state.counters["MBSpeicherBeimSchreiben"] = zusaetzlich / 1e6;
    QFile::remove(datei);
}

void BM_SvgExport(benchmark::State& state)
{
    static const auto plan = Plan(*VollerBaum(16));
    Miss(state, *plan, "voll.svg");
}

// The floor: as many texts, lines and marks, each a line of text formatted and streamed to a
// file, with no layout or escaping to consult.
void BM_SvgSchlicht(benchmark::State& state)
{
    static const auto plan = Plan(*VollerBaum(16));
    const auto& knoten = plan->Schnappschuss()->knoten;
    const QByteArray datei = QFile::encodeName(Ordner().filePath(QStringLiteral("schlicht.svg")));
    std::vector<char> puffer(1 << 16);
    qint64 groesse = 0;
    for (auto _ : state) {
        const int d = ::open(datei.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::size_t voll = 0;
        groesse = 0;
        const auto schreibe = [&](const char* format, auto... werte) {
            if (voll + 256 > puffer.size()) {
                benchmark::DoNotOptimize(::write(d, puffer.data(), voll));
                groesse += qint64(voll);
                voll = 0;
            }
            voll += std::size_t(
                std::snprintf(puffer.data() + voll, puffer.size() - voll, format, werte...));
        };
        for (std::size_t i = 0; i < knoten.size(); ++i) {
            const QByteArray text = plan->Schnappschuss()->Bytes(int(i)).toByteArray();
            const double x = plan->Anordnung().x[i], y = plan->Anordnung().y[i];
            schreibe("<text x=\"%.2f\" y=\"%.2f\">%s</text>\n", x, y, text.constData());
            if (i > 0)
                schreibe("<path d=\"M%.2f %.2fL%.2f %.2f\"/>\n<use xlink:href=\"#j\" x=\"%.2f\" "
                         "y=\"%.2f\"/>\n",
                         x, y, x, y, x, y);
        }
        benchmark::DoNotOptimize(::write(d, puffer.data(), voll));
        groesse += qint64(voll);
        ::fsync(d);
        ::close(d);
    }
    state.counters["MB"] = double(groesse) / 1e6;
    ::unlink(datei.constData());
}

// Five million nodes, as the largest trees users have.
void BM_SvgExportFuenfMillionen(benchmark::State& state)
{
    static const auto plan = Plan(*Ausgewogen(5'000'000));
    Miss(state, *plan, "fuenf.svg");
}

void BM_SvgExportKette(benchmark::State& state)
{
    static const auto plan = Plan(*Kette(1'000'000));
    Miss(state, *plan, "kette.svg");
}

// A PNG image of some 100 million pixels, painted and encoded in bands.
void BM_PngExport(benchmark::State& state)
{
    static const auto plan = Plan(*VollerBaum(12));
    Miss(state, *plan, "voll.png");
    state.counters["Megapixel"] = plan->Breite() * plan->Hoehe() / 1e6;
}

} // namespace

BENCHMARK(BM_SvgExport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SvgSchlicht)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SvgExportKette)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SvgExportFuenfMillionen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
