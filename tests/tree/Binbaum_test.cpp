#include "Baumtext.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts how many nodes are alive, to see that releasing a root releases everything.
class TZaehlknoten : public TBinBaum
{
public:
    TZaehlknoten() { ++lebend; }
    ~TZaehlknoten() override { --lebend; }
    QString GibInhalt() const override { return QStringLiteral("z"); }
    static inline int lebend = 0;
};

std::unique_ptr<TBinBaum> Vollstaendig(int ebenen)
{
    auto knoten = std::make_unique<TZaehlknoten>();
    if (ebenen > 1) {
        knoten->SetzeLinks(Vollstaendig(ebenen - 1));
        knoten->SetzeRechts(Vollstaendig(ebenen - 1));
    }
    return knoten;
}

} // namespace

TEST(Binbaum, IstLeerNeedsNoObject)
{
    EXPECT_TRUE(TBinBaum::IstLeer(nullptr));
    const TWissensbaum knoten(QStringLiteral("Amsel"));
    EXPECT_FALSE(TBinBaum::IstLeer(&knoten));
}

TEST(Binbaum, NewNodeIsALeaf)
{
    EXPECT_TRUE(TZaehlknoten().IstBlatt());
    EXPECT_TRUE(TWissensbaum(QStringLiteral("Amsel")).IstBlatt());
}

TEST(Binbaum, NodeWithOneSubtreeIsNoLeaf)
{
    for (const char* text : {"Q(A,)", "Q(,B)"}) {
        const auto baum = Baue(QString::fromUtf8(text));
        EXPECT_FALSE(baum->IstBlatt()) << text;
    }
}

TEST(Binbaum, SettingASubtreeReleasesTheOldOne)
{
    auto knoten = std::make_unique<TZaehlknoten>();
    knoten->SetzeLinks(Vollstaendig(3));
    EXPECT_EQ(TZaehlknoten::lebend, 8);
    knoten->SetzeLinks(nullptr);
    EXPECT_EQ(TZaehlknoten::lebend, 1);
    knoten.reset();
    EXPECT_EQ(TZaehlknoten::lebend, 0);
}

TEST(Binbaum, ReleasingTheRootReleasesEveryNode)
{
    auto baum = Vollstaendig(10);
    EXPECT_EQ(TZaehlknoten::lebend, 1023);
    baum.reset();
    EXPECT_EQ(TZaehlknoten::lebend, 0);
}

TEST(Binbaum, ReleasingAMillionLevelsDoesNotOverflowTheStack)
{
    auto wurzel = std::make_unique<TZaehlknoten>();
    TBinBaum* unten = wurzel.get();
    for (int i = 0; i < 1'000'000; ++i) {
        unten->SetzeRechts(std::make_unique<TZaehlknoten>());
        unten = unten->GibRechts();
    }
    wurzel.reset();
    EXPECT_EQ(TZaehlknoten::lebend, 0);
}

TEST(Wissensbaum, ConversionChecksTheClass)
{
    TZaehlknoten fremd;
    EXPECT_EQ(TWissensbaum::Als(nullptr), nullptr);
    EXPECT_THROW(TWissensbaum::Als(&fremd), std::bad_cast);
    TWissensbaum eigen(QStringLiteral("Amsel"));
    EXPECT_EQ(TWissensbaum::Als(&eigen), &eigen);
}

// Every change of a tree counts, so that whoever reads a tree in steps sees it; reading counts
// nothing.
TEST(Binbaum, EveryChangeOfATreeCounts)
{
    auto baum = Baue(QStringLiteral("Q(A,R(B,C))"));
    struct Fall
    {
        const char* wozu;
        std::function<void()> tue;
        bool aendert;
    };
    const Fall faelle[] = {
        {"reading", [&] { (void)Baumtext(baum.get()); }, false},
        {"a new left side", [&] { baum->SetzeLinks(Baue(QStringLiteral("D"))); }, true},
        {"a new right side", [&] { baum->Rechts()->SetzeRechts(nullptr); }, true},
        {"a side taken", [&] { (void)baum->NimmLinks(); }, true},
        {"a text", [&] { baum->SetzeInhalt(*TInhalt::AusText(QStringLiteral("P"))); }, true},
        {"a node released", [&] { (void)Baue(QStringLiteral("E")); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const std::uint64_t vorher = TBinBaum::Aenderungen();
        fall.tue();
        EXPECT_EQ(TBinBaum::Aenderungen() != vorher, fall.aendert);
    }
}
