#include "Anordnung.h"
#include "Baumbild.h"
#include "Baumtext.h"
#include "Fensterschrift.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

// A random tree of short and long texts, so that a question's lines pass over an animal beside
// it.
QString Zufallsbaum(std::mt19937& zufall, int tiefe)
{
    const QString text =
        zufall() % 3 == 0 ? QStringLiteral("Ein sehr langer Name") : QStringLiteral("K");
    if (tiefe == 0 || zufall() % 3 == 0)
        return text;
    return QStringLiteral("%1(%2,%3)")
        .arg(text, Zufallsbaum(zufall, tiefe - 1), Zufallsbaum(zufall, tiefe - 1));
}

} // namespace

// A view finds every node whose text, lines or marks reach into it, wherever it stands: the
// reaches on a level overlap where a question's lines pass over an animal beside it.
TEST(Baumplan, AViewFindsEveryNodeThatReachesIntoIt)
{
    std::mt19937 zufall(7);
    const TBaumplan::TMasse masse = TBaumplan::TMasse::Von(Fensterschrift());
    int ueberlappend = 0;
    for (int runde = 0; runde < 40; ++runde) {
        const auto plan = TBaumplan::Ordne(Schnappschuss(Zufallsbaum(zufall, 6)), masse);
        ASSERT_NE(plan, nullptr);
        for (int e = 0; e < plan->Ebenen(); ++e) {
            const auto alle = plan->Ebene(e);
            for (std::size_t i = 1; i < alle.size(); ++i)
                ueberlappend += alle[i].rechts < alle[i - 1].rechts;
            for (double links = -20; links < plan->Breite(); links += 7) {
                const double rechts = links + 30;
                const auto gefunden = plan->Ebene(e, links, rechts);
                for (const TBaumplan::TEintrag& eintrag : alle) {
                    if (eintrag.rechts < links || eintrag.links > rechts)
                        continue;
                    EXPECT_TRUE(
                        std::any_of(gefunden.begin(), gefunden.end(),
                                    [&](const auto& g) { return g.knoten == eintrag.knoten; }))
                        << "round " << runde << ", level " << e << ", node " << eintrag.knoten
                        << " in [" << links << ", " << rechts << "]";
                }
            }
        }
    }
    // The trees had the overlaps this is about.
    EXPECT_GT(ueberlappend, 0);
}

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

namespace {

// Whether anything but the background shows within a rectangle of the view.
bool Tinte(TBaumbild& bild, const QRectF& ort)
{
    const QImage sicht = bild.viewport()->grab().toImage();
    const QRgb grund = bild.palette().color(QPalette::Base).rgb();
    const QRect feld = ort.toAlignedRect() & sicht.rect();
    for (int y = feld.top(); y <= feld.bottom(); ++y)
        for (int x = feld.left(); x <= feld.right(); ++x)
            if (sicht.pixel(x, y) != grund)
                return true;
    return false;
}

} // namespace

// A picture far taller than a widget may be, 400,000 levels of a chain: the view scrolls to
// its deepest text and shows it, at 100 % and at 400 %, and Home goes back to the root.
TEST(Baumbild, EveryPartOfAPictureOfAnySizeCanBeReached)
{
    constexpr int Ebenen = 400'000;
    auto kette = std::make_shared<TSchnappschuss>();
    kette->knoten.reserve(Ebenen);
    for (int e = 0; e < Ebenen; ++e)
        kette->Neu(QStringLiteral("Frage %1").arg(e), {-1, e + 1 < Ebenen ? e + 1 : -1, e, e - 1});
    TBaumbild bild;
    bild.setFont(Fensterschrift());
    bild.resize(600, 400);
    bild.show();
    bild.Zeige(std::shared_ptr<const TSchnappschuss>(kette));
    ASSERT_GT(bild.GanzeGroesse().height(), 16'777'215);
    // Where a node's text stands in the view.
    const auto imBild = [&](int knoten) {
        const QRectF text = bild.Textort(knoten).translated(TBaumbild::Rand, TBaumbild::Rand);
        return QRectF(bild.ImBlick(text.topLeft()), bild.ImBlick(text.bottomRight()));
    };
    for (const double zoom : {1.0, 4.0}) {
        SCOPED_TRACE(zoom);
        bild.SetzeZoom(zoom);
        // The chain leans to the right, its deepest text at the picture's bottom right.
        bild.horizontalScrollBar()->setValue(bild.horizontalScrollBar()->maximum());
        bild.verticalScrollBar()->setValue(bild.verticalScrollBar()->maximum());
        const QRectF tiefster = imBild(Ebenen - 1);
        EXPECT_TRUE(QRectF(bild.viewport()->rect()).contains(tiefster))
            << tiefster.y() << " in " << bild.viewport()->height();
        EXPECT_TRUE(Tinte(bild, tiefster));
        QTest::keyClick(&bild, Qt::Key_Home);
        EXPECT_TRUE(QRectF(bild.viewport()->rect()).contains(imBild(0)));
        EXPECT_TRUE(Tinte(bild, imBild(0)));
    }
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
