/*
 * Checks a knowledge file and writes the report to the given stream. The result serves as exit
 * code: 0 without findings, 1 with findings, 2 when the file cannot be read.
 */
#include "Pruefaufruf.h"

#include "Anwendung.h"
#include "Pruefung.h"
#include "Wissensbaum.h"

#include <exception>
#include <memory>

int PruefeWissensdatei(const QString& programm, const QString& datei, std::FILE* ausgabe,
                       std::FILE* fehler)
{
    // Flushed at once, so that report and errors keep their order where both streams share a
    // target.
    const auto schreibe = [](std::FILE* ziel, const QString& text) {
        std::fputs(text.toLocal8Bit().constData(), ziel);
        std::fflush(ziel);
    };
    // Returns the exit code too, so that callers can report and leave in one statement.
    const auto unlesbar = [&](const QString& grund) {
        schreibe(fehler, QStringLiteral("%1: „%2“ kann nicht gelesen werden: %3\n")
                             .arg(programm, datei, MitPunkt(grund)));
        return 2;
    };
    try {
        auto baum = std::make_unique<TWissensbaum>();
        baum->Laden(datei);
        // A file that begins with an empty record holds no knowledge: Öffnen leaves the
        // knowledge as it was.
        if (baum->Inhalt().IstLeer())
            return unlesbar(QStringLiteral("Sie beginnt mit einem leeren Satz und enthält kein "
                                           "Wissen"));
        const TPruefung pruefung = Pruefe(baum.get());
        schreibe(ausgabe, QStringLiteral("Wissensdatei: %1\n\n").arg(datei) + Bericht(pruefung));
        return pruefung.befundzahl > 0 ? 1 : 0;
    } catch (const std::exception& grund) {
        // Also takes exceptions from the check and the report, not just from loading.
        return unlesbar(Fehlertext(grund));
    }
}
