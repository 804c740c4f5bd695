#include "Anordnung.h"
#include "Baumbild.h"
#include "Baumtext.h"
#include "Fensterschrift.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const TSchnappschuss> Schnappschuss(const QString& text)
{
    const auto baum = Baue(text);
    return std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(baum.get()));
}

// A full tree of one-letter texts: answers as close together as the layout allows.
QString Voll(int ebenen)
{
    QString text = QStringLiteral("A");
    for (int i = 1; i < ebenen; ++i)
        text = QStringLiteral("F(%1,%1)").arg(text);
    return text;
}

} // namespace

// Every line to an answer carries "ja" or "nein", and no mark covers a text or another mark,
// however short the texts are.
TEST(Baumbild, EveryLineHasItsMarkAndNoMarkCoversATextOrAnother)
{
    for (const QString& text :
         {Voll(6), QStringLiteral("Ist es groß(Hat es Streifen(Tiger,Löwe),Maus)"),
          QStringLiteral("F(,G(H,))"), QStringLiteral("F(G(H(I,J),K),L(M,N(O,P)))")}) {
        SCOPED_TRACE(text.toStdString());
        TBaumbild bild;
        bild.setFont(Fensterschrift());
        bild.Zeige(Schnappschuss(text));
        const auto& knoten = bild.Schnappschuss()->knoten;
        std::vector<QRectF> orte;
        for (int i = 0; i < int(knoten.size()); ++i)
            orte.push_back(bild.Textort(i));
        int marken = 0;
        for (int i = 1; i < int(knoten.size()); ++i) {
            const QRectF marke = bild.Markenort(i);
            ++marken;
            for (const QRectF& ort : orte)
                EXPECT_FALSE(marke.intersects(ort)) << "the mark of " << i;
            for (int j = 1; j < i; ++j)
                EXPECT_FALSE(marke.intersects(bild.Markenort(j))) << i << " and " << j;
        }
        EXPECT_EQ(marken, int(knoten.size()) - 1);
    }
}

// The marks are drawn.
TEST(Baumbild, TheMarksAreDrawn)
{
    TBaumbild bild;
    bild.setFont(Fensterschrift());
    bild.Zeige(Schnappschuss(QStringLiteral("Bellt es(Hund,Amsel)")));
    QImage leinwand(bild.GanzeGroesse(), QImage::Format_RGB32);
    leinwand.fill(Qt::white);
    QPainter maler(&leinwand);
    maler.setFont(bild.font());
    bild.Male(maler, QRectF(QPointF(0, 0), bild.GanzeGroesse()));
    maler.end();
    // Half way down the "ja" line there is the grey of smoothed letters besides the line's black.
    const QPointF mitte = bild.Markenort(1).center() + QPointF(TBaumbild::Rand, TBaumbild::Rand);
    bool tinte = false;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const QRgb p = leinwand.pixel((mitte + QPointF(dx, dy)).toPoint());
            tinte |= p != qRgb(255, 255, 255) && p != qRgb(0, 0, 0);
        }
    EXPECT_TRUE(tinte);
}

// A marked way: its lines strong in the colour of a selection, the node asked filled with it;
// the rest as before. A new snapshot has no way.
TEST(Baumbild, TheWayIsMarkedInTheColourOfASelection)
{
    TBaumbild bild;
    bild.setFont(Fensterschrift());
    bild.Zeige(Schnappschuss(QStringLiteral("Bellt es(Hund,Miaut es(Katze,Amsel))")));
    const QColor farbe = bild.palette().color(QPalette::Highlight);
    const auto male = [&] {
        QImage leinwand(bild.GanzeGroesse(), QImage::Format_RGB32);
        leinwand.fill(Qt::white);
        QPainter maler(&leinwand);
        maler.setFont(bild.font());
        bild.Male(maler, QRectF(QPointF(0, 0), bild.GanzeGroesse()));
        return leinwand;
    };
    // Pixels of the colour near a point of the picture.
    const auto farbig = [&](const QImage& leinwand, QPointF ort) {
        int anzahl = 0;
        ort += QPointF(TBaumbild::Rand, TBaumbild::Rand);
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy)
                anzahl += leinwand.pixelColor((ort + QPointF(dx, dy)).toPoint()) == farbe;
        return anzahl;
    };
    // Half way between a question's bottom and an answer's top, beside the mark.
    const auto linie = [&](int eltern, int kind) {
        const QRectF oben = bild.Textort(eltern), unten = bild.Textort(kind);
        return (QPointF(oben.center().x(), oben.bottom()) * 3 +
                QPointF(unten.center().x(), unten.top())) /
               4;
    };
    const QImage ohne = male();
    bild.SetzeWeg({0, 2});
    const QImage mit = male();
    EXPECT_EQ(farbig(ohne, linie(0, 2)), 0);
    EXPECT_GT(farbig(mit, linie(0, 2)), 6);
    EXPECT_EQ(farbig(mit, linie(0, 1)), 0);
    EXPECT_GT(farbig(mit, bild.Textort(2).center()), 20) << "the node asked is filled";
    EXPECT_EQ(farbig(mit, bild.Textort(1).center()), 0);
    bild.Zeige(bild.Schnappschuss());
    EXPECT_TRUE(bild.Weg().empty());
}
