#include "Fensterschrift.h"
#include "Verteilungsbild.h"

#include <QAccessible>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTest>
#include <QTextItem>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A surface of a widget's size that keeps what is painted on it: each text with the room it
// takes, and how many shapes.
class TMitschrift : public QPaintDevice
{
public:
    struct TText
    {
        QString text;
        QRectF raum;
    };

    explicit TMitschrift(const QWidget& vorbild) : FVorbild(vorbild) {}
    QPaintEngine* paintEngine() const override { return &FMaschine; }

    const std::vector<TText>& Texte() const { return FMaschine.texte; }
    int Formen() const { return FMaschine.formen; }

protected:
    int metric(PaintDeviceMetric was) const override
    {
        switch (was) {
        case PdmWidth:
            return FVorbild.width();
        case PdmHeight:
            return FVorbild.height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return FVorbild.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return FVorbild.logicalDpiY();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(was);
        }
    }

private:
    class TMaschine : public QPaintEngine
    {
    public:
        TMaschine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++formen; }
        void drawRects(const QRectF*, int anzahl) override { formen += anzahl; }
        void drawRects(const QRect*, int anzahl) override { formen += anzahl; }
        void drawLines(const QLineF*, int anzahl) override { formen += anzahl; }
        void drawLines(const QLine*, int anzahl) override { formen += anzahl; }
        void drawPath(const QPainterPath&) override { ++formen; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++formen; }
        void drawTextItem(const QPointF& ort, const QTextItem& text) override
        {
            texte.push_back({text.text(), QRectF(ort.x(), ort.y() - text.ascent(), text.width(),
                                                 text.ascent() + text.descent())});
        }
        Type type() const override { return User; }

        std::vector<TText> texte;
        int formen = 0;
    };

    const QWidget& FVorbild;
    mutable TMaschine FMaschine;
};

class Verteilungsbild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bild.setFont(Fensterschrift());
        bild.resize(600, 220);
        bild.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&bild));
    }
    // The chart's view painted as it is now.
    std::unique_ptr<TMitschrift> Male()
    {
        auto mitschrift = std::make_unique<TMitschrift>(*bild.viewport());
        bild.viewport()->render(mitschrift.get());
        return mitschrift;
    }
    QString Beschreibung()
    {
        return QAccessible::queryAccessibleInterface(&bild)->text(QAccessible::Description);
    }
    // The bars that the view shows whole, of a chart that begins at ab questions.
    std::vector<int> ImBild(int ab)
    {
        std::vector<int> fragen;
        for (int k = ab + bild.horizontalScrollBar()->value();
             !bild.Nummer(k).isEmpty() && bild.viewport()->rect().contains(bild.Nummer(k)); ++k)
            fragen.push_back(k);
        return fragen;
    }

    TVerteilungsbild bild;
};

