#include "Baumtext.h"
#include "Pruefung.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The places of a finding as they read.
QStringList Wege(const TPruefung::TBefund& befund)
{
    QStringList wege;
    for (const TPruefung::TStelle& stelle : befund.stellen)
        wege.append(stelle.weg);
    return wege;
}

} // namespace

TEST(Pruefung, FiguresBesideABalancedTree)
{
    struct Fall
    {
        const char* baum;
        int tiere, fragen, laengster;
        double mittlerer;
        int ausgewogenLaengster;
        double ausgewogenMittlerer;
        std::vector<int> verteilung;
    };
    const Fall faelle[] = {
        {"Amsel", 1, 0, 0, 0, 0, 0, {1}},
        {"Q(A,B)", 2, 1, 1, 1, 1, 1, {0, 2}},
        {"Q(R(A,B),C)", 3, 2, 2, 5.0 / 3, 2, 5.0 / 3, {0, 1, 2}},
        {"Q(R(S(A,B),C),D)", 4, 3, 3, 9.0 / 4, 2, 2, {0, 1, 1, 2}},
        {"Q(R(A,B),S(C,T(D,E)))", 5, 4, 3, 12.0 / 5, 3, 12.0 / 5, {0, 0, 3, 2}},
        // A question with one side only, as a file from elsewhere may hold.
        {"Q(R(,A),B)", 2, 2, 2, 1.5, 1, 1, {0, 1, 1}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.baum);
        const auto baum = Baue(QString::fromUtf8(fall.baum));
        const TPruefung pruefung = Pruefe(baum.get());
        EXPECT_EQ(pruefung.tiere, fall.tiere);
        EXPECT_EQ(pruefung.fragen, fall.fragen);
        EXPECT_EQ(pruefung.laengsterWeg, fall.laengster);
        EXPECT_DOUBLE_EQ(pruefung.mittlererWeg, fall.mittlerer);
        EXPECT_EQ(pruefung.ausgewogenLaengster, fall.ausgewogenLaengster);
        EXPECT_DOUBLE_EQ(pruefung.ausgewogenMittlerer, fall.ausgewogenMittlerer);
        EXPECT_EQ(pruefung.verteilung, fall.verteilung);
        EXPECT_EQ(pruefung.befundzahl, 0);
    }
    EXPECT_EQ(Pruefe(nullptr).tiere, 0);
}

