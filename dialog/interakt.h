#pragma once

// The step gate: a game is plain straight-line code that stops at each step until the user
// clicks "Weiter", while the windows stay live. One thread; the flags need no locking.

// Clears both flags. Runs at start and for "Neu".
void InteraktInit();
// Handles the program's events until "Weiter" was clicked or the main window is closing.
// Handles what is pending at least once, then blocks for further events instead of spinning.
// Consumes the click; leaves the end flag as it is.
void WarteAufWeiter();
// "Weiter" was clicked.
void SetzeWeiter();
// The main window is closing: every wait returns from now on.
void SetzeEnde();
bool IstProgrammEnde();
