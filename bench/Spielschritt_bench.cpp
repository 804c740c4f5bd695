// One step of a game as the windows follow it: the knowledge tells the way to the question
// asked, the outline makes it the current row and the tidy picture marks it and scrolls to it,
// and the window paints. Once at depth 10, once at depth 100,000 of the same chain, in one run:
// a step costs the same at either depth.
#include "Baumbild.h"
#include "U_ausg.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Ebenen = 100'010;

// The knowledge of a chain of questions, each with an animal on "ja" and the next question on
// "nein", shown tidily in "Wissenstruktur" as a game begins.
struct TUmgebung
{
    TUmgebung()
    {
        auto kette = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(Ebenen));
        for (int e = Ebenen; e-- > 0;) {
            auto oben = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(e));
            oben->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("Tier %1").arg(e)));
            oben->SetzeRechts(std::move(kette));
            kette = std::move(oben);
        }
        wissen.Uebernimm(std::move(kette));
        ausgabe.ZeigeBaum(wissen.Baum());
        ausgabe.Uebersichtlich();
        while (ausgabe.Arbeitet())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        emit wissen.SpielWechselt(true);
    }

    QTemporaryDir ordner;
    TWissen wissen{ordner.filePath(QStringLiteral("Gerettet")),
                   ordner.filePath(QStringLiteral("Frühere Fassungen"))};
    TF_Ausgabe ausgabe{wissen};
};

TUmgebung& Umgebung()
{
    // Made once and kept to the end: its windows must not outlive the application object.
    static auto* umgebung = new TUmgebung;
    return *umgebung;
}

// A step down to the question below and the step back, each followed by the windows.
void BM_Spielschritt(benchmark::State& state)
{
    TUmgebung& u = Umgebung();
    std::vector<const TWissensbaum*> weg{&u.wissen.Baum()};
    while (weg.size() <= std::size_t(state.range(0)))
        weg.push_back(weg.back()->Rechts());
    emit u.wissen.SpielFragt(weg);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        weg.push_back(weg.back()->Rechts());
        emit u.wissen.SpielFragt(weg);
        QCoreApplication::processEvents();
        weg.pop_back();
        emit u.wissen.SpielFragt(weg);
        QCoreApplication::processEvents();
    }
    if (u.ausgabe.Baumbild().Weg().size() != weg.size())
        state.SkipWithError("the picture does not mark the way");
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_Spielschritt)->Arg(10)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace
