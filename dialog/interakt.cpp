#include "interakt.h"

#include <QCoreApplication>
#include <QEventLoop>

void TInterakt::InteraktInit()
{
    FWeiterGedrueckt = false;
    FProgrammEnde = false;
}

void TInterakt::WarteAufWeiter()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!FWeiterGedrueckt && !FProgrammEnde)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    FWeiterGedrueckt = false;
}
