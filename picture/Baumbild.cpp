#include "Baumbild.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TBaumbild::TBaumbild(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TBaumbild::Zeige(std::shared_ptr<const TSchnappschuss> baum)
{
    FBaum = std::move(baum);
    const QFontMetricsF masse(font());
    FZeile = masse.height();
    FEbenenhoehe = 3 * FZeile;
    FBreiten.resize(FBaum->knoten.size());
    for (std::size_t i = 0; i < FBaum->knoten.size(); ++i)
        FBreiten[i] = masse.horizontalAdvance(FBaum->knoten[i].text);
    FAnordnung = OrdneAn(
        *FBaum, [this](int i) { return FBreiten[std::size_t(i)]; }, 2 * masse.averageCharWidth(),
        FEbenenhoehe);

    // Each node reaches as far as its text and the lines to its answers; on one level these
    // reaches follow each other from left to right, so a view finds its nodes by bisection.
    FEbenen.assign(FBaum->knoten.empty() ? 0 : std::size_t(FAnordnung.hoehe / FEbenenhoehe + 0.5),
                   {});
    for (std::size_t i = 0; i < FBaum->knoten.size(); ++i) {
        const auto& k = FBaum->knoten[i];
        double links = FAnordnung.x[i] - FBreiten[i] / 2;
        double rechts = FAnordnung.x[i] + FBreiten[i] / 2;
        for (const int kind : {k.links, k.rechts})
            if (kind >= 0) {
                links = std::min(links, FAnordnung.x[std::size_t(kind)]);
                rechts = std::max(rechts, FAnordnung.x[std::size_t(kind)]);
            }
        FEbenen[std::size_t(k.ebene)].push_back({int(i), links, rechts});
    }
    for (auto& ebene : FEbenen)
        std::sort(ebene.begin(), ebene.end(), [this](const TEintrag& a, const TEintrag& b) {
            return FAnordnung.x[std::size_t(a.knoten)] < FAnordnung.x[std::size_t(b.knoten)];
        });
    resize(sizeHint());
    update();
}

QSize TBaumbild::GanzeGroesse() const
{
    return QSize(int(std::ceil(FAnordnung.breite + 2 * Rand)),
                 int(std::ceil(FAnordnung.hoehe + 2 * Rand)));
}

void TBaumbild::SetzeZoom(double zoom)
{
    FZoom = std::clamp(zoom, 0.01, 4.0);
    resize(sizeHint());
    update();
}

QSize TBaumbild::sizeHint() const
{
    const QSize ganz = GanzeGroesse();
    return QSize(std::max(1, int(std::ceil(ganz.width() * FZoom))),
                 std::max(1, int(std::ceil(ganz.height() * FZoom))));
}

void TBaumbild::Male(QPainter& maler, const QRectF& sichtbar) const
{
    if (!FBaum || FBaum->knoten.empty())
        return;
    maler.save();
    maler.translate(Rand, Rand);
    const QRectF feld = sichtbar.translated(-Rand, -Rand);
    const QPen linie(Qt::black, 0);
    const QPen schrift(palette().color(QPalette::Text));
    // A level's lines run down to the next one: the level above the view may reach into it.
    const int erste = std::max(0, int(std::floor(feld.top() / FEbenenhoehe)) - 1);
    const int letzte = std::min(int(FEbenen.size()) - 1, int(feld.bottom() / FEbenenhoehe));
    for (int e = erste; e <= letzte; ++e) {
        const auto& ebene = FEbenen[std::size_t(e)];
        auto it = std::lower_bound(ebene.begin(), ebene.end(), feld.left(),
                                   [](const TEintrag& a, double x) { return a.rechts < x; });
        for (; it != ebene.end() && it->links <= feld.right(); ++it) {
            const std::size_t i = std::size_t(it->knoten);
            const auto& k = FBaum->knoten[i];
            const double x = FAnordnung.x[i];
            const double y = FAnordnung.y[i];
            maler.setPen(linie);
            for (const int kind : {k.links, k.rechts})
                if (kind >= 0)
                    maler.drawLine(
                        QPointF(x, y + FZeile),
                        QPointF(FAnordnung.x[std::size_t(kind)], FAnordnung.y[std::size_t(kind)]));
            maler.setPen(schrift);
            maler.drawText(QRectF(x - FBreiten[i] / 2, y, FBreiten[i], FZeile),
                           Qt::AlignCenter | Qt::TextSingleLine, k.text);
        }
    }
    maler.restore();
}

void TBaumbild::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(this);
    maler.scale(FZoom, FZoom);
    const QRectF sichtbar(QPointF(ereignis->rect().topLeft()) / FZoom,
                          QSizeF(ereignis->rect().size()) / FZoom);
    Male(maler, sichtbar);
}
