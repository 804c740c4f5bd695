/*
 * Tests the starter knowledge, a yes/no tree of animals, against tables of questions and answers
 * written by hand. The fixture loads the file anew for each test; Tiere flattens the tree into its
 * leaves with the answers leading to them, from which tests take names, counts and path lengths.
 * Wege spells each path in the short names of Fragen, so that a whole game can be scripted from it
 * and its questions compared word for word. A question, animal or path changed in the knowledge
 * file therefore needs the same change in these tables.
 */
#include "Inhalt.h"
#include "Pruefung.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// While Tiere searches, blatt also points to inner nodes; in its result, only to leaves. The front
// of antworten is the answer to the root question, true for "ja", and its size is the number of
// questions asked before the guess.
struct TTier
{
    // Not owned: it points into the tree given to Tiere, which must outlive it.
    const TWissensbaum* blatt;
    std::deque<bool> antworten; // the way there from the root
};

// Walks depth first with a stack of its own instead of recursion. The "nein" child is pushed last
// and so taken first: Bellt es(Hund,Kann es fliegen(Amsel,Forelle)) gives Forelle {false, false},
// Amsel {false, true}, Hund {true}. The tests here do not depend on that order.
std::vector<TTier> Tiere(const TWissensbaum& wurzel)
{
    std::vector<TTier> tiere;
    std::vector<TTier> offen{{&wurzel, {}}};
    while (!offen.empty()) {
        // A copy, as pop_back destroys the element that a reference would point to.
        TTier t = offen.back();
        offen.pop_back();
        if (t.blatt->IstBlatt()) {
            tiere.push_back(t);
            continue;
        }
        for (const bool ja : {true, false}) {
            // Links is the "ja" side, Rechts the "nein" side. Each child extends its own copy of
            // the path, so the branches do not mix.
            TTier weiter{ja ? t.blatt->Links() : t.blatt->Rechts(), t.antworten};
            weiter.antworten.push_back(ja);
            // A missing child is passed over here; EveryNodeIsSound is the test that reports it.
            if (weiter.blatt)
                offen.push_back(weiter);
        }
    }
    return tiere;
}

