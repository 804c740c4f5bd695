// Keeping a large file's earlier version before a save: a sparse file of 2 GB, and 256 MB of
// data, each against the least a copy must do in one run. The figure that counts for the window
// is the longest time between two reports of the copy's progress, since the window is drawn at
// each: it must stay near a frame.
#include "Fassungen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 Dunn = qint64(2) << 30;
constexpr qint64 Dicht = qint64(256) << 20;

// A file of groesse bytes: sparse with one megabyte of data in its middle, or data throughout.
QString Datei(const QTemporaryDir& ordner, qint64 groesse, bool dicht)
{
    const QString pfad = ordner.filePath(QStringLiteral("wissen.dat"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || !datei.resize(groesse))
        return {};
    const QByteArray teil(1 << 20, 'd');
    for (qint64 stelle = dicht ? 0 : groesse / 2; stelle < (dicht ? groesse : groesse / 2 + 1);
         stelle += teil.size())
        if (!datei.seek(stelle) || datei.write(teil) != teil.size())
            return {};
    return pfad;
}

void BM_BewahreFruehereFassung(benchmark::State& state)
{
    const bool dicht = state.range(0) != 0;
    const qint64 groesse = dicht ? Dicht : Dunn;
    const QTemporaryDir ordner;
    const QString datei = Datei(ordner, groesse, dicht);
    const TFassungen fassungen(ordner.filePath(QStringLiteral("Frühere Fassungen")));
    double laengster = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        const QString kopie = fassungen.Bewahre(datei, [&](qint64, qint64) {
            laengster = std::max(laengster, double(uhr.nsecsElapsed()) / 1e6);
            uhr.restart();
        });
        laengster = std::max(laengster, double(uhr.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        QFile::remove(kopie);
        state.ResumeTiming();
    }
    state.counters["MB"] = double(groesse >> 20);
    state.counters["LaengsterTaktMs"] = laengster;
}

// The floor: a new file of the same size, its bytes copied by the kernel in one call, as far as
// they are data.
void BM_KopiereImKern(benchmark::State& state)
{
    const bool dicht = state.range(0) != 0;
    const qint64 groesse = dicht ? Dicht : Dunn;
    const QTemporaryDir ordner;
    const QString datei = Datei(ordner, groesse, dicht);
    const QByteArray ziel = QFile::encodeName(ordner.filePath(QStringLiteral("kopie.dat")));
    for (auto _ : state) {
        const int von = ::open(QFile::encodeName(datei).constData(), O_RDONLY);
        const int nach = ::open(ziel.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        off_t anfang = dicht ? 0 : groesse / 2;
        off_t ende = anfang;
        const qint64 laenge = dicht ? groesse : 1 << 20;
        for (qint64 rest = laenge; rest > 0;) {
            const ssize_t n = ::copy_file_range(von, &anfang, nach, &ende, std::size_t(rest), 0);
            if (n <= 0)
                break;
            rest -= n;
        }
        benchmark::DoNotOptimize(::ftruncate(nach, groesse));
        benchmark::DoNotOptimize(::fsync(nach));
        ::close(nach);
        ::close(von);
        state.PauseTiming();
        ::unlink(ziel.constData());
        state.ResumeTiming();
    }
    state.counters["MB"] = double(groesse >> 20);
}

} // namespace

// 0: sparse, 2 GB; 1: data throughout, 256 MB.
BENCHMARK(BM_BewahreFruehereFassung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KopiereImKern)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
