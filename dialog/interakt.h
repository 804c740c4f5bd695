#pragma once

// The step gate: a game is plain straight-line code that stops at each step until the user
// clicks "Weiter", while the windows stay live. One thread; the flags need no locking.
class TInterakt
{
public:
    // Clears both flags, as at start; for "Neu".
    void InteraktInit();
    // Handles the program's events until "Weiter" was clicked or the main window is closing.
    // Handles what is pending at least once, then blocks for further events instead of
    // spinning. Consumes the click; leaves the end flag as it is.
    void WarteAufWeiter();
    // "Weiter" was clicked.
    void SetzeWeiter() { FWeiterGedrueckt = true; }
    // The main window is closing: every wait returns from now on.
    void SetzeEnde() { FProgrammEnde = true; }
    bool IstProgrammEnde() const { return FProgrammEnde; }

private:
    bool FWeiterGedrueckt = false;
    bool FProgrammEnde = false;
};