// Each question by a short name, as the table below uses it.
const std::pair<const char*, const char*> Fragen[] = {
    {"Milch", "Trinkt es als Baby Milch bei seiner Mutter?"},
    {"Flossen", "Hat es Flossen?"},
    {"Fell", "Hat es Fell?"},
    {"Auto", "Ist es größer als ein Auto?"},
    {"Hufe", "Hat es Hufe?"},
    {"Hof", "Lebt es auf dem Bauernhof?"},
    {"Reiten", "Reiten Menschen oft auf ihm?"},
    {"Muht", "Muht es?"},
    {"Grunzt", "Grunzt es?"},
    {"Meckert", "Meckert es?"},
    {"Wald", "Lebt es bei uns im Wald?"},
    {"Streifen", "Hat es Streifen?"},
    {"Hals", "Hat es einen sehr langen Hals?"},
    {"Zoo", "Sieht man es bei uns nur im Zoo?"},
    {"Hände", "Hat es Hände wie ein Mensch?"},
    {"Bambus", "Frisst es fast nur Bambus?"},
    {"Fleisch", "Frisst es Fleisch?"},
    {"Schwanz", "Hat es einen langen Schwanz?"},
    {"Rüssel", "Hat es einen Rüssel?"},
    {"Höcker", "Hat es Höcker auf dem Rücken?"},
    {"Haustier", "Haben viele Kinder es als Haustier?"},
    {"Bellt", "Bellt es?"},
    {"Miaut", "Miaut es?"},
    {"Ohren", "Hat es lange Ohren?"},
    {"Backen", "Stopft es Futter in seine Backen?"},
    {"Buschig", "Hat es einen buschigen Schwanz?"},
    {"Baum", "Springt es von Baum zu Baum?"},
    {"Rot", "Hat es rotes Fell?"},
    {"Stacheln", "Hat es Stacheln?"},
    {"Hand", "Passt es in eine Hand?"},
    {"Fliegt", "Kann es fliegen?"},
    {"Schwimmt", "Schwimmt es gern im Wasser?"},
    {"Federn", "Hat es Federn?"},
    {"Quakt", "Quakt es?"},
    {"Kamm", "Hat es einen roten Kamm auf dem Kopf?"},
    {"Krallen", "Fängt es Tiere mit seinen Krallen?"},
    {"Nacht", "Jagt es in der Nacht?"},
    {"Langbeinig", "Hat es lange Beine?"},
    {"Spricht", "Kann es sprechen lernen?"},
    {"Schwarm", "Lebt es in großen Schwärmen?"},
    {"Beine", "Hat es Beine?"},
    {"Sechs", "Hat es sechs Beine?"},
    {"Honig", "Macht es Honig?"},
    {"Gelbschwarz", "Ist es gelb-schwarz gestreift?"},
    {"Punkte", "Ist es rot mit schwarzen Punkten?"},
    {"Flügel", "Hat es bunte Flügel?"},
    {"Mehr", "Hat es mehr als sechs Beine?"},
    {"Scheren", "Hat es Scheren?"},
    {"Panzer", "Kann es seinen Kopf in einen Panzer ziehen?"},
    {"Farbe", "Kann es seine Farbe wechseln?"},
    {"Fluss", "Lebt es in Flüssen?"},
    {"Wasser", "Lebt es im Wasser?"},
    {"Meer", "Lebt es im Meer?"},
    {"Orange", "Ist es orange?"},
    {"Arme", "Hat es acht Arme?"},
    {"Fühler", "Hat es Fühler am Kopf?"},
    {"Schuppen", "Hat es Schuppen?"},
};

