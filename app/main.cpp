#include "Anwendung.h"
#include "Programm.h"
#include "interakt.h"

int main(int argc, char** argv)
{
    TAnwendung anwendung(argc, argv);
    InteraktInit();
    TProgramm programm;
    programm.F_Tiere.show();
    return anwendung.exec();
}
