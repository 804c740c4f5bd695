#include "Speicherdatei.h"
#include "Vorleser.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <thread>

// A large knowledge file is read ahead on a thread of its own, in pieces; a small one through a
// buffer. Here every input is read both ways, ahead in pieces of one to four records and in short
// reads, so that a few kilobytes span many pieces or fit in one: both must give the same tree, or
// fail alike and change nothing.

namespace {

const std::thread::id Fuzzer = std::this_thread::get_id();
std::atomic<bool> Vorgelesen = false; // a read came from another thread
long Eingaben = 0;
long VorgeleseneEingaben = 0;

ssize_t LiesUndMerke(int deskriptor, void* puffer, size_t laenge)
{
    if (std::this_thread::get_id() != Fuzzer)
        Vorgelesen = true;
    return Speicher::Lies(deskriptor, puffer, laenge);
}

// The error number of a failed load, 0 where it loads.
int Lade(TWissensbaum& baum)
{
    try {
        baum.Laden(QStringLiteral("<speicher>"));
        return 0;
    } catch (const EInOutError& fehler) {
        return fehler.Nummer();
    }
}

// How often the reading ahead was reached, for the test script to check.
void Sage()
{
    std::printf("Read ahead on a thread of its own: %ld of %ld inputs\n", VorgeleseneEingaben,
                Eingaben);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const bool umgeleitet = [] {
        Speicher::LeiteUm();
        Systemaufrufe().lies = LiesUndMerke;
        std::atexit(Sage);
        return true;
    }();
    (void)umgeleitet;
    Speicher::Eingabe = QByteArrayView(reinterpret_cast<const char*>(daten), qsizetype(groesse));

    Vorlesen().ab = std::numeric_limits<qint64>::max();
    Speicher::Hoechstens = 0;
    TWissensbaum gepuffert(QStringLiteral("Amsel"));
    const int fehler = Lade(gepuffert);

    Vorlesen() = {0, 1 + groesse % 4};
    Speicher::Hoechstens = qsizetype(1 + groesse % 64);
    Vorgelesen = false;
    TWissensbaum vorgelesen(QStringLiteral("Amsel"));
    const int fehlerVorgelesen = Lade(vorgelesen);
    ++Eingaben;
    VorgeleseneEingaben += Vorgelesen ? 1 : 0;

    if (fehlerVorgelesen != fehler || !Gleich(&gepuffert, &vorgelesen))
        std::abort(); // the two ways of reading differ
    if (fehler != 0 && (fehler != 100 || !vorgelesen.IstBlatt() ||
                        vorgelesen.GibInhalt() != QStringLiteral("Amsel")))
        std::abort(); // a failed load must change nothing
    return 0;
}
