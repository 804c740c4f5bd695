#pragma once

#include "Fehler.h"

#include <functional>

// The number of the input/output error a step raises, or 0 when it works. As the exit code of a
// child (see ImKind) only its lowest byte arrives; the program's own numbers all fit.
inline int Fehlernummer(const std::function<void()>& schritt)
{
    try {
        schritt();
        return 0;
    } catch (const EInOutError& fehler) {
        return fehler.Nummer();
    }
}
