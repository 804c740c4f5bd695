#include "PaintBox.h"

#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FSatz(font())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::FontChange) {
        FLeinwand.reset();
        FSatz = TSchriftsatz(font());
        FGeraeteSatz.reset();
    }
    QWidget::changeEvent(ereignis);
}

QRgb TPaintBox::Schriftfarbe() const
{
    return palette().color(foregroundRole()).rgb();
}

QRgb TPaintBox::Grundfarbe() const
{
    return palette().color(backgroundRole()).rgb();
}

bool TPaintBox::LeinwandPasst() const
{
    return FLeinwand && FLeinwand->Verhaeltnis() == devicePixelRatioF() &&
           FLeinwand->Groesse() == size();
}

TSchriftsatz& TPaintBox::GeraeteSatz(qreal verhaeltnis)
{
    // The texts are set at the screen's own resolution, in the font scaled to it; where that
    // is the window's, the measuring font serves.
    if (verhaeltnis == 1)
        return FSatz;
    if (!FGeraeteSatz || FGeraeteVerhaeltnis != verhaeltnis) {
        QFont schrift = font();
        schrift.setPixelSize(qRound(QFontInfo(font()).pixelSize() * verhaeltnis));
        FGeraeteSatz.emplace(schrift);
        FGeraeteVerhaeltnis = verhaeltnis;
    }
    return *FGeraeteSatz;
}

TLeinwand& TPaintBox::Leinwand()
{
    // The screen's resolution is asked for when a drawing begins, with Refresh, and not at each
    // text and line: asking costs more than setting a short text.
    if (!FLeinwand || FLeinwand->Groesse() != size())
        Refresh();
    return *FLeinwand;
}

void TPaintBox::Refresh()
{
    // At the screen's own resolution, so that the picture is crisp on dense screens.
    const qreal verhaeltnis = devicePixelRatioF();
    FLeinwand.emplace(size(), verhaeltnis, FSatz, GeraeteSatz(verhaeltnis), Schriftfarbe(),
                      Grundfarbe());
    update();
}

void TPaintBox::MaleNeu()
{
    if (FNeuMalen)
        return;
    FNeuMalen = true;
    update();
}

void TPaintBox::TextOut(int x, int y, const QString& text)
{
    Leinwand().TextOut(x, y, text);
    MaleNeu();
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
    TLeinwand& leinwand = Leinwand();
    leinwand.MoveTo(FStift.x(), FStift.y());
    leinwand.LineTo(x, y);
    FStift = {x, y};
    MaleNeu();
}

QImage TPaintBox::Bild()
{
    if (!LeinwandPasst()) {
        const qreal verhaeltnis = devicePixelRatioF();
        QImage leer((QSizeF(size()) * verhaeltnis).toSize(), QImage::Format_RGB32);
        leer.setDevicePixelRatio(verhaeltnis);
        leer.fill(Grundfarbe());
        return leer;
    }
    return FLeinwand->Bild().copy();
}

bool TPaintBox::ZeigeBild(const QImage& bild)
{
    const qreal verhaeltnis = devicePixelRatioF();
    if (bild.devicePixelRatio() != verhaeltnis ||
        bild.size() != (QSizeF(size()) * verhaeltnis).toSize())
        return false;
    FLeinwand.emplace(size(), verhaeltnis, FSatz, GeraeteSatz(verhaeltnis), Schriftfarbe(),
                      Grundfarbe());
    FLeinwand->Uebernimm(bild);
    update();
    return true;
}

void TPaintBox::paintEvent(QPaintEvent* ereignis)
{
    FNeuMalen = false;
    QPainter maler(this);
    if (LeinwandPasst()) {
        const QImage& bild = FLeinwand->Bild();
        const qreal verhaeltnis = bild.devicePixelRatio();
        const QRectF quelle(QPointF(ereignis->rect().topLeft()) * verhaeltnis,
                            QSizeF(ereignis->rect().size()) * verhaeltnis);
        maler.drawImage(QRectF(ereignis->rect()), bild, quelle);
    } else
        maler.fillRect(ereignis->rect(), palette().color(backgroundRole()));
}

void TPaintBox::resizeEvent(QResizeEvent* ereignis)
{
    // A new size loses the picture: the next request draws to the new size.
    FLeinwand.reset();
    QWidget::resizeEvent(ereignis);
}
