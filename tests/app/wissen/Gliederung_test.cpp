/*
 * Checks the outline model of a knowledge tree: its rows, its row signals during edits, and the
 * search in it. A tree is built from a short text, an outline is set on it without owning it, and
 * the rows are read back as indented strings to compare. In the edit tests Qt's model tester is
 * attached before a change is done and undone through the outline, so it sees the signals as well
 * as the result. What it finds is read at the end of each case.
 */
#include "Aenderung.h"
#include "Baumtext.h"
#include "Gliederung.h"
#include "Gliederungssuche.h"
#include "Modellpruefung.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

namespace {

// The rows below an index, as their texts, depth first.
QStringList Zeilen(const QAbstractItemModel& modell, const QModelIndex& oben = {}, int tiefe = 0)
{
    QStringList zeilen;
    for (int zeile = 0; zeile < modell.rowCount(oben); ++zeile) {
        const QModelIndex index = modell.index(zeile, 0, oben);
        // Two spaces for each level: in Q(A,B(C,D)) the row of B stands at depth 1 and C at depth
        // 2, which gives "    ja: C".
        zeilen.append(QString(tiefe * 2, u' ') + index.data().toString());
        // A leaf has no rows below it and adds an empty list, which ends the recursion.
        zeilen.append(Zeilen(modell, index, tiefe + 1));
    }
    return zeilen;
}

} // namespace

