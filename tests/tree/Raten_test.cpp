/*
 * Plays the animal guessing game against scripted answers and checks what it asked, what it
 * reported and what the tree looked like afterwards. A tree is written as text, where "Q(A,B)" is
 * a question with A on the "ja" side and B on the "nein" side. A TSkript gets its answers and its
 * lessons, pairs of animal and question, in advance, hands them out in order and records the
 * game's side of the talk. A script that runs out stands for the program ending. Games change the
 * tree they are played on, so table rows work on trees of their own.
 */
#include "Baumtext.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

namespace {

constexpr bool Ja = true;
constexpr bool Nein = false;

} // namespace

TEST(Raten, RightGuessOnTheInitialTree)
{
    auto baum = Baue(QStringLiteral("Amsel"));
    TSkript skript({Ja});
    Spiele(*baum, skript);
    EXPECT_EQ(skript.fragen, QStringList{QStringLiteral("Ist das Tier ein(e) Amsel?")});
    EXPECT_EQ(skript.meldungen, QStringList{QStringLiteral("Ich bin gut...")});
    // A right guess leaves no protocol line; questions answered on the way and wrong guesses do.
    EXPECT_TRUE(skript.protokoll.isEmpty());
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Amsel"));
}

TEST(Raten, WrongGuessLearnsTheNewAnimalOnTheJaSide)
{
    auto baum = Baue(QStringLiteral("Amsel"));
    TSkript skript({Nein}, {{QStringLiteral("Hund"), QStringLiteral("Bellt es")}});
    Spiele(*baum, skript);
    EXPECT_EQ(skript.protokoll, QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});
    // The guessed leaf gives way to the new question: the new animal goes to the left as "ja", and
    // the old one moves to the right as "nein".
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Bellt es(Hund,Amsel)"));

    // The second game runs on the same tree object, so it shows that the learned question is in
    // use at once and not just stored.
    TSkript naechstes({Ja});
    Spiele(*baum, naechstes);
    EXPECT_EQ(naechstes.fragen.first(), QStringLiteral("Bellt es?"));
}

TEST(Raten, ProtocolOfATwoLevelWalk)
{
    struct Fall
    {
        // An initializer_list only points to its elements. They live as long as the table because
        // the table is brace-initialised in place; a row built in a helper function and returned
        // would be left with dangling answers.
        std::initializer_list<bool> antworten;
        QStringList protokoll;
        QStringList meldungen;
    };
    // With "Ja, Nein" the walk goes from Q to A and the guess is wrong, so both lines are in the
    // protocol and no message comes. With "Nein, Ja" it goes to B and guesses right, which leaves
    // just the line for Q.
    const Fall faelle[] = {
        {{Ja, Nein},
         {QStringLiteral("Q? |ja"), QStringLiteral("Ist das Tier ein(e) A? |nein")},
         {}},
        {{Nein, Ja}, {QStringLiteral("Q? |nein")}, {QStringLiteral("Ich bin gut...")}},
    };
    for (const Fall& fall : faelle) {
        auto baum = Baue(QStringLiteral("Q(A,B)"));
        // Both rows get the lesson, but only the first one loses its guess and uses it.
        TSkript skript(fall.antworten, {{QStringLiteral("X"), QStringLiteral("R")}});
        Spiele(*baum, skript);
        EXPECT_EQ(skript.protokoll, fall.protokoll);
        EXPECT_EQ(skript.meldungen, fall.meldungen);
    }
}

TEST(Raten, QuestionsAreAskedWithOneMoreQuestionMark)
{
    auto baum = Baue(QStringLiteral("Fliegt es?(Amsel,Hund)"));
    TSkript skript({Ja, Ja});
    Spiele(*baum, skript);
    // The mark is added without looking at the stored text, so a question that already ends in one
    // is shown with two. This is why learning takes one mark off what the user types.
    EXPECT_EQ(skript.fragen.first(), QStringLiteral("Fliegt es??"));
}

TEST(Raten, FiftyCharacterAnimalGivesAGuessOfSeventyOne)
{
    const QString tier = QStringLiteral("K").repeated(50);
    auto baum = Baue(tier);
    TSkript skript({Nein}, {{QStringLiteral("X"), QStringLiteral("R")}});
    Spiele(*baum, skript);
    // The fixed words "Ist das Tier ein(e) " have 20 characters and the question mark is one more:
    // 20 + 50 + 1 = 71. Neither the guess nor its protocol line may be shortened.
    EXPECT_EQ(skript.fragen.first().size(), 71);
    EXPECT_EQ(skript.protokoll.first(), skript.fragen.first() + QStringLiteral(" |nein"));
}

