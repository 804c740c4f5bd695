#include "Programm.h"

#include "Anwendung.h"
#include "Wissensbaum.h"

#include <QTimer>

TProgramm::TProgramm()
{
    QObject::connect(&F_Tiere, &TF_Tiere::BaumBildGewuenscht, &F_Ausgabe,
                     Abgesichert([this] { F_Ausgabe.ZeigeBaum(F_Tiere.Baum()); }));
}

void TProgramm::OeffneNachDemStart(const QString& datei)
{
    QTimer::singleShot(0, &F_Tiere, Abgesichert([this, datei] { F_Tiere.Oeffne(datei); }));
}
