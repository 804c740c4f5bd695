#include "Pruefaufruf.h"

#include "Aufruf.h"
#include "Dateiname.h"
#include "Fassungen.h"
#include "Fehler.h"
#include "Pruefung.h"
#include "Wissensbaum.h"

#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The finding that a save of datei was cut off, where a note says so.
std::optional<TPruefung::TBefund> Unterbrochen(const QString& datei, const TFassungen& fassungen)
{
    const std::vector<TFassungen::TUnterbrochen> offen = fassungen.Unterbrochene(datei);
    if (offen.empty())
        return std::nullopt;
    const TFassungen::TUnterbrochen& unterbrochen = offen.front();
    QString text = QStringLiteral("Die Datei ist vielleicht unvollständig: Faunadrom wurde "
                                  "beendet, während es sie speicherte.");
    text += unterbrochen.fassung.isEmpty()
                ? QStringLiteral(" Die Fassung vor diesem Speichern ist nicht mehr aufbewahrt.")
                : QStringLiteral(" Was sie vorher enthielt, ist aufbewahrt als „%1“.")
                      .arg(unterbrochen.fassung);
    return TPruefung::TBefund{TPruefung::TBefund::TArt::Unterbrochen, text, {}, 0};
}

} // namespace

int PruefeWissensdatei(const QString& programm, const QString& datei, const TFassungen& fassungen,
                       std::FILE* ausgabe, std::FILE* fehler)
{
    // Whether all of it was written.
    const auto schreibe = [](std::FILE* ziel, const QString& text) {
        errno = 0;
        const bool gut = std::fputs(text.toLocal8Bit().constData(), ziel) >= 0 &&
                         std::fflush(ziel) == 0 && !std::ferror(ziel);
        return gut;
    };
    const auto unlesbar = [&](const QString& grund) {
        QString text = Unlesbar(programm, datei, grund);
        // Why it may not be read: a save that was cut off. Memory that ran out already is said
        // without it.
        try {
            if (const std::optional<TPruefung::TBefund> befund = Unterbrochen(datei, fassungen))
                text += u' ' + befund->text;
        } catch (const std::bad_alloc&) {
        }
        schreibe(fehler, text + u'\n');
        return 2;
    };
    try {
        auto baum = std::make_unique<TWissensbaum>();
        baum->Laden(datei);
        if (baum->Inhalt().IstLeer())
            throw OhneWissen();
        TPruefung pruefung = Pruefe(baum.get());
        // Said first: what the tree shows may be its first part alone.
        if (std::optional<TPruefung::TBefund> befund = Unterbrochen(datei, fassungen)) {
            pruefung.befunde.insert(pruefung.befunde.begin(), std::move(*befund));
            ++pruefung.befundzahl;
        }
        if (!schreibe(ausgabe, QStringLiteral("Wissensdatei: %1\n\n").arg(Lesbar(datei)) +
                                   Bericht(pruefung))) {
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
