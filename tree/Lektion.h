#pragma once

#include "Binbaum.h"
#include "Inhalt.h"

#include <optional>

class TWissensbaum;

// What a game has learned, not yet done to the tree: the new animal and where it goes. Whoever
// keeps the knowledge teaches it to the tree as one change of its history.
struct TLektion
{
    // The leaf whose animal was guessed wrongly, which becomes the new question; or a question
    // that lacks the side its answer led to.
    TWissensbaum* knoten;
    // The side of knoten that the new animal takes: "ja" below a new question.
    TSeite seite;
    TInhalt tier;
    // The new question, which the leaf takes, with its old animal on the "nein" side; none where
    // knoten is a question that only lacks a side.
    std::optional<TInhalt> frage;
};
