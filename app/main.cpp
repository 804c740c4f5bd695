#include "Anwendung.h"
#include "Tiere_u.h"
#include "interakt.h"

int main(int argc, char** argv)
{
    TAnwendung anwendung(argc, argv);
    InteraktInit();
    TF_Tiere F_Tiere;
    F_Tiere.show();
    return anwendung.exec();
}
