/*
 * Runs the long work for two kinds of picture in the background, one slot for each, so that a
 * drawing and a layout can go on side by side. Starting work replaces what its slot held. The
 * worker puts its result into a holder shared with the slot; when the work has run out, the
 * private Fertig empties the slot on the windows' thread and passes the result on by signal.
 */
#include "Bildwerkstatt.h"

#include "Baumout.h"
#include "Bildarbeit.h"
#include "Leinwand.h"
#include "PaintBox.h"
#include "Schnappschuss.h"
#include "Schriftsatz.h"

#include <QFontInfo>

#include <utility>

// The work for one picture while it runs, and where it puts what it makes.
struct TBildwerkstatt::TAuftrag
{
    std::unique_ptr<TBildarbeit> arbeit;
    std::shared_ptr<QImage> bild;
    // The outer pointer is the holder shared with the worker, the inner one the plan itself, null
    // until the layout has returned one.
    std::shared_ptr<std::shared_ptr<const TBaumplan>> plan;
};

TBildwerkstatt::TBildwerkstatt(QObject* parent)
    : QObject(parent), FKlassisch(std::make_unique<TAuftrag>()),
      FUebersichtlich(std::make_unique<TAuftrag>())
{}

TBildwerkstatt::~TBildwerkstatt() = default;

TBildwerkstatt::TAuftrag& TBildwerkstatt::Auftrag(TBild bild) const
{
    return bild == TBild::Klassisch ? *FKlassisch : *FUebersichtlich;
}

void TBildwerkstatt::Zeichne(std::shared_ptr<const TSchnappschuss> baum, const TPaintBox& flaeche)
{
    const QSize groesse = flaeche.size();
    const qreal verhaeltnis = flaeche.devicePixelRatioF();
    QFont geraeteschrift = flaeche.font();
    // The font in device pixels: 12 pixels at a ratio of 1.5 become 18. QFontInfo is asked because
    // a font set in points has no pixel size of its own.
    geraeteschrift.setPixelSize(qRound(QFontInfo(flaeche.font()).pixelSize() * verhaeltnis));
    TAuftrag& auftrag = *FKlassisch;
    // Stops earlier work of this kind and waits for its thread, so this can take until the
    // worker's next question. Its end is then no longer signalled.
    auftrag.arbeit.reset();
    auftrag.bild = std::make_shared<QImage>();
    auftrag.arbeit = std::make_unique<TBildarbeit>(
        [baum = std::move(baum), bild = auftrag.bild, groesse, verhaeltnis,
         schrift = flaeche.font(), geraeteschrift, farbe = flaeche.Schriftfarbe(),
         grund = flaeche.Grundfarbe()](const auto& weiter) {
            // The fonts are made on the worker, which uses them.
            TSchriftsatz mass(schrift);
            TSchriftsatz satz(verhaeltnis == 1 ? schrift : geraeteschrift);
            TLeinwand leinwand(groesse, verhaeltnis, mass, satz, farbe, grund);
            const auto anzahl = double(baum->knoten.size());
            // The image is handed over only when the drawing ran to its end. Progress is the share
            // of nodes drawn: 250 of 1000 give 0.25.
            if (BaumZeichnen(*baum, leinwand, [&](qint64 gezeichnet) {
                    return weiter(double(gezeichnet) / anzahl);
                }))
                *bild = leinwand.Bild();
        });
    // The thread is already running here, but its end is delivered through the event loop of the
    // windows' thread, so the signal cannot come before this connection.
    connect(auftrag.arbeit.get(), &TBildarbeit::Fertig, this, [this] { Fertig(TBild::Klassisch); });
}

void TBildwerkstatt::Ordne(std::shared_ptr<const TSchnappschuss> baum,
                           const TBaumplan::TMasse& masse)
{
    TAuftrag& auftrag = *FUebersichtlich;
    auftrag.arbeit.reset();
    auftrag.plan = std::make_shared<std::shared_ptr<const TBaumplan>>();
    auftrag.arbeit = std::make_unique<TBildarbeit>(
        [baum = std::move(baum), plan = auftrag.plan, masse](const auto& weiter) {
            *plan = TBaumplan::Ordne(baum, masse, weiter);
        });
    connect(auftrag.arbeit.get(), &TBildarbeit::Fertig, this,
            [this] { Fertig(TBild::Uebersichtlich); });
}

bool TBildwerkstatt::Arbeitet(TBild bild) const
{
    return Auftrag(bild).arbeit != nullptr;
}

double TBildwerkstatt::Anteil(TBild bild) const
{
    const TAuftrag& auftrag = Auftrag(bild);
    return auftrag.arbeit ? auftrag.arbeit->Anteil() : 0;
}

// Only asks the work to stop: the slot stays taken until Fertig has run, and Beendet still
// follows. Verwirf, in contrast, waits for the thread and signals nothing.
void TBildwerkstatt::Abbrechen(TBild bild)
{
    if (TBildarbeit* arbeit = Auftrag(bild).arbeit.get())
        arbeit->Abbrechen();
}

void TBildwerkstatt::Verwirf(TBild bild)
{
    TAuftrag& auftrag = Auftrag(bild);
    auftrag.arbeit.reset();
    auftrag.bild.reset();
    auftrag.plan.reset();
}

void TBildwerkstatt::Fertig(TBild bild)
{
    TAuftrag& auftrag = Auftrag(bild);
    const QString fehler = auftrag.arbeit->Fehler();
    // Also true after a failure, which sets the same flag; the error text tells the two apart.
    const bool abgebrochen = auftrag.arbeit->Abgebrochen();
    // It goes once its signal is done.
    auftrag.arbeit.release()->deleteLater();
    if (bild == TBild::Klassisch) {
        // Taken out of the slot before the signal, so that a receiver may start the next picture
        // at once.
        const std::shared_ptr<QImage> gezeichnet = std::exchange(auftrag.bild, nullptr);
        if (!abgebrochen)
            emit Gezeichnet(*gezeichnet);
    } else {
        const auto plan = std::exchange(auftrag.plan, nullptr);
        if (!abgebrochen && *plan)
            emit Geordnet(*plan);
    }
    emit Beendet(bild, fehler);
}
