/*
 * Joins the main window's request for the tree picture to the output window, and puts off opening
 * the start file.
 */
#include "Programm.h"

#include "Anwendung.h"

#include <QTimer>

TProgramm::TProgramm()
{
    QObject::connect(&F_Tiere, &TF_Tiere::BaumBildGewuenscht, &F_Ausgabe, Abgesichert([this] {
        if (Wissen.Wurzel())
            F_Ausgabe.ZeigeBaum(Wissen.Baum());
    }));
}

void TProgramm::NachDemStart(const QString& datei)
{
    // A zero timer fires only once the event loop runs.
    QTimer::singleShot(0, &F_Tiere, Abgesichert([this, datei] { F_Tiere.NachDemStart(datei); }));
}
