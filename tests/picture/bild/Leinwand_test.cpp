#include "Baumout.h"
#include "Fensterschrift.h"
#include "Leinwand.h"
#include "Wissensbaum.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

// Draws each text and line the moment it is asked to, on an image of its own: the plain way
// whose image the collecting canvas must give to the pixel.
class TSofort : public TZeichenflaeche
{
public:
    TSofort(QSize groesse, qreal verhaeltnis, TSchriftsatz& mass, TSchriftsatz& satz)
        : FGroesse(groesse), FVerhaeltnis(verhaeltnis), FMass(mass), FSatz(satz)
    {
        Refresh();
    }
    int Width() const override { return FGroesse.width(); }
    int Height() const override { return FGroesse.height(); }
    void Refresh() override
    {
        bild = QImage((QSizeF(FGroesse) * FVerhaeltnis).toSize(), QImage::Format_RGB32);
        bild.setDevicePixelRatio(FVerhaeltnis);
        bild.fill(Grund);
    }
    void TextOut(int x, int y, const QString& text) override
    {
        FSatz.Setze(bild, qRound(x * FVerhaeltnis), qRound(y * FVerhaeltnis), text, Schrift, Grund);
    }
    int TextWidth(const QString& text) const override { return FMass.Breite(text); }
    int TextHeight(const QString&) const override { return FMass.Hoehe(); }
    void MoveTo(int x, int y) override { FStift = {x, y}; }
    void LineTo(int x, int y) override
    {
        QPainter maler(&bild);
        maler.setPen(QPen(Qt::black, 1));
        maler.drawLine(FStift, QPoint(x, y));
        FStift = {x, y};
    }

    static constexpr QRgb Schrift = 0xff202020;
    static constexpr QRgb Grund = 0xfff8f8f0;
    QImage bild;

private:
    QSize FGroesse;
    qreal FVerhaeltnis;
    TSchriftsatz& FMass;
    TSchriftsatz& FSatz;
    QPoint FStift;
};

// A random tree as learning grows one, its texts made of letters that reach beyond their box
// (j, f, Ä, _) or not, short and long, so that texts of one place differ in width and ink.
std::unique_ptr<TWissensbaum> Zufallsbaum(std::mt19937& zufall, int knoten)
{
    const QString zeichen = QStringLiteral("ajfÄ_WiIl. |gqy");
    const auto text = [&] {
        QString t;
        const int laenge = std::uniform_int_distribution<int>(1, 14)(zufall);
        for (int i = 0; i < laenge; ++i)
            t += zeichen[std::uniform_int_distribution<int>(0, int(zeichen.size()) - 1)(zufall)];
        return std::make_unique<TWissensbaum>(t);
    };
    auto wurzel = text();
    std::vector<TWissensbaum*> blaetter{wurzel.get()};
    while (int(blaetter.size()) * 2 - 1 < knoten) {
        const std::size_t w =
            std::uniform_int_distribution<std::size_t>(0, blaetter.size() - 1)(zufall);
        TWissensbaum* blatt = blaetter[w];
        blatt->SetzeLinks(text());
        blatt->SetzeRechts(text());
        blaetter[w] = blatt->Links();
        blaetter.push_back(blatt->Rechts());
    }
    return wurzel;
}

} // namespace

// Leaving out what a later text or line covers changes no pixel: trees whose deep levels fall
// on each other, surfaces lower than their levels, a dense screen.
TEST(Leinwand, DrawsTheSameImageAsDrawingEachStepAtOnce)
{
    std::mt19937 zufall(25);
    struct Fall
    {
        const char* wozu;
        QSize groesse;
        qreal verhaeltnis;
        int knoten;
    };
    const Fall faelle[] = {
        {"the window's first size", {767, 402}, 1, 3000},
        {"narrow: the levels fall on each other early", {90, 402}, 1, 3000},
        {"lower than the levels: texts on texts", {300, 20}, 1, 500},
        {"a dense screen", {300, 200}, 2, 1500},
    };
    for (const Fall& fall : faelle) {
        for (int runde = 0; runde < 4; ++runde) {
            SCOPED_TRACE(std::string(fall.wozu) + ", round " + std::to_string(runde));
            const auto baum = Zufallsbaum(zufall, fall.knoten);
            TSchriftsatz mass(Fensterschrift());
            QFont dicht = Fensterschrift();
            dicht.setPixelSize(qRound(QFontInfo(Fensterschrift()).pixelSize() * fall.verhaeltnis));
            TSchriftsatz satz(fall.verhaeltnis == 1 ? Fensterschrift() : dicht);
            TSofort sofort(fall.groesse, fall.verhaeltnis, mass, satz);
            BaumZeichnen(baum.get(), sofort);
            TLeinwand leinwand(fall.groesse, fall.verhaeltnis, mass, satz, TSofort::Schrift,
                               TSofort::Grund);
            BaumZeichnen(baum.get(), leinwand);
            EXPECT_EQ(leinwand.Bild(), sofort.bild);
        }
    }
}
