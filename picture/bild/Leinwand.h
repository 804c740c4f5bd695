#pragma once

#include "Baumout.h"
#include "Schriftsatz.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

// A drawing surface on an image of its own, with no window: the canvas of the paint box, and
// what a picture is drawn on in a worker or for a file. The drawing is collected and carried
// out when the image is asked for, or when much is waiting. Whatever a later text's opaque box
// or the same line drawn again covers completely is then left out: on a tree whose deep levels
// fall on each other only what shows costs time, and the image is the same to the pixel.
//
// Texts are measured with mass and set with satz, the same font at the image's resolution; both
// must outlive the surface. Works on any thread that owns its fonts.
class TLeinwand : public TZeichenflaeche
{
public:
    // groesse in logical pixels, each verhaeltnis pixels of the image wide.
    TLeinwand(QSize groesse, qreal verhaeltnis, TSchriftsatz& mass, TSchriftsatz& satz,
              QRgb schrift, QRgb grund);
    // Takes over a finished image, drawn elsewhere at the same size.
    void Uebernimm(QImage bild);

    int Width() const override { return FGroesse.width(); }
    int Height() const override { return FGroesse.height(); }
    void Refresh() override;
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) const override { return FMass.Breite(text); }
    int TextHeight(const QString&) const override { return FMass.Hoehe(); }
    void MoveTo(int x, int y) override { FStift = {x, y}; }
    void LineTo(int x, int y) override;

    QSize Groesse() const { return FGroesse; }
    qreal Verhaeltnis() const { return FVerhaeltnis; }
    // Everything drawn so far, at the image's resolution.
    const QImage& Bild();

private:
    struct TSchritt
    {
        QPoint von, bis; // a line; for a text, von is its top left corner
        QString text;    // empty for a line: an empty text is never kept
        int mitte = 0;   // of a text, where it was centred
    };
    void Fuehreaus();

    QSize FGroesse;
    qreal FVerhaeltnis;
    TSchriftsatz& FMass;
    TSchriftsatz& FSatz;
    QRgb FSchrift, FGrund;
    QImage FBild;
    QPoint FStift;
    std::vector<TSchritt> FSchritte;
};
