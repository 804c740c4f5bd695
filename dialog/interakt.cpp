/*
 * Both waits share one loop that runs Qt's events, whose handlers may set the flags that end it,
 * all on one thread.
 */
#include "interakt.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <utility>

void TInterakt::InteraktInit()
{
    FWeiterGedrueckt = false;
    FZurueckGewuenscht = false;
    FProgrammEnde = false;
}

void TInterakt::WarteAufWeiter()
{
    Warte(false);
}

TInterakt::TSchritt TInterakt::WarteAufSchritt()
{
    return Warte(true);
}

TInterakt::TSchritt TInterakt::Warte(bool zurueck)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!FWeiterGedrueckt && !FProgrammEnde && !(zurueck && FZurueckGewuenscht))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    FWeiterGedrueckt = false;
    const bool zurueckGewuenscht = std::exchange(FZurueckGewuenscht, false);
    // Closing without a step back pending also gives Weiter, so a caller must ask IstProgrammEnde.
    return zurueck && zurueckGewuenscht ? TSchritt::Zurueck : TSchritt::Weiter;
}
