/*
 * Checks that one tree of animals and questions can be merged into another, and that the merge can
 * be undone and repeated. Trees are built from text in which a question is followed, in brackets,
 * by its ja side and then its nein side. Each case hands two such trees to Hinzunehmen, together
 * with a scripted user who answers or stays silent and logs what he is asked. The result carries
 * counts, the animals left out and a change object; the target tree must stay as it is until Tue
 * is called on that object, and Zurueck takes the change back.
 */
#include "Hinzunahme.h"

#include "Baumtext.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

// A user who answers from a script: "Tier: Frage" → "ja" or "nein"; "Tier / Anderes" → the
// questions to give in turn, split by "|"; anything else leaves the animal out. Records what was
// asked in that form, a question given with " (gegeben)", a refusal after " ← ".
class TSkriptFrager : public THinzunahmeFrager
{
public:
    explicit TSkriptFrager(QHash<QString, QString> skript) : FSkript(std::move(skript)) {}

    std::optional<bool> Antwort(const TInhalt& tier, const TInhalt& frage,
                                THerkunft herkunft) override
    {
        const QString wozu = tier.Text() + QStringLiteral(": ") + frage.Text();
        // Logged before the script is looked up, so a question that gets no answer still shows up
        // in gefragt.
        gefragt.append(wozu +
                       (herkunft == THerkunft::Gegeben ? QStringLiteral(" (gegeben)") : QString()));
        const QString antwort = FSkript.value(wozu);
        // QHash::value returns an empty string for a key the script lacks, so a missing entry acts
        // as a user who declines to answer.
        if (antwort.isEmpty())
            return std::nullopt;
        // Any other non-empty text counts as nein, so a misspelt "ja" in a script would silently
        // become a no.
        return antwort == QStringLiteral("ja");
    }
    std::optional<QString> Trennfrage(const TInhalt& tier, const TInhalt& anderes,
                                      const QString& einwand) override
    {
        const QString wozu = tier.Text() + QStringLiteral(" / ") + anderes.Text();
        gefragt.append(wozu + (einwand.isEmpty() ? QString() : QStringLiteral(" ← ") + einwand));
        // A pair missing from the script gives an empty string, which SkipEmptyParts turns into an
        // empty list, so already the first call returns nothing.
        const QStringList fragen = FSkript.value(wozu).split(u'|', Qt::SkipEmptyParts);
        // The count starts at 0 for a new pair. Its key leaves out einwand, so asking again after
        // a refusal moves on to the next question instead of repeating the first: "a|b" gives a,
        // then b, then nothing.
        const qsizetype mal = FMal[wozu]++;
        if (mal >= fragen.size())
            return std::nullopt;
        return fragen[mal];
    }

    // Holds the calls of both methods in one list, in the order they came, so a test also notices
    // a wrong order or a repeated question.
    QStringList gefragt;

private:
    QHash<QString, QString> FSkript;
    QHash<QString, qsizetype> FMal;
};

// A left-out animal as "Tier @ Frage" or "Tier @ Tier!".
QStringList Ausgelassen(const THinzunahme& ergebnis)
{
    // The mark tells two endings apart: "Rabe @ Hat es Krallen" stopped at a question, while
    // "Spatz @ Amsel!" got as far as the animal Amsel and could not be told apart from it.
    QStringList texte;
    for (const THinzunahme::TAusgelassen& tier : ergebnis.ausgelassen)
        texte.append(tier.tier.Text() + QStringLiteral(" @ ") + tier.bei.Text() +
                     (tier.beiTier ? QStringLiteral("!") : QString()));
    return texte;
}

} // namespace

