#pragma once

#include <QByteArray>

// The name a new file gets beside its target while it is written: hidden, and named after its
// target and the program, so that one left by a killed save is recognised; short enough for the
// file system however long the target's name is.
QByteArray NeuerName(const QByteArray& ziel);
// Whether a name is one that NeuerName gives, with its six characters filled in.
bool IstNeuerName(const QByteArray& name);
