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
