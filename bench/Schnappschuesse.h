#pragma once

#include "Baeume.h"
#include "Schnappschuss.h"

// The snapshot the picture draws of a full tree of so many levels.
inline TSchnappschuss VollerSchnappschuss(int ebenen)
{
    return TSchnappschuss::Von(VollerBaum(ebenen).get());
}