// Each animal with the answers a child gives on the way to it, checked by hand against every
// question: "+" is "ja", "-" is "nein".
const std::pair<const char*, const char*> Wege[] = {
    {"Seehund", "Milch+ Flossen+ Fell+"},
    {"Wal", "Milch+ Flossen+ Fell- Auto+"},
    {"Delfin", "Milch+ Flossen+ Fell- Auto-"},
    {"Pferd", "Milch+ Flossen- Hufe+ Hof+ Reiten+"},
    {"Kuh", "Milch+ Flossen- Hufe+ Hof+ Reiten- Muht+"},
    {"Schwein", "Milch+ Flossen- Hufe+ Hof+ Reiten- Muht- Grunzt+"},
    {"Ziege", "Milch+ Flossen- Hufe+ Hof+ Reiten- Muht- Grunzt- Meckert+"},
    {"Schaf", "Milch+ Flossen- Hufe+ Hof+ Reiten- Muht- Grunzt- Meckert-"},
    {"Wildschwein", "Milch+ Flossen- Hufe+ Hof- Wald+ Grunzt+"},
    {"Reh", "Milch+ Flossen- Hufe+ Hof- Wald+ Grunzt-"},
    {"Zebra", "Milch+ Flossen- Hufe+ Hof- Wald- Streifen+"},
    {"Giraffe", "Milch+ Flossen- Hufe+ Hof- Wald- Streifen- Hals+"},
    {"Elch", "Milch+ Flossen- Hufe+ Hof- Wald- Streifen- Hals-"},
    {"Affe", "Milch+ Flossen- Hufe- Zoo+ Hände+"},
    {"Panda", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus+"},
    {"Tiger", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus- Fleisch+ Streifen+"},
    {"Löwe", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus- Fleisch+ Streifen- Schwanz+"},
    {"Bär", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus- Fleisch+ Streifen- Schwanz-"},
    {"Elefant", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus- Fleisch- Rüssel+"},
    {"Kamel", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus- Fleisch- Rüssel- Höcker+"},
    {"Känguru", "Milch+ Flossen- Hufe- Zoo+ Hände- Bambus- Fleisch- Rüssel- Höcker-"},
    {"Hund", "Milch+ Flossen- Hufe- Zoo- Haustier+ Bellt+"},
    {"Katze", "Milch+ Flossen- Hufe- Zoo- Haustier+ Bellt- Miaut+"},
    {"Kaninchen", "Milch+ Flossen- Hufe- Zoo- Haustier+ Bellt- Miaut- Ohren+"},
    {"Hamster", "Milch+ Flossen- Hufe- Zoo- Haustier+ Bellt- Miaut- Ohren- Backen+"},
    {"Meerschweinchen", "Milch+ Flossen- Hufe- Zoo- Haustier+ Bellt- Miaut- Ohren- Backen-"},
    {"Eichhörnchen", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig+ Baum+"},
    {"Fuchs", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig+ Baum- Rot+"},
    {"Wolf", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig+ Baum- Rot-"},
    {"Igel", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig- Stacheln+"},
    {"Fledermaus", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig- Stacheln- Hand+ Fliegt+"},
    {"Maus", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig- Stacheln- Hand+ Fliegt-"},
    {"Fischotter", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig- Stacheln- Hand- Schwimmt+"},
    {"Feldhase", "Milch+ Flossen- Hufe- Zoo- Haustier- Buschig- Stacheln- Hand- Schwimmt-"},
    {"Ente", "Milch- Federn+ Schwimmt+ Quakt+"},
    {"Gans", "Milch- Federn+ Schwimmt+ Quakt- Fliegt+"},
    {"Pinguin", "Milch- Federn+ Schwimmt+ Quakt- Fliegt-"},
    {"Huhn", "Milch- Federn+ Schwimmt- Kamm+"},
    {"Eule", "Milch- Federn+ Schwimmt- Kamm- Fliegt+ Krallen+ Nacht+"},
    {"Adler", "Milch- Federn+ Schwimmt- Kamm- Fliegt+ Krallen+ Nacht-"},
    {"Storch", "Milch- Federn+ Schwimmt- Kamm- Fliegt+ Krallen- Langbeinig+"},
    {"Papagei", "Milch- Federn+ Schwimmt- Kamm- Fliegt+ Krallen- Langbeinig- Spricht+"},
    {"Spatz", "Milch- Federn+ Schwimmt- Kamm- Fliegt+ Krallen- Langbeinig- Spricht- Schwarm+"},
    {"Amsel", "Milch- Federn+ Schwimmt- Kamm- Fliegt+ Krallen- Langbeinig- Spricht- Schwarm-"},
    {"Strauß", "Milch- Federn+ Schwimmt- Kamm- Fliegt-"},
    {"Biene", "Milch- Federn- Beine+ Sechs+ Honig+"},
    {"Wespe", "Milch- Federn- Beine+ Sechs+ Honig- Gelbschwarz+"},
    {"Marienkäfer", "Milch- Federn- Beine+ Sechs+ Honig- Gelbschwarz- Punkte+"},
    {"Schmetterling", "Milch- Federn- Beine+ Sechs+ Honig- Gelbschwarz- Punkte- Flügel+"},
    {"Ameise", "Milch- Federn- Beine+ Sechs+ Honig- Gelbschwarz- Punkte- Flügel-"},
    {"Krebs", "Milch- Federn- Beine+ Sechs- Mehr+ Scheren+"},
    {"Spinne", "Milch- Federn- Beine+ Sechs- Mehr+ Scheren-"},
    {"Frosch", "Milch- Federn- Beine+ Sechs- Mehr- Quakt+"},
    {"Schildkröte", "Milch- Federn- Beine+ Sechs- Mehr- Quakt- Panzer+"},
    {"Chamäleon", "Milch- Federn- Beine+ Sechs- Mehr- Quakt- Panzer- Farbe+"},
    {"Krokodil", "Milch- Federn- Beine+ Sechs- Mehr- Quakt- Panzer- Farbe- Fluss+"},
    {"Eidechse", "Milch- Federn- Beine+ Sechs- Mehr- Quakt- Panzer- Farbe- Fluss-"},
    {"Hai", "Milch- Federn- Beine- Wasser+ Flossen+ Meer+"},
    {"Goldfisch", "Milch- Federn- Beine- Wasser+ Flossen+ Meer- Orange+"},
    {"Forelle", "Milch- Federn- Beine- Wasser+ Flossen+ Meer- Orange-"},
    {"Krake", "Milch- Federn- Beine- Wasser+ Flossen- Arme+"},
    {"Qualle", "Milch- Federn- Beine- Wasser+ Flossen- Arme-"},
    {"Schnecke", "Milch- Federn- Beine- Wasser- Fühler+"},
    {"Schlange", "Milch- Federn- Beine- Wasser- Fühler- Schuppen+"},
    {"Regenwurm", "Milch- Federn- Beine- Wasser- Fühler- Schuppen-"},
};

class Startwissen : public ::testing::Test
{
protected:
    // Each test gets a tree of its own, so nothing a game does to it reaches another test.
    void SetUp() override { baum.Laden(QStringLiteral(FAUNADROM_STARTWISSEN)); }
    TWissensbaum baum;
};

// Bytes that Windows-1252 leaves undefined.
bool Undefiniert(char byte)
{
    // Where char is signed, "ä" (0xe4) would be -28 and fall under b < 0x20, while a negative byte
    // would never equal 0x81.
    const auto b = static_cast<unsigned char>(byte);
    // Control characters below 0x20 are refused as well, so a tab or line break within a text
    // fails the test.
    return b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d || b < 0x20;
}

} // namespace

TEST_F(Startwissen, HasManyAnimalsEachOnce)
{
    const auto tiere = Tiere(baum);
    // A lower bound, so that animals can be added without touching this number.
    EXPECT_GE(tiere.size(), 65u);
    QSet<QString> namen;
    for (const TTier& tier : tiere) {
        // Looked up before the insert; the other way round every name would count as its own
        // double.
        EXPECT_FALSE(namen.contains(tier.blatt->GibInhalt()))
            << tier.blatt->GibInhalt().toStdString() << " twice";
        namen.insert(tier.blatt->GibInhalt());
    }
    EXPECT_TRUE(namen.contains(QStringLiteral("Amsel")));
}

TEST_F(Startwissen, EveryNodeIsSound)
{
    std::vector<const TWissensbaum*> offen{&baum};
    while (!offen.empty()) {
        const TWissensbaum* k = offen.back();
        offen.pop_back();
        const QByteArrayView bytes = k->Inhalt().Bytes();
        EXPECT_GT(bytes.size(), 0);
        EXPECT_LE(bytes.size(), TInhalt::MaxLaenge);
        for (const char byte : bytes)
            EXPECT_FALSE(Undefiniert(byte)) << k->GibInhalt().toStdString();
        // Trimmed, because a text of blanks alone passes the byte checks above: 0x20 is allowed
        // there.
        EXPECT_FALSE(k->GibInhalt().trimmed().isEmpty());
        if (k->IstBlatt())
            continue;
        // ASSERT ends the test here: going on would push a null pointer, which a later round would
        // dereference.
        ASSERT_TRUE(k->Links() && k->Rechts()) << k->GibInhalt().toStdString();
        EXPECT_FALSE(k->GibInhalt().endsWith(u'?')) << "the program adds the question mark";
        offen.push_back(k->Links());
        offen.push_back(k->Rechts());
    }
}

TEST_F(Startwissen, AGameAsksTheTablesQuestionsAndGuessesTheAnimal)
{
    std::map<QString, QString> fragen;
    for (const auto& [kurz, frage] : Fragen)
        fragen[QString::fromUtf8(kurz)] = QString::fromUtf8(frage);

    for (const auto& [tier, weg] : Wege) {
        SCOPED_TRACE(tier);
        QStringList erwartet;
        std::deque<bool> antworten;
        for (const QString& schritt : QString::fromUtf8(weg).split(u' ')) {
            // Cuts off the sign: "Milch+" gives "Milch". A step without a sign would lose its last
            // letter and fail the lookup below.
            const QString kurz = schritt.chopped(1);
            // Stops the test before at(), which throws for a name that Fragen does not hold.
            ASSERT_TRUE(fragen.count(kurz)) << kurz.toStdString();
            erwartet.append(fragen.at(kurz));
            antworten.push_back(schritt.endsWith(u'+'));
        }
        // The guess is asked like a question, so both lists are one longer than the path: Seehund
        // has three steps, hence four questions and four answers.
        erwartet.append(QStringLiteral("Ist das Tier ein(e) %1?").arg(QString::fromUtf8(tier)));
        antworten.push_back(true); // "ja" to the guess

        TSkript skript(antworten);
        // All games of this test share one baum, so a game that altered the tree could upset those
        // after it.
        Spiele(baum, skript);
        EXPECT_EQ(skript.fragen, erwartet);
        EXPECT_EQ(skript.meldungen, QStringList{QStringLiteral("Ich bin gut...")});
    }
}

TEST_F(Startwissen, TheTableHoldsEveryAnimalOfTheFile)
{
    QSet<QString> imBaum;
    for (const TTier& tier : Tiere(baum))
        imBaum.insert(tier.blatt->GibInhalt());
    QSet<QString> inTabelle;
    for (const auto& [tier, weg] : Wege)
        inTabelle.insert(QString::fromUtf8(tier));
    // Compared in both directions, so that a failure names the animals and the side they are
    // missing from. subtract changes the set it is called on, hence the copies: without them
    // imBaum would already be emptied for the second check.
    EXPECT_EQ(QSet(imBaum).subtract(inTabelle), QSet<QString>{}) << "missing from the table";
    EXPECT_EQ(QSet(inTabelle).subtract(imBaum), QSet<QString>{}) << "not in the file";
}

TEST_F(Startwissen, PlaysWell)
{
    // No animal needs more than 9 questions, and 7 on average at most.
    const auto tiere = Tiere(baum);
    std::size_t summe = 0;
    std::size_t hoechstens = 0;
    for (const TTier& tier : tiere) {
        summe += tier.antworten.size();
        hoechstens = std::max(hoechstens, tier.antworten.size());
        // Checked per animal, so that a failure names it. Amsel, with nine steps in Wege, is right
        // at the limit.
        EXPECT_LE(tier.antworten.size(), 9u) << tier.blatt->GibInhalt().toStdString();
    }
    EXPECT_LE(hoechstens, 9u);
    // Divided as double: with 65 animals, 456 steps give 7.02 and fail, where a whole-number
    // division would give 7 and pass.
    EXPECT_LE(double(summe) / double(tiere.size()), 7.0);
}

// The check of the knowledge finds nothing in the starter knowledge, and its figures are those
// of the tree.
TEST_F(Startwissen, ChecksClean)
{
    const TPruefung pruefung = Pruefe(&baum);
    EXPECT_EQ(pruefung.befundzahl, 0) << Bericht(pruefung).toStdString();
    // Tiere is the test's own count, to hold the figure from Pruefe against.
    EXPECT_EQ(pruefung.tiere, int(Tiere(baum).size()));
    // Where every question has exactly two children, each question turns one leaf into two, so
    // there is always one question fewer than animals: 3 animals go with 2 questions.
    EXPECT_EQ(pruefung.fragen, pruefung.tiere - 1);
    EXPECT_LE(pruefung.laengsterWeg, 9);
    EXPECT_LE(pruefung.mittlererWeg, 7.0);
}
