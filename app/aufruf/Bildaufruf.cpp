/*
 * Writes the picture of one knowledge file and turns the outcome into an exit code. The tree is
 * loaded, then copied into a snapshot, and both views work from that snapshot: one lays out a plan
 * and saves it, the other draws on a canvas of fixed size and saves its image. Both leave their
 * outcome in the same result value, which the switch at the end translates.
 */
#include "Bildaufruf.h"

#include "Aufruf.h"
#include "Baumout.h"
#include "Baumplan.h"
#include "Bildexport.h"
#include "Dateiname.h"
#include "Fehler.h"
#include "Fensterschrift.h"
#include "Leinwand.h"
#include "Schnappschuss.h"
#include "Wissensbaum.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

#include <new>

namespace {

// The surface that "Klassisch zeichnen" draws on, in the window "Wissenstruktur" at its first
// size.
constexpr QSize KlassischeGroesse(767, 402);

} // namespace

int BildAufruf(const QString& wissensdatei, const QString& bild, TAnsicht ansicht,
               QTextStream& fehler)
{
    const QString programm = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Returns the exit code as well, so that a failure is reported and ended in one statement.
    const auto scheitert = [&](const QString& datei, const QString& grund) {
        fehler << programm << ": " << Lesbar(datei) << ": " << MitPunkt(grund) << '\n';
        fehler.flush();
        return 1;
    };
    const QPalette farben = QGuiApplication::palette();
    TBildergebnis ergebnis{};
    try {
        // As Öffnen... reads it: a file that begins with an empty record holds no knowledge.
        TWissensbaum baum;
        // Errors in here concern the knowledge file, those further out the picture. Memory that
        // runs out while loading is not caught here and is reported with the picture's name.
        try {
            baum.Laden(wissensdatei);
            if (baum.Inhalt().IstLeer())
                throw OhneWissen();
        } catch (const EInOutError& lesefehler) {
            fehler << Unlesbar(programm, wissensdatei, QString::fromUtf8(lesefehler.what()))
                   << '\n';
            fehler.flush();
            return 1;
        }
        const auto schnappschuss =
            std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(&baum));
        if (ansicht == TAnsicht::Uebersichtlich) {
            const auto plan =
                TBaumplan::Ordne(schnappschuss, TBaumplan::TMasse::Von(Fensterschrift()));
            ergebnis = SpeichereUebersichtlich(
                *plan, {farben.color(QPalette::Base), farben.color(QPalette::Text)}, bild);
        } else {
            TSchriftsatz satz(Fensterschrift());
            // At a ratio of 1 measuring and drawing need the same font size, so one font set
            // serves for both.
            TLeinwand leinwand(KlassischeGroesse, 1, satz, satz,
                               farben.color(QPalette::WindowText).rgb(),
                               farben.color(QPalette::Base).rgb());
            BaumZeichnen(*schnappschuss, leinwand);
            ergebnis = SpeichereBild(leinwand.Bild(), bild);
        }
    } catch (const std::bad_alloc&) {
        return scheitert(bild, KeinSpeicher());
    }
    switch (ergebnis.art) {
    case TBildergebnis::TArt::Gespeichert:
        return 0;
    case TBildergebnis::TArt::ZuGrossFuerPng:
        return scheitert(bild, ergebnis.grund);
    // A stopped save counts as a failure, so that 0 stands for a saved picture alone.
    case TBildergebnis::TArt::Abgebrochen:
    case TBildergebnis::TArt::Fehler:
        break;
    }
    return scheitert(
        bild, QStringLiteral("Das Bild konnte nicht gespeichert werden: %1").arg(ergebnis.grund));
}
