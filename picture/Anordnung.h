#pragma once

#include "Schnappschuss.h"

#include <functional>
#include <vector>

// A tidy picture of a tree: no two texts overlap, each question is centred over its two
// answers ("ja" left, "nein" right), and subtrees sit as close as their texts allow. Where a
// node has one answer only, the missing one holds its place, so "ja" stays left and "nein"
// right. Linear in the number of nodes (Walker's algorithm as improved by Buchheim, Jünger and
// Leipert), and without recursion, so any depth lays out.
struct TAnordnung
{
    // The centre of each node's text, by node index; x from 0 at the leftmost text's left edge.
    std::vector<double> x;
    std::vector<double> y;
    double breite = 0; // of the whole picture
    double hoehe = 0;
};

// breite gives the width of node i's text; texts on one level keep abstand between them, and
// levels are ebenenhoehe apart.
TAnordnung OrdneAn(const TSchnappschuss& baum, const std::function<double(int)>& breite,
                   double abstand, double ebenenhoehe);
// The same into anordnung, asking weiter now and then, with how much is done (0 to 1), whether
// to go on; false leaves anordnung unfinished and returns false.
bool OrdneAn(const TSchnappschuss& baum, const std::function<double(int)>& breite, double abstand,
             double ebenenhoehe, TAnordnung& anordnung, const std::function<bool(double)>& weiter);
