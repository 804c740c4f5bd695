/*
 * Loads each fuzz input as a knowledge file from memory: it must either fail with error 100 and
 * leave the tree as it was, or come back equal after saving and loading again.
 */
#include "Speicherdatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const bool umgeleitet = [] {
        Speicher::LeiteUm();
        return true;
    }();
    (void)umgeleitet;
    Speicher::Eingabe = QByteArrayView(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const QString ausgabe = Ordner() + QStringLiteral("/ausgabe.dat");

    TWissensbaum baum(QStringLiteral("Amsel"));
    try {
        baum.Laden(QStringLiteral("<speicher>"));
    } catch (const EInOutError& fehler) {
        if (fehler.Nummer() != 100)
            std::abort();
        if (!baum.IstBlatt() || baum.GibInhalt() != QStringLiteral("Amsel"))
            std::abort(); // a failed load must change nothing
        return 0;
    }
    baum.Speichern(ausgabe);
    TWissensbaum wieder;
    // This name is not "<speicher>", so Oeffne passes it to ::open and the saved file itself is
    // read.
    wieder.Laden(ausgabe);
    if (!Gleich(&baum, &wieder))
        std::abort();
    return 0;
}
