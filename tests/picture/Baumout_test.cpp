/*
 * Checks the tree drawing against a recording surface, so expected results are exact pixel numbers
 * and no window or font is needed. Each drawing test builds a tree from a short text or as a
 * chain, lets BaumZeichnen draw it on a TAufzeichnung, and compares the recorded texts and lines.
 * Coordinates follow from integer division of the surface's width and height, so changed rounding
 * breaks the tests. The last two tests check the depth and power functions directly.
 */
#include "Baumout.h"
#include "Baumtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Equality is by value, so that whole recordings can be compared as vectors, which pins the
// drawing order too.
struct TText
{
    int x, y;
    QString text;
    bool operator==(const TText&) const = default;
};
struct TLinie
{
    int x1, y1, x2, y2;
    bool operator==(const TLinie&) const = default;
};

// Records what is drawn, with every character 7 pixels wide and every text 16 high.
class TAufzeichnung : public TZeichenflaeche
{
public:
    TAufzeichnung(int breite, int hoehe) : FBreite(breite), FHoehe(hoehe) {}
    int Width() const override { return FBreite; }
    int Height() const override { return FHoehe; }
    // Erasing drops what was recorded before, so the vectors hold only what came after the last
    // Refresh; the counter outlives it.
    void Refresh() override
    {
        texte.clear();
        linien.clear();
        ++erneuert;
    }
    void TextOut(int x, int y, const QString& text) override { texte.push_back({x, y, text}); }
    int TextWidth(const QString& text) const override { return 7 * int(text.size()); }
    int TextHeight(const QString&) const override { return 16; }
    void MoveTo(int x, int y) override
    {
        FX = x;
        FY = y;
    }
    // The pen moves on to the line's end, so a second LineTo without MoveTo would start there.
    void LineTo(int x, int y) override
    {
        linien.push_back({FX, FY, x, y});
        MoveTo(x, y);
    }

    std::vector<TText> texte;
    std::vector<TLinie> linien;
    int erneuert = 0;

private:
    int FBreite, FHoehe, FX = 0, FY = 0;
};

// A tree that goes down one side only, so many levels deep.
std::unique_ptr<TWissensbaum> Kette(int ebenen, bool ja = true)
{
    // Built from below, each node hung on one that is a root still.
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("a"));
    // The loop starts at 1 because the leaf is already one level. The old root is moved into the
    // new one, which then takes its place.
    for (int i = 1; i < ebenen; ++i) {
        auto oben = std::make_unique<TWissensbaum>(QStringLiteral("a"));
        if (ja)
            oben->SetzeLinks(std::move(wurzel));
        else
            oben->SetzeRechts(std::move(wurzel));
        wurzel = std::move(oben);
    }
    return wurzel;
}

} // namespace

TEST(Baumout, SingleLeafIsCentredAtTheTop)
{
    TAufzeichnung flaeche(767, 402);
    // The middle is 767 div 2 = 383, and the text of 5 * 7 = 35 pixels begins 35 div 2 = 17 to its
    // left, at 366.
    BaumZeichnen(Baue(QStringLiteral("Amsel")).get(), flaeche);
    EXPECT_EQ(flaeche.texte, (std::vector<TText>{{383 - 35 / 2, 0, QStringLiteral("Amsel")}}));
    EXPECT_TRUE(flaeche.linien.empty());
}

TEST(Baumout, RootWithTwoLeaves)
{
    TAufzeichnung flaeche(767, 402);
    BaumZeichnen(Baue(QStringLiteral("Q(A,B)")).get(), flaeche);
    // The answers stand 767 div 4 = 191 to either side of 383, at 192 and 574. Two levels share
    // the height, so the second starts at 402 div 2 = 201. Lines run from the question's bottom,
    // 16, to the answer's top.
    EXPECT_EQ(flaeche.texte, (std::vector<TText>{{380, 0, QStringLiteral("Q")},
                                                 {192 - 3, 201, QStringLiteral("A")},
                                                 {574 - 3, 201, QStringLiteral("B")}}));
    EXPECT_EQ(flaeche.linien, (std::vector<TLinie>{{383, 16, 192, 201}, {383, 16, 574, 201}}));
}