TEST(Lernen, RefusesInputThatWouldBreakTheTree)
{
    const QString gut = QStringLiteral("Hund");
    const QString frage = QStringLiteral("Bellt es");
    // Each row spoils just one of the two fields and leaves the other good, so the single warning
    // can only come from the spoiled one.
    const std::pair<QString, QString> schlecht[] = {
        {QString(), frage},
        {QStringLiteral("   "), frage},
        {gut, QString()},
        {gut, QStringLiteral("\t ")},
        {QStringLiteral("Hund 🐕"), frage},
        {gut, QStringLiteral("Bellt es 吠")},
        // Nothing is left of a question that is only its question mark.
        {gut, QStringLiteral(" ? ")},
        // The animal that was guessed, written another way, is not a new one.
        {QStringLiteral(" amsel "), frage},
        {QStringLiteral("AMSEL"), frage},
        // Control characters cannot be stored, as pasted text may bring them.
        {QStringLiteral("Hu\tnd"), frage},
        {gut, QStringLiteral("Bellt\nes")},
        {gut, QStringLiteral("Bellt es\x7f")},
        {QStringLiteral("Hu\u0085nd"), frage},
        {gut, QStringLiteral("Bellt\u2028es")},
    };
    for (const auto& eingabe : schlecht) {
        auto baum = Baue(QStringLiteral("Amsel"));
        // The refused pair is followed by a good one. The single "Nein" is enough for both,
        // because a refusal asks for the input again and not for the guess.
        TSkript skript({Nein}, {eingabe, {gut, frage}});
        Spiele(*baum, skript);
        EXPECT_EQ(skript.warnungen.size(), 1)
            << eingabe.first.toStdString() << "|" << eingabe.second.toStdString();
        // The tree holds the second pair alone, so nothing of the refused input got in.
        EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Bellt es(Hund,Amsel)"));
    }
}

TEST(Lernen, WarningNamesTheForeignCharacter)
{
    auto baum = Baue(QStringLiteral("Amsel"));
    // Both the first and the last letter are foreign; the warning is expected to quote the first.
    // With no second lesson in the script, the game ends after the refusal and the tree stays as
    // it was.
    TSkript skript({Nein}, {{QStringLiteral("Łoś"), QStringLiteral("Hat es ein Geweih")}});
    Spiele(*baum, skript);
    // A failed ASSERT leaves the test here, which keeps first() below from being called on an
    // empty list.
    ASSERT_EQ(skript.warnungen.size(), 1);
    EXPECT_TRUE(skript.warnungen.first().contains(QStringLiteral("„Ł“")));
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Amsel"));
}

TEST(Lernen, NothingIsLearnedWhenTheProgramEnds)
{
    auto baum = Baue(QStringLiteral("Amsel"));
    // The guess is answered but no lesson follows, so the program ends while the game is asking
    // for the new animal.
    TSkript skript({Nein});
    Spiele(*baum, skript);
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Amsel"));
}

// Nobody is left to answer once the program ends: the game stops at the question it asks,
// however deep the tree below it, and learns nothing.
TEST(Raten, TheGameEndsAtOnceWhenTheProgramEnds)
{
    struct Fall
    {
        const char* wozu;
        // The row owns its tree, which lets the long chain be moved in. The table therefore cannot
        // be const or copied.
        std::unique_ptr<TWissensbaum> baum;
        std::initializer_list<bool> antworten;
        QStringList fragen;
    };
    // A question with an animal on "ja" and the next question on "nein", 20,000 times; built
    // from below.
    auto kette = std::make_unique<TWissensbaum>(QStringLiteral("F20000"));
    // The test counts down before the body runs, so i goes from 19,999 to 0. F0 ends up as the
    // root and F20000 as the leaf at the bottom.
    for (int i = 20'000; i-- > 0;) {
        auto oben = std::make_unique<TWissensbaum>(QStringLiteral("F%1").arg(i));
        oben->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("T%1").arg(i)));
        // The new question takes over the chain built so far; only after that may kette be set to
        // the new top.
        oben->SetzeRechts(std::move(kette));
        kette = std::move(oben);
    }
    // Every row has one answer fewer than questions expected: the last question is asked, gets no
    // answer and ends the game. Three times "Nein" in the chain thus gives F0 to F3 and nothing
    // below.
    Fall faelle[] = {
        {"at the first question", Baue(QStringLiteral("Q(R(A,B),C)")), {}, {QStringLiteral("Q?")}},
        {"below it, with ja standing",
         Baue(QStringLiteral("Q(R(A,B),C)")),
         {Ja},
         {QStringLiteral("Q?"), QStringLiteral("R?")}},
        {"at the guess",
         Baue(QStringLiteral("Amsel")),
         {},
         {QStringLiteral("Ist das Tier ein(e) Amsel?")}},
        {"in a chain of 20,000 questions",
         std::move(kette),
         {Nein, Nein, Nein},
         {QStringLiteral("F0?"), QStringLiteral("F1?"), QStringLiteral("F2?"),
          QStringLiteral("F3?")}},
    };
    // Each node's level, side and text: the tree as it is, however deep.
    const auto abdruck = [](const TBinBaum& baum) {
        QString text;
        Durchlaufe(&baum, [&](const TBinBaum& knoten, int ebene, TSeite seite) {
            // Level and side are part of the print, so a node that was moved shows up even if all
            // texts are still there.
            text += QStringLiteral("%1%2%3|").arg(ebene).arg(int(seite)).arg(knoten.GibInhalt());
        });
        return text;
    };
    for (Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        // Taken before the game, as the comparison below needs the untouched state.
        const QString vorher = abdruck(*fall.baum);
        TSkript skript(fall.antworten);
        // Raten is called directly to see its result, which is false for a game broken off.
        EXPECT_FALSE(fall.baum->Raten(skript));
        EXPECT_EQ(skript.fragen, fall.fragen);
        EXPECT_TRUE(skript.meldungen.isEmpty());
        EXPECT_EQ(abdruck(*fall.baum), vorher);
    }
}

