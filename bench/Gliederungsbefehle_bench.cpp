// Changing the knowledge in the outline: one change, its undo and the outline's update, on a full
// tree of 65,535 nodes with the edited row deep down and in view, and on a chain of a million
// levels, where deleting the animal below the root lets the whole chain take the root's place.
// Each iteration does the edit, lets the outline paint, undoes it and lets it paint again.
#include "Baeume.h"
#include "Gliederung.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "Gliederungssuche.h"
#include "Wissen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A chain down the "nein" side, each question with an animal on its "ja" side.
std::unique_ptr<TWissensbaum> Kette(int ebenen)
{
    // Built from below, each question hung on one that is a root still.
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Frage"));
    wurzel->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("Letztes")));
    wurzel->SetzeRechts(std::make_unique<TWissensbaum>(QStringLiteral("Anderes")));
    for (int e = ebenen - 1; e >= 1; --e) {
        auto oben = std::make_unique<TWissensbaum>(QStringLiteral("Frage"));
        oben->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("Tier %1").arg(e)));
        oben->SetzeRechts(std::move(wurzel));
        wurzel = std::move(oben);
    }
    return wurzel;
}

// The outline with the deepest animal of this name selected and in view.
class TAufbau
{
public:
    explicit TAufbau(std::unique_ptr<TWissensbaum> baum, const QString& tier)
        : FBefehle(FWissen, FAnsicht, FSuchfeld, FHinweis, FFenster)
    {
        FFenster.resize(800, 600);
        FAnsicht.setParent(&FFenster);
        FAnsicht.resize(800, 600);
        FFenster.show();
        FWissen.Uebernimm(std::move(baum));
        const QModelIndex index = FBefehle.Suche().Finde(tier, {}, false);
        FAnsicht.setCurrentIndex(index);
        FAnsicht.scrollTo(index);
        QApplication::processEvents();
    }
    QAction* Befehl(const QString& anfang)
    {
        for (QAction* befehl : FBefehle.Befehle())
            if (befehl->text().startsWith(anfang))
                return befehl;
        return nullptr;
    }
    void Miss(benchmark::State& state, const QString& befehl)
    {
        QAction* tue = Befehl(befehl);
        for (auto _ : state) {
            tue->trigger();
            QApplication::processEvents();
            Befehl(QStringLiteral("Rückgängig"))->trigger();
            QApplication::processEvents();
        }
    }

    // What each change rescues goes to a folder of the benchmark's own.
    QTemporaryDir FOrdner;
    TWissen FWissen{FOrdner.filePath(QStringLiteral("Gerettet")),
                    FOrdner.filePath(QStringLiteral("Frühere Fassungen"))};
    QWidget FFenster;
    TGliederungsansicht FAnsicht;
    QLineEdit FSuchfeld;
    QLabel FHinweis;
    TGliederungsbefehle FBefehle;
};

void BM_LoeschenImVollenBaum(benchmark::State& state)
{
    TAufbau aufbau(VollerBaum(16), QStringLiteral("Knoten 65534"));
    aufbau.Miss(state, QStringLiteral("Löschen"));
}

void BM_TauschenImVollenBaum(benchmark::State& state)
{
    TAufbau aufbau(VollerBaum(16), QStringLiteral("Knoten 32766"));
    aufbau.Miss(state, QStringLiteral("Ja und Nein"));
}

void BM_LoeschenInDerKette(benchmark::State& state)
{
    TAufbau aufbau(Kette(1'000'000), QStringLiteral("Tier 1"));
    aufbau.Miss(state, QStringLiteral("Löschen"));
}

void BM_TauschenInDerKette(benchmark::State& state)
{
    TAufbau aufbau(Kette(1'000'000), QStringLiteral("Frage"));
    aufbau.Miss(state, QStringLiteral("Ja und Nein"));
}

} // namespace

BENCHMARK(BM_LoeschenImVollenBaum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TauschenImVollenBaum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoeschenInDerKette)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TauschenInDerKette)->Unit(benchmark::kMillisecond)->Iterations(20);
