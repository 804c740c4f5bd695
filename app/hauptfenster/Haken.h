#pragma once

#include <QIcon>

// The green check mark of "Weiter", 18 x 18 pixels, grey while the button is disabled.
QIcon HakenSymbol();
