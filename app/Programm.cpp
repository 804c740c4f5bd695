#include "Programm.h"

#include "Anwendung.h"
#include "Bearbeitung.h"
#include "Wissensbaum.h"

#include <QTimer>

TProgramm::TProgramm()
{
    QObject::connect(&F_Tiere, &TF_Tiere::BaumBildGewuenscht, &F_Ausgabe,
                     Abgesichert([this] { F_Ausgabe.ZeigeBaum(F_Tiere.Baum()); }));
    // The outline mends the knowledge of the main window, whenever no game runs.
    TBearbeitung& bearbeitung = F_Ausgabe.Bearbeitung();
    bearbeitung.NeuesWissen(&F_Tiere.Baum());
    QObject::connect(&F_Tiere, &TF_Tiere::WissenGehtFort, &bearbeitung,
                     [&bearbeitung] { bearbeitung.NeuesWissen(nullptr); });
    QObject::connect(&F_Tiere, &TF_Tiere::WissenErsetzt, &bearbeitung,
                     [this, &bearbeitung] { bearbeitung.NeuesWissen(F_Tiere.BaumOderNichts()); });
    QObject::connect(&F_Tiere, &TF_Tiere::WissenGelernt, &bearbeitung, &TBearbeitung::Gelernt);
    QObject::connect(&F_Tiere, &TF_Tiere::SpielLaeuft, &bearbeitung, &TBearbeitung::SetzeSpiel);
    QObject::connect(&bearbeitung, &TBearbeitung::Geaendert, &F_Tiere, &TF_Tiere::Bearbeitet);
}

void TProgramm::OeffneNachDemStart(const QString& datei)
{
    QTimer::singleShot(0, &F_Tiere, Abgesichert([this, datei] { F_Tiere.Oeffne(datei); }));
}