// 500,000 bars of one to six digits: wherever the chart is scrolled to, each count and each
// number of questions in view is drawn whole in its own room, and no other.
TEST_F(Verteilungsbild, EveryNumberShowsWhole)
{
    std::vector<int> verteilung(500'001);
    for (std::size_t k = 1; k < verteilung.size(); ++k)
        verteilung[k] = int(k % 10);
    verteilung[250'000] = 475'712;
    verteilung[499'999] = 9;
    bild.Zeige(verteilung, 1);
    for (const int ziel : {1, 250'000, 500'000}) {
        SCOPED_TRACE(ziel);
        bild.horizontalScrollBar()->setValue(ziel - 3);
        const std::vector<int> sichtbar = ImBild(1);
        ASSERT_GE(sichtbar.size(), 5u);
        EXPECT_NE(std::find(sichtbar.begin(), sichtbar.end(), ziel), sichtbar.end());
        const auto mitschrift = Male();
        for (const int k : sichtbar) {
            const QString zahl = QString::number(verteilung[std::size_t(k)]);
            const QString nummer = QString::number(k);
            for (const auto& [text, raum] : {std::pair{zahl, QRectF(bild.Zahl(k))},
                                             std::pair{nummer, QRectF(bild.Nummer(k))}}) {
                int gezeichnet = 0;
                for (const TMitschrift::TText& t : mitschrift->Texte())
                    if (raum.contains(t.raum.center())) {
                        ++gezeichnet;
                        EXPECT_EQ(t.text, text);
                        EXPECT_GE(t.raum.left(), raum.left()) << text.toStdString();
                        EXPECT_LE(t.raum.right(), raum.right()) << text.toStdString();
                    }
                EXPECT_EQ(gezeichnet, 1) << text.toStdString() << " over " << k;
            }
        }
    }
}

// Painting draws the bars in view and their numbers, whatever the number of bars; their scale is
// the highest bar of all, wherever it is.
TEST_F(Verteilungsbild, PaintsOnlyTheBarsInView)
{
    std::vector<int> verteilung(500'001, 1);
    verteilung[400'000] = 10;
    bild.Zeige(verteilung, 1);
    for (const int wert : {0, 200'000}) {
        bild.horizontalScrollBar()->setValue(wert);
        const std::size_t sichtbar = ImBild(1).size();
        ASSERT_GE(sichtbar, 5u);
        const auto mitschrift = Male();
        // Two numbers for each bar in view and one partly so, and the word below them.
        EXPECT_LE(mitschrift->Texte().size(), 2 * (sichtbar + 1) + 1);
        EXPECT_LE(mitschrift->Formen(), int(2 * (sichtbar + 1)) + 4);
    }
    // The highest bar takes the whole height; in view of others only, it is still their scale.
    bild.horizontalScrollBar()->setValue(400'000 - 3);
    const int voll = bild.Balken(400'000).height();
    EXPECT_GT(voll, 0);
    bild.horizontalScrollBar()->setValue(0);
    EXPECT_EQ(bild.Balken(1).height(), voll / 10);
}

// A screen reader hears every bar of a small chart; of a large one a summary, and the bar the
// arrow keys go to. The view follows the keys.
TEST_F(Verteilungsbild, TheKeysGoFromBarToBarAndSayIt)
{
    bild.Zeige({0, 0, 2, 3}, 1);
    EXPECT_EQ(Beschreibung(),
              QStringLiteral("1 Frage: 0 Tiere; 2 Fragen: 2 Tiere; 3 Fragen: 3 Tiere"));

    std::vector<int> verteilung(300'001, 1);
    verteilung[300'000] = 2;
    bild.Zeige(verteilung, 1);
    bild.setFocus();
    EXPECT_EQ(Beschreibung(),
              QStringLiteral("300000 Balken, von 1 bis 300000 Fragen; der höchste: 300000 "
                             "Fragen: 2 Tiere. Die Pfeiltasten gehen von Balken zu Balken."));
    QTest::keyClick(&bild, Qt::Key_Right);
    EXPECT_EQ(Beschreibung(), QStringLiteral("2 Fragen: 1 Tier"));
    QTest::keyClick(&bild, Qt::Key_End);
    EXPECT_EQ(Beschreibung(), QStringLiteral("300000 Fragen: 2 Tiere"));
    EXPECT_TRUE(bild.viewport()->rect().contains(bild.Balken(300'000)));
    QTest::keyClick(&bild, Qt::Key_PageUp);
    EXPECT_EQ(bild.Gewaehlt(), 300'000 - bild.horizontalScrollBar()->pageStep());
    EXPECT_TRUE(bild.viewport()->rect().contains(bild.Nummer(bild.Gewaehlt())));
    QTest::keyClick(&bild, Qt::Key_Home);
    EXPECT_EQ(Beschreibung(), QStringLiteral("1 Frage: 1 Tier"));
    EXPECT_EQ(bild.horizontalScrollBar()->value(), 0);
}

} // namespace
