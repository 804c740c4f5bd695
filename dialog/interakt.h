#pragma once

// The step gate: a game is plain straight-line code that stops at each step until the user
// clicks "Weiter", while the windows stay live. One thread; the flags need no locking.
class TInterakt
{
public:
    // What ended a wait for a step.
    enum class TSchritt { Weiter, Zurueck };

    // Clears the flags, as at start; for "Neu".
    void InteraktInit();
    // Handles the program's events until "Weiter" was clicked or the main window is closing.
    // Handles what is pending at least once, then blocks for further events instead of
    // spinning. Consumes the click; leaves the end flag as it is. A step back asked for meanwhile
    // is dropped.
    void WarteAufWeiter();
    // As WarteAufWeiter, and a step back ends the wait too; says which of the two ended it.
    // Consumes both.
    TSchritt WarteAufSchritt();
    // "Weiter" was clicked.
    void SetzeWeiter() { FWeiterGedrueckt = true; }
    // The user asks to go back a step. Dropped when "Weiter" came first: one wait takes one step,
    // as it takes one of two clicks.
    void SetzeZurueck()
    {
        if (!FWeiterGedrueckt)
            FZurueckGewuenscht = true;
    }
    // The main window is closing: every wait returns from now on.
    void SetzeEnde() { FProgrammEnde = true; }
    bool IstProgrammEnde() const { return FProgrammEnde; }

private:
    // Handles events until a flag that counts is set; zurueck says whether a step back counts.
    TSchritt Warte(bool zurueck);

    bool FWeiterGedrueckt = false;
    bool FZurueckGewuenscht = false;
    bool FProgrammEnde = false;
};
