#pragma once

#include "Tiere_u.h"
#include "U_ausg.h"

// The program's two windows, made and wired as at start: the main window first, since closing
// it ends the program, then "Wissenstruktur", hidden until the double click on "Protokoll:".
class TProgramm
{
public:
    TProgramm();

    TF_Tiere F_Tiere;
    TF_Ausgabe F_Ausgabe;
};
