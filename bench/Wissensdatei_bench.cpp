// Loading and saving a knowledge tree of a million nodes, against plain sequential reading and
// writing of the same bytes, and the memory a loaded tree takes per node.
#include "Satzschreiber.h"
#include "Wissensbaum.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Knoten = 1'000'000;

// A balanced tree of n nodes, built level by level so that no recursion is needed.
std::unique_ptr<TWissensbaum> Baum(int n)
{
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Frage 0"));
    struct TOffen
    {
        TWissensbaum* knoten;
        int anzahl; // nodes in this subtree, this one included
    };
    std::vector<TOffen> offen{{wurzel.get(), n}};
    int nummer = 1;
    while (!offen.empty()) {
        const TOffen o = offen.back();
        offen.pop_back();
        const int rest = o.anzahl - 1;
        const int links = (rest + 1) / 2;
        const int rechts = rest - links;
        for (const auto& [anzahl, istLinks] : {std::pair{links, true}, std::pair{rechts, false}}) {
            if (anzahl == 0)
                continue;
            auto kind = std::make_unique<TWissensbaum>(
                QStringLiteral("%1 %2").arg(anzahl == 1 ? "Tier" : "Frage").arg(nummer++));
            offen.push_back({kind.get(), anzahl});
            if (istLinks)
                o.knoten->SetzeLinks(std::move(kind));
            else
                o.knoten->SetzeRechts(std::move(kind));
        }
    }
    return wurzel;
}

struct TUmgebung
{
    TUmgebung() : baum(Baum(Knoten)), datei(ordner.filePath(QStringLiteral("baum.dat")))
    {
        baum->Speichern(datei);
    }
    QTemporaryDir ordner;
    std::unique_ptr<TWissensbaum> baum;
    QString datei;
};

TUmgebung& Umgebung()
{
    static TUmgebung umgebung;
    return umgebung;
}

void Bytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * QFileInfo(Umgebung().datei).size());
}

void BM_Speichern(benchmark::State& state)
{
    const QString ziel = Umgebung().ordner.filePath(QStringLiteral("gespeichert.dat"));
    for (auto _ : state)
        Umgebung().baum->Speichern(ziel);
    Bytes(state);
}

// The same bytes written in large blocks, and made durable the same way.
void BM_SchreibenRoh(benchmark::State& state)
{
    QFile quelle(Umgebung().datei);
    quelle.open(QIODevice::ReadOnly);
    const QByteArray daten = quelle.readAll();
    const QByteArray ziel =
        QFile::encodeName(Umgebung().ordner.filePath(QStringLiteral("roh.dat")));
    for (auto _ : state) {
        const int d = ::open(ziel.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        for (qsizetype i = 0; i < daten.size(); i += 1 << 16)
            benchmark::DoNotOptimize(
                ::write(d, daten.constData() + i, std::min<qsizetype>(1 << 16, daten.size() - i)));
        ::fsync(d);
        ::close(d);
    }
    Bytes(state);
}

void BM_Laden(benchmark::State& state)
{
    for (auto _ : state) {
        auto wurzel = std::make_unique<TWissensbaum>();
        wurzel->Laden(Umgebung().datei);
        benchmark::DoNotOptimize(wurzel->GibLinks());
        state.PauseTiming(); // releasing is not loading
        wurzel.reset();
        state.ResumeTiming();
    }
    Bytes(state);
}

void BM_LesenRoh(benchmark::State& state)
{
    const QByteArray pfad = QFile::encodeName(Umgebung().datei);
    std::vector<char> puffer(1 << 16);
    for (auto _ : state) {
        const int d = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC);
        while (::read(d, puffer.data(), puffer.size()) > 0)
            benchmark::DoNotOptimize(puffer.data());
        ::close(d);
    }
    Bytes(state);
}

// Resident memory of the process, in bytes.
double Resident()
{
    long seiten = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &seiten, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE));
}

// Memory that a loaded tree holds, per node: what the process grows by while it loads, and
// what the general heap holds of it.
void BM_SpeicherJeKnoten(benchmark::State& state)
{
    for (auto _ : state) {
        const double vorher = Resident();
        const auto heapVorher = mallinfo2().uordblks;
        TWissensbaum wurzel;
        wurzel.Laden(Umgebung().datei);
        state.counters["BytesJeKnoten"] = (Resident() - vorher) / Knoten;
        state.counters["HeapBytesJeKnoten"] = double(mallinfo2().uordblks - heapVorher) / Knoten;
    }
}

// A file a million levels deep, on the "nein" side: each question has its next question there
// and no "ja" side. Its load time and the memory the process grows by.
void BM_LadenMillionEbenen(benchmark::State& state)
{
    static const QString datei = [] {
        const QString pfad = Umgebung().ordner.filePath(QStringLiteral("tief.dat"));
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray frage(51, '\0');
        frage[0] = 1;
        frage[1] = 'Q';
        const QByteArray leer(51, '\0');
        for (int i = 1; i < Knoten; ++i)
            f.write(frage + leer);
        f.write(frage + leer + leer);
        return pfad;
    }();
    for (auto _ : state) {
        const double vorher = Resident();
        auto wurzel = std::make_unique<TWissensbaum>();
        wurzel->Laden(datei);
        state.counters["MBGewachsen"] = (Resident() - vorher) / 1e6;
        benchmark::DoNotOptimize(wurzel->GibRechts());
        state.PauseTiming();
        wurzel.reset();
        state.ResumeTiming();
    }
}

} // namespace

// First, before any other tree was loaded and released.
BENCHMARK(BM_SpeicherJeKnoten)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SchreibenRoh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LesenRoh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LadenMillionEbenen)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Umgebung(); // the tree and its file are made before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
