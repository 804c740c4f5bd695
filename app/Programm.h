#pragma once

#include "Tiere_u.h"
#include "U_ausg.h"

// The program's two windows, made and wired as at start: the main window first, since closing
// it ends the program, then "Wissenstruktur", hidden until the double click on "Protokoll:".
class TProgramm
{
public:
    TProgramm();

    // Opens a knowledge file once the window shows, as "Öffnen..." would: its errors in the
    // same boxes, and a file that fails leaves the tree as it was.
    void OeffneNachDemStart(const QString& datei);

    TF_Tiere F_Tiere;
    TF_Ausgabe F_Ausgabe;
};
