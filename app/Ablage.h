#pragma once

#include <QString>
#include <QStringList>

// Where Faunadrom finds and keeps knowledge besides the files the user names.

// The folder of the starter knowledge: where it is installed, or the build folder the program
// runs from; empty where there is none.
QString StartwissenOrdner();

// The user's data folder, and in it the knowledge kept while it is not saved, and the earlier
// versions of files that a save replaced.
QString Datenordner();
QString RettungsOrdner();
QString FassungsOrdner();

// The folders of knowledge that exist, for the side bar of the open dialog.
QStringList WissensOrdner();