TEST(Raten, MissingSubtreeIsFilledWithTheNewAnimal)
{
    struct Fall
    {
        const char* baum;
        bool antwort;
        const char* danach;
    };
    // The answer in each row leads to the side that is empty, so there is no animal to guess and
    // the new one goes straight into the gap.
    const Fall faelle[] = {
        {"Q(,B)", Ja, "Q(X,B)"},
        {"Q(A,)", Nein, "Q(A,X)"},
    };
    for (const Fall& fall : faelle) {
        auto baum = Baue(QString::fromUtf8(fall.baum));
        TSkript skript({fall.antwort}, {{QStringLiteral("X"), QString()}});
        Spiele(*baum, skript);
        // With no old animal to tell apart from the new one, no question is asked for, and the
        // empty one in the lesson does no harm.
        EXPECT_FALSE(skript.mitFrage);
        // The one line is that of Q; a guess would have added a second.
        EXPECT_EQ(skript.protokoll.size(), 1);
        EXPECT_EQ(Baumtext(baum.get()), QString::fromUtf8(fall.danach));
    }
}

TEST(Lernen, InputIsStoredAsItIsMeant)
{
    struct Fall
    {
        const char* wozu;
        QString tier, frage, baum;
    };
    const Fall faelle[] = {
        {"composed characters", QStringLiteral("Ba\u0308r"), QStringLiteral("Brummt e\u0301s"),
         QStringLiteral("Brummt és(Bär,Amsel)")},
        {"no blanks at either end", QStringLiteral("  Hund\t"), QStringLiteral(" Bellt es  "),
         QStringLiteral("Bellt es(Hund,Amsel)")},
        {"the program's own question mark", QStringLiteral("Hund"), QStringLiteral("Bellt es?"),
         QStringLiteral("Bellt es(Hund,Amsel)")},
        {"one question mark and its blanks", QStringLiteral("Hund"), QStringLiteral("Bellt es ?? "),
         QStringLiteral("Bellt es ?(Hund,Amsel)")},
        {"a question mark inside stays", QStringLiteral("Hund?"), QStringLiteral("Bellt es? Laut"),
         QStringLiteral("Bellt es? Laut(Hund?,Amsel)")},
        {"no blank left by the cut", QStringLiteral("x").repeated(49) + QStringLiteral(" y"),
         QStringLiteral("Q"), QStringLiteral("Q(%1,Amsel)").arg(QStringLiteral("x").repeated(49))},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        auto baum = Baue(QStringLiteral("Amsel"));
        TSkript skript({Nein}, {{fall.tier, fall.frage}});
        Spiele(*baum, skript);
        // Tidying up is silent: none of these inputs may cause a warning. Joining the list prints
        // the unexpected ones on failure.
        EXPECT_TRUE(skript.warnungen.isEmpty()) << skript.warnungen.join(u'|').toStdString();
        EXPECT_EQ(Baumtext(baum.get()), fall.baum);
    }
}

