#pragma once

#include <QString>

#include <functional>

class TBinBaum;
struct TSchnappschuss;

// A surface to draw on, in pixels with the origin at the top left.
class TZeichenflaeche
{
public:
    virtual ~TZeichenflaeche() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Erases the surface to its background colour at once.
    virtual void Refresh() = 0;
    // The text with its top left corner at (x, y), on an opaque box of the background colour.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    virtual int TextWidth(const QString& text) const = 0;
    virtual int TextHeight(const QString& text) const = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A solid black line, one pixel wide, from the pen to (x, y), which becomes the pen.
    virtual void LineTo(int x, int y) = 0;
};

// Basis to the power of Exponent by repeated multiplication; 1 for an exponent of 0 or less.
// A result beyond the range of int is held at its bound.
int Potenz(int Basis, int Exponent);
// The number of levels of a tree; 0 for none.
int Tiefe(const TBinBaum* Baum);
// Draws any binary tree top-down: levels spread evenly over the height, each node centred, the
// horizontal spread halving from level to level.
void BaumZeichnen(const TBinBaum* Baum, TZeichenflaeche& PB);
// The same drawing of a tree's snapshot, for a picture drawn away from the tree itself. Asks
// weiter, with the number of nodes drawn, every so many nodes whether to go on; false stops it
// part way, and it returns false.
bool BaumZeichnen(const TSchnappschuss& Baum, TZeichenflaeche& PB,
                  const std::function<bool(qint64)>& weiter = {});
