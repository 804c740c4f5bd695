#pragma once

#include <QStringList>

// Gives every caption of one menu without an access key the first of its letters A to Z or
// digits that no other caption of that menu uses yet ("Öffnen..." gets F). Captions that mark
// a key with "&" keep it; "-" is a separator and stays as it is.
QStringList MitZugriffstasten(const QStringList& beschriftungen);
