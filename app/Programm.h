#pragma once

#include "Ablage.h"
#include "Tiere_u.h"
#include "U_ausg.h"
#include "Wissen.h"
#include "interakt.h"

// The program's step gate, its knowledge and its two windows, made and wired as at start: the
// main window first, since closing it ends the program, then "Wissenstruktur", hidden until the
// double click on "Protokoll:".
class TProgramm
{
public:
    TProgramm();

    // Once the window shows: says the files a killed save left torn, then opens datei (where
    // given) as "Öffnen..." would, its errors in the same boxes; a file that fails leaves the
    // knowledge as it was.
    void NachDemStart(const QString& datei);

    // Both flags clear from the start; the main window sets them, its game waits on them.
    TInterakt Interakt;
    // Starts as the single "Amsel"; the windows show it and change it through its operations.
    TWissen Wissen{Rettungsort(), Fassungsort()};
    TF_Tiere F_Tiere{Interakt, Wissen};
    TF_Ausgabe F_Ausgabe{Wissen};
};
