#pragma once

#include "Ordner.h"

#include <QString>
#include <QStringList>

// Where Faunadrom finds and keeps knowledge besides the files the user names.

// The folder of the starter knowledge: where it is installed, or the build folder the program
// runs from; empty where there is none.
QString StartwissenOrdner();

// The two folders of the program's own in the user's data folder ($XDG_DATA_HOME/faunadrom or
// ~/.local/share/faunadrom): the knowledge kept while it is not saved, and the earlier versions
// of files that a save replaced. Where HOME is unset or names no folder of the user's (the root
// of the file system, say), there are none, and the reason says so; nothing is made then.
TEigenerOrdner Rettungsort();
TEigenerOrdner Fassungsort();
// Their paths; empty where there are none.
QString RettungsOrdner();
QString FassungsOrdner();

// The folders of knowledge that exist, for the side bar of the open dialog.
QStringList WissensOrdner();