TEST(Baumout, MissingSubtreesDrawNothing)
{
    TAufzeichnung flaeche(767, 402);
    BaumZeichnen(Baue(QStringLiteral("Q(,B)")).get(), flaeche);
    EXPECT_EQ(flaeche.texte.size(), 2u);
    EXPECT_EQ(flaeche.linien, (std::vector<TLinie>{{383, 16, 574, 201}}));
}

TEST(Baumout, SurfaceLowerThanTheLevelsDrawsEverythingAtTheTop)
{
    TAufzeichnung flaeche(767, 2);
    // Three levels on a height of 2 give bands of 2 div 3 = 0 pixels.
    BaumZeichnen(Baue(QStringLiteral("Q(R(A,B),C)")).get(), flaeche);
    ASSERT_EQ(flaeche.texte.size(), 5u);
    for (const TText& text : flaeche.texte)
        EXPECT_EQ(text.y, 0) << text.text.toStdString();
}

TEST(Baumout, SpreadHalvesFromLevelToLevelDownToNothing)
{
    TAufzeichnung flaeche(767, 402);
    BaumZeichnen(Kette(12).get(), flaeche);
    ASSERT_EQ(flaeche.texte.size(), 12u);
    // The spread below level e is 767 div 2^(e + 2): 767 div 4 = 191, 767 div 512 = 1, 767 div
    // 1024 = 0. All texts are equally wide, so centring cancels out of the differences.
    const int abstaende[] = {191, 95, 47, 23, 11, 5, 2, 1, 0, 0, 0};
    for (int ebene = 0; ebene < 11; ++ebene)
        EXPECT_EQ(flaeche.texte[ebene].x - flaeche.texte[ebene + 1].x, abstaende[ebene]) << ebene;
    // Levels start at multiples of the band height, 402 div 12.
    EXPECT_EQ(flaeche.texte[11].y, 11 * 33);
}

// However deep, down either side: drawn without recursion, so without overflowing the stack.
TEST(Baumout, AnyDepthDrawsWithoutRecursion)
{
    struct Fall
    {
        const char* seite;
        bool ja;
        int ebenen;
    };
    for (const Fall fall : {Fall{"ja", true, 100'000}, Fall{"nein", false, 1'000'000}}) {
        SCOPED_TRACE(fall.seite);
        TAufzeichnung flaeche(767, 402);
        BaumZeichnen(Kette(fall.ebenen, fall.ja).get(), flaeche);
        ASSERT_EQ(flaeche.texte.size(), std::size_t(fall.ebenen));
        // One line leads to each node but the root.
        EXPECT_EQ(flaeche.linien.size(), std::size_t(fall.ebenen) - 1);
        // Deep down the spread is nothing, and, lower than its levels, every level starts at
        // the top.
        EXPECT_EQ(flaeche.texte.back().x, flaeche.texte[40].x);
        EXPECT_EQ(flaeche.texte.back().y, 0);
    }
}

TEST(Baumout, EmptyTreeLeavesTheSurfaceErased)
{
    TAufzeichnung flaeche(767, 402);
    // Something must be there beforehand, or the test could not tell an erased surface from an
    // untouched one.
    flaeche.texte.push_back({1, 1, QStringLiteral("alt")});
    BaumZeichnen(nullptr, flaeche);
    EXPECT_EQ(flaeche.erneuert, 1);
    EXPECT_TRUE(flaeche.texte.empty());
}

TEST(Baumout, Tiefe)
{
    EXPECT_EQ(Tiefe(nullptr), 0);
    EXPECT_EQ(Tiefe(Baue(QStringLiteral("A")).get()), 1);
    EXPECT_EQ(Tiefe(Baue(QStringLiteral("Q(A,)")).get()), 2);
    EXPECT_EQ(Tiefe(Baue(QStringLiteral("Q(A,R(B,S(C,D)))")).get()), 4);
}

TEST(Baumout, Potenz)
{
    // Negative exponents give 1, and results too large for an int stop at INT_MAX. -2^31 is
    // exactly INT_MIN, so it still fits.
    const int faelle[][3] = {
        {2, 0, 1},        {2, -3, 1},       {2, 10, 1024},      {3, 3, 27},
        {2, 30, 1 << 30}, {2, 31, INT_MAX}, {2, 1000, INT_MAX}, {-2, 31, INT_MIN},
    };
    for (const auto& [basis, exponent, ergebnis] : faelle)
        EXPECT_EQ(Potenz(basis, exponent), ergebnis) << basis << "^" << exponent;
}
