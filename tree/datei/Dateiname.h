#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names are bytes to the system and text to the program. Qt turns bytes that are no UTF-8
// into U+FFFD, and such a name then reaches no file, or another one. Here each such byte
// becomes a code unit of its own, U+DC80 to U+DCFF, which no UTF-8 text holds, and goes back to
// the same byte: every name the system allows comes and goes unchanged.

// The text of a name as the system has it.
QString NameAusBytes(QByteArrayView bytes);
// The bytes of a name, for the system.
QByteArray BytesAusName(const QString& name);
// A name for people to read: each byte that is no UTF-8 as U+FFFD.
QString Lesbar(const QString& name);
// The path with links and "." and ".." resolved, as the system finds it; empty where it does
// not exist.
QString Aufgeloest(const QString& pfad);
// The path from the root: a relative one after the working folder, as the system names it.
QString Absolut(const QString& pfad);
// The path by which the system knows a file: resolved where it exists, else made absolute. Two
// names of one file have the same.
QString Eindeutig(const QString& pfad);
