#include "PaintBox.h"

#include <QPaintEvent>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FSchrift(QRawFont::fromFont(font()))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FontChange) {
        FSchrift = QRawFont::fromFont(font());
        FLetzter = {};
    }
    QWidget::changeEvent(ereignis);
}

const TPaintBox::TSatzbild& TPaintBox::Setze(const QString& text) const
{
    if (FLetzter.text == text && !FLetzter.glyphen.isEmpty())
        return FLetzter;
    const QList<quint32> indizes = FSchrift.glyphIndexesForString(text);
    const QList<QPointF> vorschuebe = FSchrift.advancesForGlyphIndexes(indizes);
    QList<QPointF> orte;
    orte.reserve(indizes.size());
    qreal x = 0;
    for (const QPointF& vorschub : vorschuebe) {
        orte.append(QPointF(qRound(x), 0));
        x += vorschub.x();
    }
    FLetzter.text = text;
    FLetzter.glyphen = QGlyphRun();
    FLetzter.glyphen.setRawFont(FSchrift);
    FLetzter.glyphen.setGlyphIndexes(indizes);
    FLetzter.glyphen.setPositions(orte);
    FLetzter.breite = qRound(x);
    return FLetzter;
}

QPainter& TPaintBox::Maler()
{
    if (FLeinwand.size() != size())
        Refresh();
    if (!FMaler) {
        FMaler.emplace(&FLeinwand);
        FMaler->setFont(font());
    }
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
    QPainter& maler = Maler();
    const TSatzbild& satz = Setze(text);
    maler.fillRect(x, y, satz.breite, fontMetrics().height(), palette().color(backgroundRole()));
    maler.setPen(palette().color(foregroundRole()));
    maler.drawGlyphRun(QPointF(x, y + fontMetrics().ascent()), satz.glyphen);
    update();
}

int TPaintBox::TextWidth(const QString& text) const
{
    return Setze(text).breite;
}

int TPaintBox::TextHeight(const QString&) const
{
    return fontMetrics().height();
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
