#include "Pruefaufruf.h"

#include "Fehler.h"
#include "Pruefung.h"
#include "Wissensbaum.h"

#include <cerrno>
#include <exception>
#include <memory>

int PruefeWissensdatei(const QString& programm, const QString& datei, std::FILE* ausgabe,
                       std::FILE* fehler)
{
    // Whether all of it was written.
    const auto schreibe = [](std::FILE* ziel, const QString& text) {
        errno = 0;
        const bool gut = std::fputs(text.toLocal8Bit().constData(), ziel) >= 0 &&
                         std::fflush(ziel) == 0 && !std::ferror(ziel);
        return gut;
    };
    const auto unlesbar = [&](const QString& grund) {
        schreibe(fehler, QStringLiteral("%1: „%2“ kann nicht gelesen werden: %3\n")
                             .arg(programm, datei, MitPunkt(grund)));
        return 2;
    };
    try {
        auto baum = std::make_unique<TWissensbaum>();
        baum->Laden(datei);
        if (baum->Inhalt().IstLeer())
            throw OhneWissen();
        const TPruefung pruefung = Pruefe(baum.get());
        if (!schreibe(ausgabe,
                      QStringLiteral("Wissensdatei: %1\n\n").arg(datei) + Bericht(pruefung))) {
            // A check that nobody can read is no check: a script must not take it as clean.
            const int nummer = errno != 0 ? errno : EIO;
            schreibe(fehler, QStringLiteral("%1: Die Prüfung kann nicht ausgegeben werden: %2\n")
                                 .arg(programm, MitPunkt(QString::fromUtf8(
                                                    EInOutError::AusSystemfehler(nummer).what()))));
            return 2;
        }
        return pruefung.befundzahl > 0 ? 1 : 0;
    } catch (const std::exception& grund) {
        return unlesbar(Fehlertext(grund));
    }
}
