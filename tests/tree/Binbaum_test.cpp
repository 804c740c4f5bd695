#include "Baumtext.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <QStringList>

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
    // Built from below, each node hung on one that is a root still: a change counts at the root.
    std::unique_ptr<TBinBaum> wurzel = std::make_unique<TZaehlknoten>();
    for (int i = 0; i < 1'000'000; ++i) {
        auto oben = std::make_unique<TZaehlknoten>();
        oben->SetzeRechts(std::move(wurzel));
        wurzel = std::move(oben);
    }
    wurzel.reset();
    EXPECT_EQ(TZaehlknoten::lebend, 0);
}

// The text of a node that does not give one is an error, not the end of the program.
TEST(Binbaum, AskingTheAbstractTextIsAnError)
{
    const TZaehlknoten knoten;
    EXPECT_THROW((void)knoten.TBinBaum::GibInhalt(), std::logic_error);
}

TEST(Wissensbaum, ConversionChecksTheClass)
{
    TZaehlknoten fremd;
    EXPECT_EQ(TWissensbaum::Als(nullptr), nullptr);
    EXPECT_THROW(TWissensbaum::Als(&fremd), std::bad_cast);
    TWissensbaum eigen(QStringLiteral("Amsel"));
    EXPECT_EQ(TWissensbaum::Als(&eigen), &eigen);
}

// Every change of a tree counts at its root, so that whoever reads a tree in steps sees it;
// reading counts nothing, and neither does anything done to another tree: freeing one, or
// changing a part taken out.
TEST(Binbaum, EveryChangeOfATreeCountsForThatTreeAlone)
{
    auto baum = Baue(QStringLiteral("Q(A,R(B,C))"));
    auto anderer = Baue(QStringLiteral("P(D,E)"));
    std::unique_ptr<TBinBaum> genommen;
    struct Fall
    {
        const char* wozu;
        std::function<void()> tue;
        bool aendert;
    };
    const Fall faelle[] = {
        {"reading", [&] { (void)Baumtext(baum.get()); }, false},
        {"a new left side", [&] { baum->SetzeLinks(Baue(QStringLiteral("D"))); }, true},
        {"a side deep down", [&] { baum->Rechts()->SetzeRechts(nullptr); }, true},
        {"a text deep down",
         [&] { baum->Rechts()->SetzeInhalt(*TInhalt::AusText(QStringLiteral("S"))); }, true},
        {"a side taken", [&] { genommen = baum->NimmRechts(); }, true},
        {"the part taken out changed", [&] { genommen->SetzeLinks(nullptr); }, false},
        {"the part taken out freed", [&] { genommen.reset(); }, false},
        {"another tree changed", [&] { anderer->SetzeLinks(nullptr); }, false},
        {"another tree freed", [&] { anderer.reset(); }, false},
        {"a tree made and freed", [&] { (void)Baue(QStringLiteral("E(F,G)")); }, false},
        {"the root's text", [&] { baum->SetzeInhalt(*TInhalt::AusText(QStringLiteral("P"))); },
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const std::uint32_t vorher = baum->Aenderungen();
        fall.tue();
        EXPECT_EQ(baum->Aenderungen() != vorher, fall.aendert);
    }
}

// A node knows where it hangs: set, taken and swapped sides keep every node's parent, and the way
// to a node is the walk up from it.
TEST(Binbaum, EveryNodeKnowsItsParentAndItsWay)
{
    auto baum = Baue(QStringLiteral("Q(A,R(B,C))"));
    const auto pruefe = [](const TWissensbaum& wurzel) {
        EXPECT_EQ(wurzel.GibEltern(), nullptr);
        Durchlaufe(&wurzel, [&](const TBinBaum& knoten, int ebene, TSeite seite) {
            SCOPED_TRACE(knoten.GibInhalt().toStdString());
            for (const TBinBaum* kind : {knoten.GibLinks(), knoten.GibRechts()}) {
                if (kind) {
                    EXPECT_EQ(kind->GibEltern(), &knoten);
                }
            }
            EXPECT_EQ(SeiteVon(knoten), seite);
            const auto weg = Weg(static_cast<const TWissensbaum&>(knoten));
            EXPECT_EQ(weg.size(), std::size_t(ebene) + 1);
            EXPECT_EQ(weg.front(), &wurzel);
            EXPECT_EQ(weg.back(), &knoten);
        });
    };
    pruefe(*baum);
    std::unique_ptr<TBinBaum> r = baum->NimmRechts();
    EXPECT_EQ(r->GibEltern(), nullptr);
    baum->Links()->SetzeRechts(std::move(r));
    pruefe(*baum);
    auto ja = baum->NimmLinks();
    baum->SetzeLinks(baum->NimmRechts());
    baum->SetzeRechts(std::move(ja));
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Q(,A(,R(B,C)))"));
    pruefe(*baum);
}

// The walk goes down and up along the nodes: the same order as a walk with a stack of its own,
// in a subtree it stays inside the subtree, and it may stop and go on.
TEST(Binbaum, TheWalkVisitsEachNodeOnceInPreorder)
{
    struct Fall
    {
        const char* baum;
        const char* teil; // the subtree walked, by its path from the root
        const char* reihe;
    };
    const Fall faelle[] = {
        {"A", "", "A0"},
        {"Q(A,B)", "", "Q0 A1 B1"},
        {"Q(,B)", "", "Q0 B1"},
        {"Q(A,)", "", "Q0 A1"},
        {"F(Q(A,B),R(,S(C,D)))", "", "F0 Q1 A2 B2 R1 S2 C3 D3"},
        {"F(Q(A,B),R(,S(C,D)))", "j", "Q0 A1 B1"},
        {"F(Q(A,B),R(,S(C,D)))", "n", "R0 S1 C2 D2"},
        {"F(Q(A,B),R(,S(C,D)))", "nn", "S0 C1 D1"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.baum) + " " + fall.teil);
        auto baum = Baue(QString::fromUtf8(fall.baum));
        const TBinBaum* teil = baum.get();
        for (const char* s = fall.teil; *s; ++s)
            teil = *s == 'j' ? teil->GibLinks() : teil->GibRechts();
        QStringList reihe;
        for (TDurchlauf lauf(teil); !lauf.Fertig(); lauf.Weiter())
            reihe.append(lauf.Knoten().GibInhalt() + QString::number(lauf.Ebene()));
        EXPECT_EQ(reihe.join(u' '), QString::fromUtf8(fall.reihe));
    }
}
