#include "Leinwand.h"

#include <QPainter>

#include <new>

#include <unordered_map>
#include <unordered_set>

namespace {

// So much is collected before it is drawn: enough that the levels of a tree which fall on each
// other are seen together, little enough to cost no memory worth mentioning.
constexpr std::size_t Sammelgrenze = std::size_t{1} << 16;

struct TLinienschluessel
{
    QPoint von, bis;
    bool operator==(const TLinienschluessel&) const = default;
};

std::size_t Mische(std::size_t a, int b)
{
    return (a ^ std::size_t(unsigned(b))) * 0x9E3779B97F4A7C15ULL;
}

struct TLinienhash
{
    std::size_t operator()(const TLinienschluessel& s) const
    {
        return Mische(Mische(Mische(Mische(0, s.von.x()), s.von.y()), s.bis.x()), s.bis.y());
    }
};

struct TOrtshash
{
    std::size_t operator()(const QPoint& p) const { return Mische(Mische(0, p.x()), p.y()); }
};

} // namespace

TLeinwand::TLeinwand(QSize groesse, qreal verhaeltnis, TSchriftsatz& mass, TSchriftsatz& satz,
                     QRgb schrift, QRgb grund)
    : FGroesse(groesse), FVerhaeltnis(verhaeltnis), FMass(mass), FSatz(satz), FSchrift(schrift),
      FGrund(grund)
{
    Refresh();
}

void TLeinwand::Refresh()
{
    FSchritte.clear();
    FBild = QImage((QSizeF(FGroesse) * FVerhaeltnis).toSize(), QImage::Format_RGB32);
    // Qt gives a null image where memory runs out; a picture drawn on it would be none.
    if (FBild.isNull() && !FGroesse.isEmpty())
        throw std::bad_alloc();
    FBild.setDevicePixelRatio(FVerhaeltnis);
    FBild.fill(FGrund);
}

void TLeinwand::Uebernimm(QImage bild)
{
    FSchritte.clear();
    FBild = std::move(bild);
}

void TLeinwand::TextOut(int x, int y, const QString& text)
{
    // An empty text has a box of no width: it changes nothing.
    if (text.isEmpty())
        return;
    // The drawing has just measured it: the centre is known at no cost now.
    FSchritte.push_back({{x, y}, {}, text, x + FMass.Breite(text) / 2});
    if (FSchritte.size() >= Sammelgrenze)
        Fuehreaus();
}

void TLeinwand::LineTo(int x, int y)
{
    FSchritte.push_back({FStift, {x, y}, {}, 0});
    FStift = {x, y};
    if (FSchritte.size() >= Sammelgrenze)
        Fuehreaus();
}

const QImage& TLeinwand::Bild()
{
    Fuehreaus();
    return FBild;
}

void TLeinwand::Fuehreaus()
{
    if (FSchritte.empty())
        return;
    const auto geraet = [this](QPoint p) {
        return QPoint(qRound(p.x() * FVerhaeltnis), qRound(p.y() * FVerhaeltnis));
    };
    // From the last step back: a step is left out where a later one covers all it would change.
    // A text's box is opaque and what lies in it depends on the text alone; a line is solid
    // black. So a text whose glyphs and box lie inside a later text's box is lost anyway, and
    // so is a line drawn again later. Texts centred on the same place, as a deep tree's levels
    // have them, nest: the widest later one is the one to compare with.
    std::vector<bool> verdeckt(FSchritte.size());
    std::unordered_set<TLinienschluessel, TLinienhash> spaetereLinien;
    std::unordered_map<QPoint, QRect, TOrtshash> spaetereKaesten;
    for (std::size_t i = FSchritte.size(); i-- > 0;) {
        const TSchritt& schritt = FSchritte[i];
        if (schritt.text.isEmpty()) {
            verdeckt[i] = !spaetereLinien.insert({schritt.von, schritt.bis}).second;
            continue;
        }
        const QPoint ecke = geraet(schritt.von);
        const QRect tinte = FSatz.Tinte(schritt.text).translated(ecke);
        const QRect kasten(ecke, QSize(FSatz.Breite(schritt.text), FSatz.Hoehe()));
        QRect& spaeter = spaetereKaesten[QPoint(schritt.mitte, ecke.y())];
        if (spaeter.contains(tinte))
            verdeckt[i] = true;
        else if (kasten.width() > spaeter.width())
            spaeter = kasten;
    }

    // The texts go straight into the image while the painter draws the lines: it must not
    // share its pixels, or they would part under the painter's hands.
    FBild.bits();
    QPainter maler(&FBild);
    maler.setPen(QPen(Qt::black, 1));
    for (std::size_t i = 0; i < FSchritte.size(); ++i) {
        if (verdeckt[i])
            continue;
        const TSchritt& schritt = FSchritte[i];
        if (schritt.text.isEmpty())
            maler.drawLine(schritt.von, schritt.bis);
        else {
            const QPoint ecke = geraet(schritt.von);
            FSatz.Setze(FBild, ecke.x(), ecke.y(), schritt.text, FSchrift, FGrund);
        }
    }
    FSchritte.clear();
}
