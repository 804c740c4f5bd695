#pragma once

#include "Baumplan.h"

#include <QByteArrayView>
#include <QImage>

#include <functional>

// SVG pictures written straight out, element by element, without a painter: a picture of any
// size needs the memory of its layout and a buffer. Texts are escaped; the shared looks stand
// once in a <style> block. ausgabe takes each piece of the file and throws where it cannot be
// kept. Each function asks weiter now and then, with how much is done (0 to 1), whether to go
// on; false stops it, and it returns false.
using TSvgAusgabe = std::function<void(QByteArrayView)>;

// The tidy picture, in the plan's coordinates at 100 %.
bool SchreibeSvg(const TBaumplan& plan, const TBaumplan::TFarben& farben,
                 const TSvgAusgabe& ausgabe, const std::function<bool(double)>& weiter = {});
// An image as it is, such as the window-sized picture: a PNG image within, as large as the image's
// logical size and with all of its pixels.
bool SchreibeSvg(const QImage& bild, const TSvgAusgabe& ausgabe,
                 const std::function<bool(double)>& weiter = {});
