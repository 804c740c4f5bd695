#include "interakt.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
bool WeiterGedrueckt = false;
bool ProgrammEnde = false;
} // namespace

void InteraktInit()
{
    WeiterGedrueckt = false;
    ProgrammEnde = false;
}

void WarteAufWeiter()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!WeiterGedrueckt && !ProgrammEnde)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    WeiterGedrueckt = false;
}

void SetzeWeiter()
{
    WeiterGedrueckt = true;
}

void SetzeEnde()
{
    ProgrammEnde = true;
}

bool IstProgrammEnde()
{
    return ProgrammEnde;
}
