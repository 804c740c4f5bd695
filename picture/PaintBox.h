#pragma once

#include "Baumout.h"
#include "Schriftsatz.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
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

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    // One painter for all the lines of a picture, not one per line; ended before the canvas is
    // shown. Texts are set straight into the canvas.
    QPainter& Maler();
    void BeendeMaler();
    // The canvas has the widget's size at the screen's resolution.
    bool LeinwandPasst() const;
    TSchriftsatz& GeraeteSatz();

    // Measuring is part of drawing, so it changes the layout cache.
    mutable TSchriftsatz FSatz;
    std::optional<TSchriftsatz> FGeraeteSatz;
    qreal FGeraeteVerhaeltnis = 1;
    QImage FLeinwand;
    std::optional<QPainter> FMaler;
    QPoint FStift;
};