TEST(Lernen, TheGuessedAnimalIsRefusedAsTheNewOne)
{
    auto baum = Baue(QStringLiteral("Amsel"));
    TSkript skript({Nein}, {{QStringLiteral("amsel"), QStringLiteral("Singt es")},
                            {QStringLiteral("Drossel"), QStringLiteral("Singt es")}});
    Spiele(*baum, skript);
    ASSERT_EQ(skript.warnungen.size(), 1);
    // The warning quotes the animal as the tree spells it, not as it was typed.
    EXPECT_TRUE(skript.warnungen.first().contains(QStringLiteral("„Amsel“")));
    // The refusal points to the field at fault, here the animal, although the question was entered
    // along with it.
    EXPECT_EQ(skript.felder, std::vector{TRatedialog::TFeld::Tier});
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Singt es(Drossel,Amsel)"));
}

// A question asked on the way to the wrong guess cannot tell the new animal apart: the game
// would pass it by for good. Compared as the user means it.
TEST(Lernen, AQuestionAskedOnTheWayIsRefused)
{
    // The first two repeat the question just above the guess, once in other spelling; the third
    // repeats the root, so the whole way has to be compared and not just the last step.
    for (const QString& wiederholt :
         {QStringLiteral("Bellt es"), QStringLiteral(" bellt ES? "), QStringLiteral("Fliegt es")}) {
        SCOPED_TRACE(wiederholt.toStdString());
        auto baum = Baue(QStringLiteral("Fliegt es(Amsel,Bellt es(Hund,Katze))"));
        // "Nein" at the root and "Ja" at "Bellt es" lead to Hund, and the last "Nein" rejects it.
        // The second lesson then puts "Heult es" in the place of Hund.
        TSkript skript({Nein, Ja, Nein}, {{QStringLiteral("Wolf"), wiederholt},
                                          {QStringLiteral("Wolf"), QStringLiteral("Heult es")}});
        Spiele(*baum, skript);
        ASSERT_EQ(skript.warnungen.size(), 1);
        EXPECT_TRUE(skript.warnungen.first().contains(QStringLiteral("schon gefragt")));
        EXPECT_EQ(skript.felder, std::vector{TRatedialog::TFeld::Frage});
        EXPECT_EQ(Baumtext(baum.get()),
                  QStringLiteral("Fliegt es(Amsel,Bellt es(Heult es(Wolf,Hund),Katze))"));
    }
}

TEST(Lernen, AControlCharacterIsNamedInTheWarning)
{
    // Characters that would be invisible in a message are given by name, or by their code where
    // they have none here.
    const std::pair<QString, const char*> faelle[] = {
        {QStringLiteral("Hu\tnd"), "Tabulator"},
        {QStringLiteral("Hu\nnd"), "Zeilenumbruch"},
        {QStringLiteral("Hu\x01nd"), "Steuerzeichen U+0001"},
    };
    for (const auto& [tier, name] : faelle) {
        auto baum = Baue(QStringLiteral("Amsel"));
        TSkript skript({Nein}, {{tier, QStringLiteral("Bellt es")}});
        Spiele(*baum, skript);
        ASSERT_EQ(skript.warnungen.size(), 1);
        EXPECT_TRUE(skript.warnungen.first().contains(QString::fromUtf8(name)))
            << skript.warnungen.first().toStdString();
    }
}