// Each kind of finding on a small tree, with the sentence and the places it leads to.
TEST(Pruefung, EachKindOfFindingWithItsPlaces)
{
    using A = TPruefung::TBefund::TArt;
    struct Fall
    {
        const char* wozu;
        QString baum;
        A art;
        QString text;
        QStringList wege;
    };
    const Fall faelle[] = {
        {"an animal twice",
         QStringLiteral("Hat es Fell(Igel,Hat es Stacheln(Igel,Amsel))"),
         A::DoppeltesTier,
         QStringLiteral("„Igel“ kommt 2-mal vor."),
         {QStringLiteral("Hat es Fell? ja → Igel"),
          QStringLiteral("Hat es Fell? nein → Hat es Stacheln? ja → Igel")}},
        {"an animal written another way",
         QStringLiteral("Q(Igel,R(A, igel ))"),
         A::DoppeltesTier,
         QStringLiteral("„Igel“ kommt 2-mal vor."),
         {QStringLiteral("Q? ja → Igel"), QStringLiteral("Q? nein → R? nein →  igel ")}},
        {"a question twice after ja",
         QStringLiteral("Hat es Fell(Hat es Fell(Hund,Katze),Amsel)"),
         A::DoppelteFrage,
         QStringLiteral("„Hat es Fell?“ wird auf einem Weg zweimal gefragt; hinter der zweiten "
                        "Frage ist „nein“ nie zu erreichen: Katze."),
         {QStringLiteral("Hat es Fell?"), QStringLiteral("Hat es Fell? ja → Hat es Fell?")}},
        {"a question twice after nein, written another way, further down",
         QStringLiteral(
             "Fliegt es(Amsel,Bellt es(Hund,fliegt es?(Ente,Schwimmt es(Fisch,Katze))))"),
         A::DoppelteFrage,
         QStringLiteral("„fliegt es?“ wird auf einem Weg zweimal gefragt; hinter der zweiten "
                        "Frage ist „ja“ nie zu erreichen: Ente."),
         {QStringLiteral("Fliegt es?"),
          QStringLiteral("Fliegt es? nein → Bellt es? nein → fliegt es?")}},
        {"an animal without a name",
         QStringLiteral("Q(  ,B)"),
         A::LeererText,
         QStringLiteral("Ein Tier hat keinen Namen."),
         {QStringLiteral("Q? ja →   ")}},
        {"a question without a text",
         QStringLiteral(" (A,B)"),
         A::LeererText,
         QStringLiteral("Eine Frage hat keinen Text."),
         {QStringLiteral(" ?")}},
        {"a tab",
         QStringLiteral("Q(Hu\tnd,B)"),
         A::Unspeicherbar,
         QStringLiteral("„Hu\u2409nd“ enthält das Zeichen Tabulator, das nicht gespeichert "
                        "werden kann."),
         {QStringLiteral("Q? ja → Hu\u2409nd")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const auto baum = Baue(fall.baum);
        const TPruefung pruefung = Pruefe(baum.get());
        ASSERT_EQ(pruefung.befundzahl, 1);
        ASSERT_EQ(pruefung.befunde.size(), 1u);
        const TPruefung::TBefund& befund = pruefung.befunde.front();
        EXPECT_EQ(befund.art, fall.art);
        EXPECT_EQ(befund.text, fall.text);
        EXPECT_EQ(Wege(befund), fall.wege);
        for (const TPruefung::TStelle& stelle : befund.stellen)
            EXPECT_NE(stelle.knoten, nullptr);
    }
}

// What is no finding: the same question on two ways, the same text as a question and as an
// animal, the same animal in another case on no other place.
TEST(Pruefung, TheSameQuestionOnTwoWaysIsNoFinding)
{
    for (const char* text : {"Q(R(A,B),R(C,D))", "Q(R(Q,B),C)", "Q(R(A,B),S(R(C,D),E))"}) {
        SCOPED_TRACE(text);
        const auto baum = Baue(QString::fromUtf8(text));
        EXPECT_EQ(Pruefe(baum.get()).befundzahl, 0);
    }
}

// A finding leads to the very node: the places of a question asked twice are the two questions.
TEST(Pruefung, APlaceIsItsNode)
{
    const auto baum = Baue(QStringLiteral("Q(R(Q(A,B),C),D)"));
    const TPruefung pruefung = Pruefe(baum.get());
    ASSERT_EQ(pruefung.befunde.size(), 1u);
    const auto& stellen = pruefung.befunde.front().stellen;
    ASSERT_EQ(stellen.size(), 2u);
    EXPECT_EQ(stellen[0].knoten, baum.get());
    EXPECT_EQ(stellen[1].knoten, baum->Links()->Links());
}

// A byte that Windows-1252 leaves undefined, from a file from elsewhere, cannot be stored either.
TEST(Pruefung, AnUndefinedByteCannotBeStored)
{
    const auto baum = Baue(QStringLiteral("Q(A,B)"));
    baum->Rechts()->SetzeInhalt(TInhalt::AusBytes("B\x81"));
    const TPruefung pruefung = Pruefe(baum.get());
    ASSERT_EQ(pruefung.befunde.size(), 1u);
    EXPECT_EQ(pruefung.befunde.front().art, TPruefung::TBefund::TArt::Unspeicherbar);
}

// A long way is shortened in the middle; thousands of findings are counted, the first thousand
// listed.
TEST(Pruefung, LongWaysAndManyFindingsStayReadable)
{
    QString text = QStringLiteral("Ende\t");
    for (int i = 1100; i > 0; --i)
        text = QStringLiteral("F\t%1(T%1,%2)").arg(i).arg(text);
    const auto baum = Baue(text);
    const TPruefung pruefung = Pruefe(baum.get());
    EXPECT_EQ(pruefung.befundzahl, 1101);
    EXPECT_EQ(int(pruefung.befunde.size()), TPruefung::MaxBefunde);
    EXPECT_EQ(pruefung.laengsterWeg, 1100);
    const QString weg = pruefung.befunde.front().stellen.front().weg;
    EXPECT_EQ(weg, QStringLiteral("F\u24091?"));
    // The deepest listed, the thousandth question: its first three and last eight steps.
    const QString tief = pruefung.befunde.back().stellen.front().weg;
    EXPECT_TRUE(tief.startsWith(QStringLiteral("F\u24091? nein → F\u24092? nein → F\u24093? nein → "
                                               "… 988 Fragen … → F\u2409992? nein")))
        << tief.toStdString();
    EXPECT_TRUE(tief.endsWith(QStringLiteral("→ F\u24091000?"))) << tief.toStdString();
    EXPECT_TRUE(Bericht(pruefung).endsWith(QStringLiteral("… und 101 weitere.\n")));
}

TEST(Pruefung, TheReportInPlainText)
{
    const auto baum = Baue(QStringLiteral("Hat es Fell(Igel,Hat es Stacheln(Igel,Amsel))"));
    EXPECT_EQ(Bericht(Pruefe(baum.get())),
              QStringLiteral("Tiere: 3\n"
                             "Fragen: 2\n"
                             "Längster Weg zu einem Tier: 2 Fragen (ausgewogener Baum: 2)\n"
                             "Mittlerer Weg zu einem Tier: 1,7 Fragen (ausgewogener Baum: 1,7)\n"
                             "\n"
                             "Tiere nach Zahl der Fragen:\n"
                             "  Fragen  Tiere\n"
                             "       1      1  #\n"
                             "       2      2  ##\n"
                             "\n"
                             "1 Befund:\n"
                             "1. „Igel“ kommt 2-mal vor.\n"
                             "   Hat es Fell? ja → Igel\n"
                             "   Hat es Fell? nein → Hat es Stacheln? ja → Igel\n"));
    const auto amsel = Baue(QStringLiteral("Amsel"));
    EXPECT_TRUE(Bericht(Pruefe(amsel.get())).endsWith(QStringLiteral("\n\nKeine Befunde.\n")));
}

// In steps of any size the check is the one in one piece, and says how far it is as it goes.
TEST(Pruefung, InStepsAsInOnePiece)
{
    QString lang = QStringLiteral("Ende");
    for (int i = 1100; i > 0; --i)
        lang = QStringLiteral("F%1(T%2,%3)").arg(i % 7).arg(i % 5).arg(lang);
    const QString baeume[] = {
        QStringLiteral("Amsel"),
        QStringLiteral("Hat es Fell(Hat es Stacheln(Igel,Bellt es(Hund,Hat es Fell(Katze,Maus))),"
                       "Hat es Federn(Amsel,Hat es Stacheln(Igel,Fisch)))"),
        // One animal three times, an empty question, a question mark alone, one-sided questions.
        QStringLiteral("F(A,G(a ,H( (A,?(B,B)),I(,A))))"),
        // More findings than are listed, and long ways.
        lang,
    };
    for (const QString& text : baeume) {
        const auto baum = Baue(text);
        const TPruefung ganz = Pruefe(baum.get());
        std::size_t knoten = 0;
        Durchlaufe(baum.get(), [&](const TBinBaum&, int, TSeite) { ++knoten; });
        for (const std::size_t schritt : {std::size_t(1), std::size_t(7), std::size_t(1000)}) {
            SCOPED_TRACE(
                QStringLiteral("%1 in steps of %2").arg(text.left(40)).arg(schritt).toStdString());
            TPruefer pruefer(baum.get());
            std::size_t schritte = 0;
            double anteil = 0;
            while (!pruefer.Fertig()) {
                ASSERT_TRUE(pruefer.Schritt(schritt));
                ++schritte;
                EXPECT_GE(pruefer.Anteil(), anteil);
                anteil = pruefer.Anteil();
            }
            EXPECT_EQ(pruefer.Anteil(), 1.0);
            // Counted, checked: each node at least twice.
            EXPECT_GE(schritte * schritt, 2 * knoten);
            const TPruefung geprueft = pruefer.Nimm();
            EXPECT_EQ(Bericht(geprueft), Bericht(ganz));
            ASSERT_EQ(geprueft.befunde.size(), ganz.befunde.size());
            for (std::size_t i = 0; i < ganz.befunde.size(); ++i) {
                ASSERT_EQ(geprueft.befunde[i].stellen.size(), ganz.befunde[i].stellen.size());
                for (std::size_t j = 0; j < ganz.befunde[i].stellen.size(); ++j)
                    EXPECT_EQ(geprueft.befunde[i].stellen[j].knoten,
                              ganz.befunde[i].stellen[j].knoten);
            }
        }
    }
}

// An animal that occurs many times is one finding with every place, in the order met.
TEST(Pruefung, AnAnimalManyTimesWithEachPlace)
{
    QString text = QStringLiteral("Igel");
    for (int i = 5; i > 0; --i)
        text = QStringLiteral("F%1(%2,%3)")
                   .arg(i)
                   .arg(i % 2 ? QStringLiteral("Igel") : QStringLiteral("Maus"), text);
    const auto baum = Baue(text);
    const TPruefung pruefung = Pruefe(baum.get());
    ASSERT_EQ(pruefung.befundzahl, 2);
    EXPECT_EQ(pruefung.befunde[0].text, QStringLiteral("„Igel“ kommt 4-mal vor."));
    EXPECT_EQ(Wege(pruefung.befunde[0]),
              (QStringList{"F1? ja → Igel", "F1? nein → F2? nein → F3? ja → Igel",
                           "F1? nein → F2? nein → F3? nein → F4? nein → F5? ja → Igel",
                           "F1? nein → F2? nein → F3? nein → F4? nein → F5? nein → Igel"}));
    EXPECT_EQ(pruefung.befunde[1].text, QStringLiteral("„Maus“ kommt 2-mal vor."));
}

// A check whose tree changed between two steps reads no more of it: the nodes it met may be
// gone.
TEST(Pruefung, AStepAfterAChangeReadsNothing)
{
    const auto baum = Baue(QStringLiteral("Q(A,R(B,S(C,D)))"));
    TPruefer pruefer(baum.get());
    ASSERT_TRUE(pruefer.Schritt(9));
    // The nodes still to be checked go.
    baum->SetzeRechts(Baue(QStringLiteral("E")));
    EXPECT_FALSE(pruefer.Schritt(100));
    EXPECT_FALSE(pruefer.Fertig());
    EXPECT_FALSE(pruefer.Schritt(100));
}

// A check that keeps a few places of each finding keeps the first, with their ways, and counts
// them all.
TEST(Pruefung, AFewPlacesOfEachFindingAndTheirNumber)
{
    const auto baum =
        Baue(QStringLiteral("F1(Igel,F2(Maus,F3(Igel,F4(Maus,F5(Igel,F1(Igel,Maus))))))"));
    const TPruefung ganz = Pruefe(baum.get());
    TPruefer pruefer(baum.get(), 2);
    ASSERT_TRUE(pruefer.Schritt(std::numeric_limits<std::size_t>::max()));
    const TPruefung wenige = pruefer.Nimm();
    ASSERT_EQ(wenige.befundzahl, ganz.befundzahl);
    ASSERT_EQ(wenige.befunde.size(), ganz.befunde.size());
    for (std::size_t i = 0; i < ganz.befunde.size(); ++i) {
        SCOPED_TRACE(ganz.befunde[i].text.toStdString());
        EXPECT_EQ(wenige.befunde[i].text, ganz.befunde[i].text);
        EXPECT_EQ(wenige.befunde[i].stellenzahl, ganz.befunde[i].stellen.size());
        EXPECT_EQ(Wege(wenige.befunde[i]), Wege(ganz.befunde[i]).mid(0, 2));
    }
    EXPECT_EQ(ganz.befunde.front().stellen.size(), 4u);
}
