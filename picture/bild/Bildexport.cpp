/*
 * Turns a laid-out tree or a finished image into a PNG or SVG file and reports the outcome as a
 * TBildergebnis. Both entry points choose the format by suffix, turn down an oversized PNG before
 * a file is opened, and give Schreibe a callback that produces the bytes. Schreibe holds the
 * target: the encoder's bytes pass through ausgabe into it, and it is closed only once the content
 * is complete. Failures thrown on the way, of file or memory, become results there.
 */
#include "Bildexport.h"

#include "Fehler.h"
#include "Pngschreiber.h"
#include "Satzschreiber.h"
#include "Svgschreiber.h"
#include "Zielart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// A band of rows painted and encoded at a time: about 16 MB of pixels.
constexpr qint64 BandPunkte = qint64{4} << 20;

// A number without a sentence of its own appears in the text: 103 gives "Ein- oder Ausgabefehler
// 103."
QString Grund(const EInOutError& fehler)
{
    switch (fehler.Nummer()) {
    case 1:
        return QStringLiteral("Die Datei ließ sich nicht schließen.");
    case 2:
        return QStringLiteral("Den Ordner gibt es nicht.");
    case 3:
        return QStringLiteral("Der Name ist ungültig.");
    case 4:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case 5:
        return QStringLiteral("Zugriff verweigert.");
    case 101:
        return QStringLiteral("Der Datenträger ist voll.");
    default:
        return QStringLiteral("Ein- oder Ausgabefehler %1.").arg(fehler.Nummer());
    }
}

// Writes what inhalt makes into datei; inhalt says false when it was stopped.
TBildergebnis
Schreibe(const QString& datei,
         const std::function<bool(const std::function<void(QByteArrayView)>&)>& inhalt)
{
    try {
        // A device would take the picture in no file, a FIFO would keep it waiting for a
        // reader: a picture goes only into a file, as knowledge does.
        if (const TZielart art = Zielart(datei); art != TZielart::Fehlt && art != TZielart::Datei)
            return {TBildergebnis::TArt::Fehler, QString::fromUtf8(KeineDatei(art).what())};
        TSatzschreiber ziel = TSatzschreiber::ZumSchreiben(datei);
        // A stop returns before Schliesse, so an unfinished picture does not take the place of an
        // existing file.
        if (!inhalt([&ziel](QByteArrayView bytes) { ziel.Schreibe(bytes); }))
            return {TBildergebnis::TArt::Abgebrochen, {}};
        // Still within the try: an error on closing is reported as Fehler, not as Gespeichert.
        ziel.Schliesse();
        return {TBildergebnis::TArt::Gespeichert, {}};
    } catch (const EInOutError& fehler) {
        return {TBildergebnis::TArt::Fehler, Grund(fehler)};
    } catch (const std::bad_alloc&) {
        return {TBildergebnis::TArt::Fehler, KeinSpeicher()};
    }
}

TBildergebnis ZuGross(qint64 breite, qint64 hoehe)
{
    return {TBildergebnis::TArt::ZuGrossFuerPng,
            QStringLiteral("Das Bild ist mit %L1 × %L2 Bildpunkten zu groß für eine PNG-Datei. "
                           "Speichern Sie es bitte als SVG-Bild.")
                .arg(breite)
                .arg(hoehe)};
}

bool PngPasst(qint64 breite, qint64 hoehe)
{
    // The sides are tested first, so the product is at most 10^12 and cannot overflow. 50,000 ×
    // 40,000 passes with 2,000,000,000 pixels; 50,000 × 50,000 exceeds 2^31.
    return breite <= PngSeite && hoehe <= PngSeite && breite * hoehe <= PngFlaeche;
}

} // namespace

bool IstSvg(const QString& datei)
{
    // "baum.SVG" counts as SVG; any other name, even without a suffix, leads to PNG.
    return datei.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

TBildergebnis SpeichereUebersichtlich(const TBaumplan& plan, const TBaumplan::TFarben& farben,
                                      const QString& datei,
                                      const std::function<bool(double)>& weiter)
{
    if (IstSvg(datei))
        return Schreibe(
            datei, [&](const auto& ausgabe) { return SchreibeSvg(plan, farben, ausgabe, weiter); });
    const qint64 breite = qint64(std::ceil(plan.Breite()));
    const qint64 hoehe = qint64(std::ceil(plan.Hoehe()));
    if (!PngPasst(breite, hoehe))
        return ZuGross(breite, hoehe);
    return Schreibe(datei, [&](const auto& ausgabe) {
        // Painted and encoded band by band: the picture is never whole in memory.
        const int zeilen = int(std::clamp<qint64>(BandPunkte / breite, 1, hoehe));
        // One buffer serves all bands. At a width of 10,000 it has 4,194,304 / 10,000 = 419 rows;
        // a low picture fits in a single band.
        QImage band(int(breite), zeilen, QImage::Format_RGB32);
        // QImage reports failed allocation as a null image; throwing takes it to Schreibe's
        // handler.
        if (band.isNull())
            throw std::bad_alloc();
        TPngSchreiber png(int(breite), int(hoehe), ausgabe);
        for (qint64 oben = 0; oben < hoehe; oben += zeilen) {
            const double anteil = double(oben) / double(hoehe);
            if (weiter && !weiter(anteil))
                return false;
            // Wipes the previous band, which Male would otherwise paint over.
            band.fill(farben.grund);
            QPainter maler(&band);
            // The second band of 419 rows shows the picture from y = 419, drawn at row 0. Within a
            // band the share done stays the same; weiter is asked there only so that it can stop.
            const bool gemalt = plan.Male(
                maler, QRectF(0, double(oben), double(breite), zeilen), farben,
                [&](qint64) { return !weiter || weiter(anteil); }, QPointF(0, double(oben)));
            // Painting must be finished before png reads the pixels.
            maler.end();
            if (!gemalt)
                return false;
            // The last band may be shorter: of 1000 rows in bands of 419, it passes on 162.
            png.Zeilen(band, 0, int(std::min<qint64>(zeilen, hoehe - oben)));
        }
        png.Ende();
        return true;
    });
}

TBildergebnis SpeichereBild(const QImage& bild, const QString& datei,
                            const std::function<bool(double)>& weiter)
{
    if (IstSvg(datei))
        return Schreibe(datei,
                        [&](const auto& ausgabe) { return SchreibeSvg(bild, ausgabe, weiter); });
    if (!PngPasst(bild.width(), bild.height()))
        return ZuGross(bild.width(), bild.height());
    return Schreibe(datei, [&](const auto& ausgabe) {
        const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
        if (rgb.isNull())
            throw std::bad_alloc();
        TPngSchreiber png(rgb.width(), rgb.height(), ausgabe);
        // Steps of 64 rows give weiter its chances to stop.
        for (int oben = 0; oben < rgb.height(); oben += 64) {
            if (weiter && !weiter(double(oben) / rgb.height()))
                return false;
            png.Zeilen(rgb, oben, std::min(64, rgb.height() - oben));
        }
        png.Ende();
        return true;
    });
}