// A step back at a question or the guess asks the question before again, with the answer given
// to it selected and its protocol line gone; at the first question it does nothing. The way the
// game reports follows.
TEST(Raten, AStepBackAsksTheQuestionBeforeWithItsAnswer)
{
    using Z = TSkript::TZug;
    struct Fall
    {
        const char* wozu;
        std::initializer_list<Z> zuege;
        // The way is reported once for each question asked, so wege and fragen have the same
        // length.
        QStringList fragen, wege, protokoll;
        // Holds one entry for each question asked again, the answer it had before; questions asked
        // for the first time add nothing.
        std::vector<bool> gewaehlt;
        QStringList meldungen;
    };
    const QString q = QStringLiteral("Q?"), r = QStringLiteral("R?");
    const auto rate = [](const char* tier) {
        return QStringLiteral("Ist das Tier ein(e) %1?").arg(QString::fromUtf8(tier));
    };
    const QStringList gut{QStringLiteral("Ich bin gut...")};
    // In the last row, the first step back at the guess of B returns to R with "nein" selected,
    // the second to Q with "ja" selected. The third finds nothing before Q and is used up without
    // asking again. Seven moves thus give six questions, and the protocol keeps only the way
    // finally taken, Q and C.
    const Fall faelle[] = {
        {"at the first question",
         {Z::Zurueck, Z::Zurueck, Z::Nein, Z::Ja},
         {q, rate("C")},
         {"Q", "Q>C"},
         {"Q? |nein"},
         {},
         gut},
        {"at a middle question",
         {Z::Ja, Z::Zurueck, Z::Nein, Z::Ja},
         {q, r, q, rate("C")},
         {"Q", "Q>R", "Q", "Q>C"},
         {"Q? |nein"},
         {true},
         gut},
        {"at the guess",
         {Z::Ja, Z::Nein, Z::Zurueck, Z::Ja, Z::Ja},
         {q, r, rate("B"), r, rate("A")},
         {"Q", "Q>R", "Q>R>B", "Q>R", "Q>R>A"},
         {"Q? |ja", "R? |ja"},
         {false},
         gut},
        {"twice, back to the first question",
         {Z::Ja, Z::Nein, Z::Zurueck, Z::Zurueck, Z::Zurueck, Z::Nein, Z::Nein},
         {q, r, rate("B"), r, q, rate("C")},
         {"Q", "Q>R", "Q>R>B", "Q>R", "Q", "Q>C"},
         {"Q? |nein", "Ist das Tier ein(e) C? |nein"},
         {false, true},
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        auto baum = Baue(QStringLiteral("Q(R(A,B),C)"));
        TSkript skript(fall.zuege);
        Spiele(*baum, skript);
        EXPECT_EQ(skript.fragen, fall.fragen);
        EXPECT_EQ(skript.wege, fall.wege);
        EXPECT_EQ(skript.protokoll, fall.protokoll);
        EXPECT_EQ(skript.gewaehlt, fall.gewaehlt);
        EXPECT_EQ(skript.meldungen, fall.meldungen);
    }
}

// A question left by a step back is no longer on the way: learning may take it; one still on
// the way is refused.
TEST(Lernen, AfterAStepBackOnlyTheQuestionsOnTheWayCount)
{
    using Z = TSkript::TZug;
    auto baum = Baue(QStringLiteral("Q(R(A,B),C)"));
    // "Ja" reaches R, the step back drops it, and two times "Nein" lead past Q to the wrong guess
    // of C. Of the two lessons, Q is still on the way and is refused, while R is accepted.
    TSkript skript(
        {Z::Ja, Z::Zurueck, Z::Nein, Z::Nein},
        {{QStringLiteral("X"), QStringLiteral("Q")}, {QStringLiteral("X"), QStringLiteral("R")}});
    Spiele(*baum, skript);
    ASSERT_EQ(skript.warnungen.size(), 1);
    EXPECT_TRUE(skript.warnungen.first().contains(QStringLiteral("„Q?“")));
    // The same question may stand in the tree twice, as long as no single way from the root meets
    // it twice.
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Q(R(A,B),R(X,C))"));
}

// Escape while learning goes back to what was answered last, the guess or a question whose side
// is missing: its protocol line goes, and the game goes on from there.
TEST(Lernen, EscapeGoesBackToWhatWasAnsweredLast)
{
    using Z = TSkript::TZug;
    struct Fall
    {
        const char* wozu;
        QString baum;
        std::initializer_list<Z> zuege;
        QStringList fragen, protokoll;
    };
    // In the first row, Escape asks for A again, the step back then returns to Q, and "Nein" leads
    // to B. In the second row no guess was made, so Escape returns to Q itself. Either way the old
    // "ja" line has to be gone, or the protocol would hold Q twice.
    const Fall faelle[] = {
        {"at a wrong guess",
         "Q(A,B)",
         {Z::Ja, Z::Nein, Z::Zurueck, Z::Nein, Z::Ja},
         {"Q?", "Ist das Tier ein(e) A?", "Ist das Tier ein(e) A?", "Q?", "Ist das Tier ein(e) B?"},
         {"Q? |nein"}},
        {"at a question whose side is missing",
         "Q(,B)",
         {Z::Ja, Z::Nein, Z::Ja},
         {"Q?", "Q?", "Ist das Tier ein(e) B?"},
         {"Q? |nein"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        auto baum = Baue(fall.baum);
        // Escape stands in the place of the animal and uses up the only lesson, so the game has to
        // go on with the moves left.
        TSkript skript(fall.zuege, {{TSkript::Escape, QString()}});
        Spiele(*baum, skript);
        EXPECT_EQ(skript.fragen, fall.fragen);
        EXPECT_EQ(skript.protokoll, fall.protokoll);
        EXPECT_EQ(skript.zurueckZumRaten, 1);
        EXPECT_EQ(skript.meldungen, QStringList{QStringLiteral("Ich bin gut...")});
        // Leaving the learning step must not leave a half-made change behind, such as a filled gap
        // in "Q(,B)".
        EXPECT_EQ(Baumtext(baum.get()), fall.baum);
    }
}