TEST(Gliederungsmodell, IsAProperModelOfTheTree)
{
    struct Fall
    {
        // A question is followed by its ja side, then its nein side; an empty place, as in Q(,B),
        // means that side is missing.
        QString baum;
        // The root's row has no side word, and a question's row ends in a "?" that its text in the
        // tree doesn't have.
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {QStringLiteral("Amsel"), {"Amsel"}},
        {QStringLiteral("Bellt es(Hund,Amsel)"), {"Bellt es?", "  ja: Hund", "  nein: Amsel"}},
        {QStringLiteral("Q(A,B(C,D))"),
         {"Q?", "  ja: A", "  nein: B?", "    ja: C", "    nein: D"}},
        // A side that a foreign file lacks is left out; the other keeps its word.
        {QStringLiteral("Q(,B(C,D))"), {"Q?", "  nein: B?", "    ja: C", "    nein: D"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.baum.toStdString());
        TModellpruefung pruefung;
        auto baum = Baue(fall.baum);
        // The outline gets a bare pointer, so the tree is declared first and destroyed last.
        TGliederung gliederung(baum.get());
        // In Warning mode the tester logs a broken rule and lets the test run on; the case fails
        // only through the comparison of Befunde below.
        QAbstractItemModelTester tester(&gliederung,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_EQ(Zeilen(gliederung), fall.zeilen);
        EXPECT_EQ(TModellpruefung::Befunde(), QStringList{});
    }
}

namespace {

// Expands every row the model has, as a view showing all of it would ask for them.
void Alle(const QAbstractItemModel& modell, const QModelIndex& oben = {})
{
    // Nothing is kept of the answers: the asking itself is the point.
    for (int zeile = 0; zeile < modell.rowCount(oben); ++zeile)
        Alle(modell, modell.index(zeile, 0, oben));
}

} // namespace

// Each edit, done and undone, reports its steps with the proper row signals: Qt's model tester
// follows them, and afterwards the outline shows the tree as it is.
TEST(Gliederungsmodell, FollowsEveryEditWithItsRowSignals)
{
    struct Fall
    {
        const char* wozu;
        QString baum;
        // Gets the tree the outline already shows, and returns the change for Tue and Zurueck to
        // carry out.
        std::function<std::unique_ptr<TAenderung>(TWissensbaum&)> aenderung;
        QStringList danach;
    };
    const Fall faelle[] = {
        {"rename",
         QStringLiteral("Q(A,B)"),
         [](TWissensbaum& w) {
             // The right child is the nein side, so "nein: B" becomes "nein: C" and the number of
             // rows stays the same.
             return Umbenennen(*w.Rechts(), *TInhalt::AusText(QStringLiteral("C")));
         },
         {"Q?", "  ja: A", "  nein: C"}},
        {"swap",
         QStringLiteral("Q(A,R(X,Y))"),
         [](TWissensbaum& w) { return Tauschen(w); },
         {"Q?", "  ja: R?", "    ja: X", "    nein: Y", "  nein: A"}},
        {"swap a single answer",
         QStringLiteral("Q(,R(X,Y))"),
         [](TWissensbaum& w) { return Tauschen(w); },
         {"Q?", "  ja: R?", "    ja: X", "    nein: Y"}},
        {"delete below a question",
         QStringLiteral("F(Q(A,R(X,Y)),C)"),
         [](TWissensbaum& w) { return Loeschen(*w.Links()->Links()).aenderung; },
         {"F?", "  ja: R?", "    ja: X", "    nein: Y", "  nein: C"}},
        {"delete a nein answer",
         QStringLiteral("F(C,Q(R(X,Y),A))"),
         [](TWissensbaum& w) { return Loeschen(*w.Rechts()->Rechts()).aenderung; },
         {"F?", "  ja: C", "  nein: R?", "    ja: X", "    nein: Y"}},
        {"delete at the root, a leaf left",
         QStringLiteral("Q(A,B)"),
         [](TWissensbaum& w) { return Loeschen(*w.Links()).aenderung; },
         {"B"}},
        {"delete at the root",
         QStringLiteral("Q(A,R(X,Y))"),
         [](TWissensbaum& w) { return Loeschen(*w.Links()).aenderung; },
         {"R?", "  ja: X", "  nein: Y"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        TModellpruefung pruefung;
        auto baum = Baue(fall.baum);
        TGliederung gliederung(baum.get());
        QAbstractItemModelTester tester(&gliederung,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        // All rows are asked for before the edit, so its signals meet an outline that has already
        // given out indexes at every depth.
        Alle(gliederung);
        const QStringList vorher = Zeilen(gliederung);
        auto aenderung = fall.aenderung(*baum);
        ASSERT_NO_THROW(aenderung->Tue(&gliederung));
        EXPECT_EQ(Zeilen(gliederung), fall.danach);
        // Undoing has to restore rows that went: deleting A from Q(A,B) leaves the single row "B",
        // and this brings back "Q?" with both its answers.
        ASSERT_NO_THROW(aenderung->Zurueck(&gliederung));
        EXPECT_EQ(Zeilen(gliederung), vorher);
        // Done a second time, since the same change object must still work after it was undone.
        ASSERT_NO_THROW(aenderung->Tue(&gliederung));
        EXPECT_EQ(Zeilen(gliederung), fall.danach);
        EXPECT_EQ(TModellpruefung::Befunde(), QStringList{});
    }
}

// What a game learned, done and undone as a step of the history, reaches the outline row by
// row: a leaf that becomes a question gets its two answers, a missing side gets its animal.
TEST(Gliederungsmodell, FollowsWhatAGameLearnedWithItsRowSignals)
{
    struct Fall
    {
        const char* wozu;
        QString vorher;
        const char* knoten; // where: "" the root, "n" its "nein" answer
        TSeite seite;
        // With a question, the old leaf moves to the side the new animal doesn't take: B becomes
        // Bellt es(Hund,B) for TSeite::Ja.
        const char* frage; // none where a question lacked the side
        QString gelernt;
    };
    const Fall faelle[] = {
        {"a leaf became a question", QStringLiteral("Q(A,B)"), "n", TSeite::Ja, "Bellt es",
         QStringLiteral("Q(A,Bellt es(Hund,B))")},
        {"the root leaf became a question", QStringLiteral("Amsel"), "", TSeite::Ja, "Bellt es",
         QStringLiteral("Bellt es(Hund,Amsel)")},
        {"a missing ja side", QStringLiteral("Q(,B)"), "", TSeite::Ja, nullptr,
         QStringLiteral("Q(Hund,B)")},
        {"a missing nein side", QStringLiteral("Q(A,)"), "", TSeite::Nein, nullptr,
         QStringLiteral("Q(A,Hund)")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        TModellpruefung pruefung;
        auto baum = Baue(fall.vorher);
        // An empty string ends at its first character, which picks the root; any other text picks
        // the root's right child.
        TWissensbaum* knoten = *fall.knoten ? baum->Rechts() : baum.get();
        // Stays empty where the case has no question, and the animal then fills the missing side
        // of the question already there.
        std::optional<TInhalt> frage;
        if (fall.frage)
            frage = TInhalt::AusText(QString::fromUtf8(fall.frage));
        // Made before there is an outline; the change meets it only as the argument of Tue and
        // Zurueck.
        auto aenderung =
            Lernen({knoten, fall.seite, *TInhalt::AusText(QStringLiteral("Hund")), frage});
        TGliederung gliederung(baum.get());
        QAbstractItemModelTester tester(&gliederung,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        Alle(gliederung);
        const QStringList vorher = Zeilen(gliederung);
        const auto gelernt = Baue(fall.gelernt);
        // The expected rows come from a fresh outline of a tree built in the learned shape, so
        // rows updated step by step must equal rows made from scratch.
        const QStringList danach = Zeilen(TGliederung(gelernt.get()));
        ASSERT_NO_THROW(aenderung->Tue(&gliederung));
        EXPECT_EQ(Zeilen(gliederung), danach);
        ASSERT_NO_THROW(aenderung->Zurueck(&gliederung));
        EXPECT_EQ(Zeilen(gliederung), vorher);
        EXPECT_EQ(TModellpruefung::Befunde(), QStringList{});
    }
}

// Found anywhere in the tree, also where nothing has been shown yet, after the node searched
// from and from the top again.
TEST(Gliederungsmodell, FindsAnimalsAndQuestionsAnywhere)
{
    auto baum =
        Baue(QStringLiteral("Fliegt es(Kann es singen(Amsel,Pinguin),Bellt es(Hund,Katze))"));
    TGliederung gliederung(baum.get());
    const TGliederungssuche suche(gliederung);
    // An index without a node reads as empty text, so a search that finds nothing fails the
    // comparison instead of following a null pointer.
    const auto text = [&](const QModelIndex& index) {
        return gliederung.Knoten(index) ? gliederung.Knoten(index)->GibInhalt() : QString();
    };
    // Part of a text is enough and case doesn't matter: "kat" finds "Katze". The empty index
    // starts the search at the top.
    const QModelIndex katze = suche.Finde(QStringLiteral("kat"), {}, false);
    EXPECT_EQ(text(katze), QStringLiteral("Katze"));
    // The index found deep in the tree must also know its way up, though no row was asked for
    // before.
    EXPECT_EQ(katze.parent().data().toString(), QStringLiteral("nein: Bellt es?"));
    EXPECT_EQ(text(suche.Finde(QStringLiteral("es"), {}, true)), QStringLiteral("Fliegt es"));
    // The node searched from is passed over, though "Fliegt es" matches too; the next match depth
    // first is its ja answer.
    const QModelIndex singen = suche.Finde(QStringLiteral("es"), gliederung.index(0, 0), true);
    EXPECT_EQ(text(singen), QStringLiteral("Kann es singen"));
    // Katze is the last node depth first, so the search goes round to the root.
    EXPECT_EQ(text(suche.Finde(QStringLiteral("es"), katze, true)), QStringLiteral("Fliegt es"));
    // Without a match the search ends after its round, with an invalid index.
    EXPECT_FALSE(suche.Finde(QStringLiteral("Elefant"), {}, true).isValid());
}
