#include "PaintBox.h"

#include <QPaintEvent>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FSatz(font())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FontChange)
        FSatz = TSchriftsatz(font());
    QWidget::changeEvent(ereignis);
}

QPainter& TPaintBox::Maler()
{
    if (FLeinwand.size() != size())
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
    FLeinwand = QImage(size(), QImage::Format_RGB32);
    FLeinwand.fill(palette().color(backgroundRole()));
    update();
}

void TPaintBox::TextOut(int x, int y, const QString& text)
{
    if (FLeinwand.size() != size())
        Refresh();
    FSatz.Setze(FLeinwand, x, y, text, palette().color(foregroundRole()).rgb(),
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
    if (FLeinwand.size() != size()) {
        QImage leer(size(), QImage::Format_RGB32);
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
    if (FLeinwand.size() == size())
        maler.drawImage(ereignis->rect(), FLeinwand, ereignis->rect());
    else
        maler.fillRect(ereignis->rect(), palette().color(backgroundRole()));
}

void TPaintBox::resizeEvent(QResizeEvent* ereignis)
{
    // A new size loses the picture: the next request draws to the new size.
    BeendeMaler();
    FLeinwand = QImage();
    QWidget::resizeEvent(ereignis);
}