// Each animal of the other tree walks this one by its own answers, or by the user's where it
// never had a question, and goes in as learning places an animal; the known ones stay as they
// are. Undone, the tree is as before, node for node; done again, as after.
TEST(Hinzunahme, EachAnimalIsPlacedByItsOwnAnswersAndEveryOldOneStaysReachable)
{
    struct Fall
    {
        const char* wozu;
        QString ziel, quelle;
        QHash<QString, QString> skript;
        // Compared only in cases that take something in; in the others it equals ziel.
        QString danach; // the tree with all taken in
        // With the left-out animals these add up to the animals in quelle. In the last case 2
        // taken in, 0 known and 1 left out account for Hund, Katze and Maus.
        int aufgenommen, bekannt;
        QStringList gefragt, ausgelassen;
    };
    // Two cases traced. Rabe flies by its own tree, is asked about Krallen and, with "nein",
    // arrives at Amsel; its own question "Ist es schwarz" separates the two, so that question
    // takes Amsel's place with Rabe on the ja side. In the last case Hund goes in first under
    // "Bellt es", then Katze under "Miaut es"; Maus answers nein to both, reaches Amsel with no
    // question of its own left, and the user has to be asked.
    const Fall faelle[] = {
        {"taught at different leaves: nothing to ask",
         "Fliegt es(Hat es Krallen(Adler,Amsel),Hund)",
         "fliegt ES?(Amsel,Miaut es(Katze,Hund))",
         {},
         "Fliegt es(Hat es Krallen(Adler,Amsel),Miaut es(Katze,Hund))",
         1,
         2,
         {},
         {}},
        {"taught at the same leaf: the other's question is asked, and the answer places it",
         "Fliegt es(Hat es Krallen(Adler,Amsel),Hund)",
         "Fliegt es(Ist es schwarz(Rabe,Amsel),Hund)",
         {{"Rabe: Hat es Krallen", "nein"}},
         "Fliegt es(Hat es Krallen(Adler,Ist es schwarz(Rabe,Amsel)),Hund)",
         1,
         2,
         {"Rabe: Hat es Krallen"},
         {}},
        {"the same, answered the other way",
         "Fliegt es(Hat es Krallen(Adler,Amsel),Hund)",
         "Fliegt es(Ist es schwarz(Rabe,Amsel),Hund)",
         {{"Rabe: Hat es Krallen", "ja"}},
         "Fliegt es(Hat es Krallen(Ist es schwarz(Rabe,Adler),Amsel),Hund)",
         1,
         2,
         {"Rabe: Hat es Krallen"},
         {}},
        {"the same, left out without an answer",
         "Fliegt es(Hat es Krallen(Adler,Amsel),Hund)",
         "Fliegt es(Ist es schwarz(Rabe,Amsel),Hund)",
         {},
         "Fliegt es(Hat es Krallen(Adler,Amsel),Hund)",
         0,
         2,
         {"Rabe: Hat es Krallen"},
         {"Rabe @ Hat es Krallen"}},
        {"known by name, in any case and with blanks",
         "Fliegt es(Amsel,Hund)",
         "Bellt es( hund,AMSEL)",
         {},
         "Fliegt es(Amsel,Hund)",
         0,
         2,
         {},
         {}},
        {"no question of its own tells it apart: the user gives one",
         "Fliegt es(Amsel,Hund)",
         "Fliegt es(Spatz,Hund)",
         {{"Spatz / Amsel", "Ist es klein"}, {"Spatz: Ist es klein", "ja"}},
         "Fliegt es(Ist es klein(Spatz,Amsel),Hund)",
         1,
         1,
         {"Spatz / Amsel", "Spatz: Ist es klein (gegeben)"},
         {}},
        {"a question given that the way asks already is refused, and asked again",
         "Fliegt es(Amsel,Hund)",
         "Fliegt es(Spatz,Hund)",
         {{"Spatz / Amsel", "fliegt es?"}},
         "Fliegt es(Amsel,Hund)",
         0,
         1,
         {"Spatz / Amsel",
          "Spatz / Amsel ← „fliegt es?“ wird auf dem Weg zu „Amsel“ schon gefragt und kann die "
          "beiden nicht unterscheiden. Bitte geben Sie eine andere Frage an."},
         {"Spatz @ Amsel!"}},
        {"refused as the other animal and as too long, then taken; left out without its answer",
         "Fliegt es(Amsel,Hund)",
         "Fliegt es(Spatz,Hund)",
         {{"Spatz / Amsel",
           "amsel|Ist es ein ganz besonders kleiner und sehr flinker Vogel?|Ist es klein"}},
         "Fliegt es(Amsel,Hund)",
         0,
         1,
         {"Spatz / Amsel",
          "Spatz / Amsel ← „amsel“ ist das Tier, von dem „Spatz“ unterschieden werden soll. "
          "Bitte geben Sie eine Frage an.",
          "Spatz / Amsel ← Die Frage ist länger als 50 Zeichen. Bitte geben Sie eine kürzere "
          "Frage an.",
          "Spatz: Ist es klein (gegeben)"},
         {"Spatz @ Amsel!"}},
        {"51 characters are refused; 50 and a \"?\" are taken, a letter decomposed counting once",
         "Fliegt es(Amsel,Hund)",
         "Fliegt es(Spatz,Hund)",
         {{"Spatz / Amsel", "Ist es ein Tier, das gern in ganz hohen Bäumen lebt|"
                            "Ist es ein Tier, das oft in sehr hohen Ba\u0308umen lebt?"},
          {"Spatz: Ist es ein Tier, das oft in sehr hohen Bäumen lebt", "ja"}},
         "Fliegt es(Ist es ein Tier, das oft in sehr hohen Bäumen lebt(Spatz,Amsel),Hund)",
         1,
         1,
         {"Spatz / Amsel",
          "Spatz / Amsel ← Die Frage ist länger als 50 Zeichen. Bitte geben Sie eine kürzere "
          "Frage an.",
          "Spatz: Ist es ein Tier, das oft in sehr hohen Bäumen lebt (gegeben)"},
         {}},
        {"no question in common",
         "Fliegt es(Amsel,Hund)",
         "Schwimmt es(Fisch,Vogel)",
         {{"Fisch: Fliegt es", "nein"}, {"Vogel: Fliegt es", "ja"}},
         "Fliegt es(Schwimmt es(Amsel,Vogel),Schwimmt es(Fisch,Hund))",
         2,
         0,
         {"Fisch: Fliegt es", "Vogel: Fliegt es"},
         {}},
        {"a question that lacks the side the answer leads to takes the animal",
         "Fliegt es(,Hund)",
         "Fliegt es(Amsel,Katze)",
         {},
         "Fliegt es(Amsel,Hund)",
         1,
         0,
         {"Katze / Hund"},
         {"Katze @ Hund!"}},
        {"animals taken in meet those taken in before them",
         "Amsel",
         "Bellt es(Hund,Miaut es(Katze,Maus))",
         {},
         "Bellt es(Hund,Miaut es(Katze,Amsel))",
         2,
         0,
         {"Maus / Amsel"},
         {"Maus @ Amsel!"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        auto ziel = Baue(fall.ziel);
        const auto quelle = Baue(fall.quelle);
        // A new one for each case, so that neither the log nor the counts of questions already
        // given carry over.
        TSkriptFrager frager(fall.skript);
        // The change in the result works on ziel itself, so ziel has to stay alive for as long as
        // the change is used.
        THinzunahme ergebnis = Hinzunehmen(*ziel, *quelle, frager, QStringLiteral("kind.dat"));
        EXPECT_EQ(Baumtext(ziel.get()), fall.ziel) << "changed before the change is done";
        EXPECT_EQ(ergebnis.aufgenommen, fall.aufgenommen);
        EXPECT_EQ(ergebnis.bekannt, fall.bekannt);
        EXPECT_EQ(frager.gefragt, fall.gefragt);
        EXPECT_EQ(Ausgelassen(ergebnis), fall.ausgelassen);
        // A change exists exactly when at least one animal is taken in. The assertion also ends
        // the test before a wrong null or a needless change could mislead the steps below.
        ASSERT_EQ(ergebnis.aenderung != nullptr, fall.aufgenommen > 0);
        if (!ergebnis.aenderung)
            continue;
        // The second round shows that Zurueck leaves a tree on which the same change object can be
        // done again, with the same outcome.
        for (int mal = 0; mal < 2; ++mal) {
            ergebnis.aenderung->Tue(nullptr);
            EXPECT_EQ(Baumtext(ziel.get()), fall.danach);
            EXPECT_EQ(FalscheEltern(*ziel), QStringList());
            ergebnis.aenderung->Zurueck(nullptr);
            EXPECT_EQ(Baumtext(ziel.get()), fall.ziel);
        }
    }
}

// The change is one step, named after what it takes in and from where.
TEST(Hinzunahme, TheStepIsNamedByHowManyAndFromWhere)
{
    // With an empty script, only animals that can be placed by their own answers are taken in.
    TSkriptFrager niemand({});
    auto ziel = Baue(QStringLiteral("Fliegt es(Amsel,Hund)"));
    // The source tree is a temporary that is destroyed at the end of this statement, so the name
    // below is read from a result that has outlived it.
    const THinzunahme eines =
        Hinzunehmen(*ziel, *Baue(QStringLiteral("Fliegt es(Amsel,Bellt es(Hund,Katze))")), niemand,
                    QStringLiteral("kind2.dat"));
    ASSERT_NE(eines.aenderung, nullptr);
    EXPECT_EQ(eines.aenderung->Name(), QStringLiteral("1 Tier aus „kind2.dat“ hinzunehmen"));
    // The first change was never done, so ziel still holds only Amsel and Hund. Katze therefore
    // counts as new again, and with Maus that makes 2.
    const THinzunahme zwei = Hinzunehmen(
        *ziel, *Baue(QStringLiteral("Fliegt es(Amsel,Bellt es(Hund,Miaut es(Katze,Maus)))")),
        niemand, QStringLiteral("kind3.dat"));
    ASSERT_NE(zwei.aenderung, nullptr);
    EXPECT_EQ(zwei.aenderung->Name(), QStringLiteral("2 Tiere aus „kind3.dat“ hinzunehmen"));
}
