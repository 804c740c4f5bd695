#pragma once

#include "Inhalt.h"

#include <QString>

#include <vector>

class TWissensbaum;

// A text the user typed, as a node takes it, or why it cannot be taken: the checks of learning,
// and of every other way the user gives a node its text.
struct TEingabe
{
    TInhalt inhalt;
    QString fehler; // German, for a message box; empty when the text can be taken

    bool Gut() const { return fehler.isEmpty(); }
};

// An animal's name as it is meant: composed characters (a decomposed "ä", as some systems paste
// it, is one "ä"), no blanks at either end, at most 50 characters. Refused when it is empty,
// since an empty text marks a missing side in a file, or holds a character that a file cannot
// store: one outside Windows-1252, or a control character such as a tab or a line break.
TEingabe PruefeTier(const QString& text);
// A question, likewise; one "?" at its end goes, since the question is asked with its own.
TEingabe PruefeFrage(const QString& text);

// Whether two texts say the same as the user means them: composed, trimmed, without a final "?",
// in any case.
bool SagtDasselbe(const TInhalt& a, const TInhalt& b);
// The form in which texts are compared so: two texts say the same when their forms are equal.
QString Vergleichsform(const QString& text);
// Whether a text shows nothing: it is empty or blanks only.
bool IstLeererText(const QString& text);

// The first character of text that a knowledge file cannot store, or nothing: one outside
// Windows-1252, a control character or a separator of lines.
QString UnspeicherbaresZeichen(const QString& text);
// How such a character is named in a message: an invisible one by its name, another in quotes.
QString Zeichenname(const QString& zeichen);

// A new text for a node that is already in the tree, with the checks of learning at its place.
// weg is the way from the root to the node, the node last. An animal must not take the name of
// the other animal under its question, from which it could not be told apart; a question must
// not take the text of a question above it on its way or below it on any way, since answers
// behind the second asking could never be reached.
TEingabe PruefeNamen(const QString& text, const std::vector<const TWissensbaum*>& weg);
