#pragma once

#include "Baumplan.h"

#include <QImage>
#include <QString>

#include <functional>

// Writing a picture to a file, PNG or SVG by the name's suffix: the one way in which both
// "Bild speichern unter..." and the command line write pictures. The file is written beside its
// place and put there only when it is complete, keeping what an existing file had besides its
// contents: cancelled or failed, an existing file stays as it was. Only a regular file, or a name
// not there yet, takes a picture: a device or a FIFO is refused. The memory needed is the
// layout's and a few rows of pixels, whatever the picture's size.
struct TBildergebnis
{
    enum class TArt { Gespeichert, Abgebrochen, ZuGrossFuerPng, Fehler };
    TArt art;
    // Why, where it failed or was too large: a German sentence for the user.
    QString grund;
};

// The greatest PNG image written: so many pixels on either side, which common readers still
// open, and in all.
inline constexpr qint64 PngSeite = 1'000'000;
inline constexpr qint64 PngFlaeche = qint64{1} << 31;

bool IstSvg(const QString& datei);

// The tidy picture of plan, in farben. Asks weiter now and then, with how much is done (0 to
// 1), whether to go on.
TBildergebnis SpeichereUebersichtlich(const TBaumplan& plan, const TBaumplan::TFarben& farben,
                                      const QString& datei,
                                      const std::function<bool(double)>& weiter = {});
// An image as it is: the window-sized picture as it was drawn.
TBildergebnis SpeichereBild(const QImage& bild, const QString& datei,
                            const std::function<bool(double)>& weiter = {});
