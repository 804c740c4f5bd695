#include "Anwendung.h"
#include "Tiere_u.h"
#include "U_ausg.h"
#include "Wissensbaum.h"
#include "interakt.h"

int main(int argc, char** argv)
{
    TAnwendung anwendung(argc, argv);
    InteraktInit();
    // The main window first: it is the one whose closing ends the program.
    TF_Tiere F_Tiere;
    F_Tiere.show();
    TF_Ausgabe F_Ausgabe;
    QObject::connect(&F_Tiere, &TF_Tiere::BaumBildGewuenscht, &F_Ausgabe,
                     Abgesichert([&] { F_Ausgabe.ZeigeBaum(F_Tiere.Baum()); }));
    return anwendung.exec();
}
