#pragma once

#include "Baumout.h"
#include "Leinwand.h"
#include "Schriftsatz.h"

#include <QImage>
#include <QWidget>

#include <optional>

// A paint box: a widget that keeps what was drawn on it on a canvas of its own size, so that
// the picture survives being covered or minimised. It is lost when the size changes.
class TPaintBox : public QWidget, public TZeichenflaeche
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void Refresh() override;
    void TextOut(int x, int y, const QString& text) override;
    int TextWidth(const QString& text) const override;
    int TextHeight(const QString& text) const override;
    void MoveTo(int x, int y) override { FStift = {x, y}; }
    void LineTo(int x, int y) override;

    // What the surface shows now.
    QImage Bild();
    // Shows a picture drawn elsewhere for the surface's present size and resolution, as if it
    // had been drawn here; false, and nothing shown, where the surface has changed meanwhile.
    bool ZeigeBild(const QImage& bild);
    // The colours a picture on it is drawn in.
    QRgb Schriftfarbe() const;
    QRgb Grundfarbe() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    // The canvas, made for the widget's size at the screen's resolution when a drawing begins.
    TLeinwand& Leinwand();
    // The canvas has the widget's size at the screen's resolution.
    bool LeinwandPasst() const;
    TSchriftsatz& GeraeteSatz(qreal verhaeltnis);
    void MaleNeu();

    // Measuring is part of drawing, so it changes the layout cache.
    mutable TSchriftsatz FSatz;
    std::optional<TSchriftsatz> FGeraeteSatz;
    qreal FGeraeteVerhaeltnis = 1;
    std::optional<TLeinwand> FLeinwand;
    QPoint FStift;
    // A repaint is asked for once per drawing, not for each of its texts and lines.
    bool FNeuMalen = false;
};
