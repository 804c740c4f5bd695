#include "Programm.h"

#include "Anwendung.h"
#include "Wissensbaum.h"

TProgramm::TProgramm()
{
    QObject::connect(&F_Tiere, &TF_Tiere::BaumBildGewuenscht, &F_Ausgabe,
                     Abgesichert([this] { F_Ausgabe.ZeigeBaum(F_Tiere.Baum()); }));
}
