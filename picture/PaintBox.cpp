/*
 * Keeps a picture in an image at the screen's resolution and copies it to the widget when Qt asks
 * for a repaint. Drawing calls take widget pixels: lines go through one QPainter that stays open
 * between them, texts through a TSchriftsatz scaled to the device. A canvas that no longer fits
 * the widget or its screen gives way to a blank one at the next text or line. The painter is ended
 * before the canvas is replaced, shown or copied.
 */
#include "PaintBox.h"

#include <QFontInfo>
#include <QPaintEvent>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FSatz(font())
{
    // Qt then leaves out the background, so paintEvent has to cover the whole exposed area, as
    // both its branches do.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FontChange) {
        FSatz = TSchriftsatz(font());
        FGeraeteSatz.reset();
    }
    QWidget::changeEvent(ereignis);
}

bool TPaintBox::LeinwandPasst() const
{
    // Sizes are compared in widget pixels because the canvas is rounded: 301 at a ratio of 1.5
    // gives 452 pixels, which come back as 301.33 and round to 301.
    return !FLeinwand.isNull() && FLeinwand.devicePixelRatio() == devicePixelRatioF() &&
           FLeinwand.deviceIndependentSize().toSize() == size();
}

TSchriftsatz& TPaintBox::GeraeteSatz()
{
    // The texts are set at the screen's own resolution, in the font scaled to it; where that
    // is the window's, the measuring font serves.
    const qreal verhaeltnis = devicePixelRatioF();
    if (verhaeltnis == 1)
        return FSatz;
    if (!FGeraeteSatz || FGeraeteVerhaeltnis != verhaeltnis) {
        QFont schrift = font();
        // QFontInfo gives pixels even for a font set in points, whose own pixelSize() is -1. 13
        // pixels at a ratio of 1.5 become 20.
        schrift.setPixelSize(qRound(QFontInfo(font()).pixelSize() * verhaeltnis));
        FGeraeteSatz.emplace(schrift);
        FGeraeteVerhaeltnis = verhaeltnis;
    }
    return *FGeraeteSatz;
}

QPainter& TPaintBox::Maler()
{
    // Checked first, since Refresh ends the painter together with the old canvas.
    if (!LeinwandPasst())
        Refresh();
    if (!FMaler)
        FMaler.emplace(&FLeinwand);
    return *FMaler;
}

void TPaintBox::BeendeMaler()
{
    FMaler.reset();
}

void TPaintBox::Refresh()
{
    BeendeMaler();
    // At the screen's own resolution, so that the picture is crisp on dense screens.
    const qreal verhaeltnis = devicePixelRatioF();
    FLeinwand = QImage((QSizeF(size()) * verhaeltnis).toSize(), QImage::Format_RGB32);
    FLeinwand.setDevicePixelRatio(verhaeltnis);
    FLeinwand.fill(palette().color(backgroundRole()));
    update();
}

void TPaintBox::TextOut(int x, int y, const QString& text)
{
    if (!LeinwandPasst())
        Refresh();
    const qreal verhaeltnis = FLeinwand.devicePixelRatio();
    GeraeteSatz().Setze(FLeinwand, qRound(x * verhaeltnis), qRound(y * verhaeltnis), text,
                        palette().color(foregroundRole()).rgb(),
                        palette().color(backgroundRole()).rgb());
    update();
}

int TPaintBox::TextWidth(const QString& text) const
{
    return FSatz.Breite(text);
}

int TPaintBox::TextHeight(const QString&) const
{
    return FSatz.Hoehe();
}

void TPaintBox::LineTo(int x, int y)
{
    QPainter& maler = Maler();
    maler.setPen(QPen(Qt::black, 1));
    maler.drawLine(FStift, QPoint(x, y));
    FStift = {x, y};
    update();
}

QImage TPaintBox::Bild()
{
    if (!LeinwandPasst()) {
        const qreal verhaeltnis = devicePixelRatioF();
        QImage leer((QSizeF(size()) * verhaeltnis).toSize(), QImage::Format_RGB32);
        leer.setDevicePixelRatio(verhaeltnis);
        leer.fill(palette().color(backgroundRole()));
        return leer;
    }
    BeendeMaler();
    return FLeinwand.copy();
}

void TPaintBox::paintEvent(QPaintEvent* ereignis)
{
    BeendeMaler();
    QPainter maler(this);
    if (LeinwandPasst()) {
        const qreal verhaeltnis = FLeinwand.devicePixelRatio();
        // The source counts in canvas pixels: at a ratio of 2 an exposed area at (10, 20) of 100
        // by 50 is read from (20, 40), 200 by 100.
        const QRectF quelle(QPointF(ereignis->rect().topLeft()) * verhaeltnis,
                            QSizeF(ereignis->rect().size()) * verhaeltnis);
        maler.drawImage(QRectF(ereignis->rect()), FLeinwand, quelle);
    } else
        maler.fillRect(ereignis->rect(), palette().color(backgroundRole()));
}

void TPaintBox::resizeEvent(QResizeEvent* ereignis)
{
    // A new size loses the picture: the next request draws to the new size.
    BeendeMaler();
    FLeinwand = QImage();
    QWidget::resizeEvent(ereignis);
}
