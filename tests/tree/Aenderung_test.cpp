#include "Aenderung.h"
#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <QFile>

#include <QTemporaryDir>
#include <deque>

#include <gtest/gtest.h>

namespace {

constexpr bool Ja = true;
constexpr bool Nein = false;

// The bytes of a tree's knowledge file.
QByteArray Datei(const TWissensbaum& baum)
{
    static const QTemporaryDir ordner(Arbeitsordner());
    const QString pfad = ordner.filePath(QStringLiteral("baum.dat"));
    baum.Speichern(pfad);
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The node reached from the root by a path of sides: "" is the root, "jn" its "ja" answer's
// "nein" answer.
TWissensbaum* Knoten(TWissensbaum& wurzel, const char* pfad)
{
    TWissensbaum* knoten = &wurzel;
    for (const char* s = pfad; *s; ++s)
        knoten = *s == 'j' ? knoten->Links() : knoten->Rechts();
    return knoten;
}

// Done, undone and done again: each time the tree is exactly what it should be, to the byte of
// its file; the root stays the same object.
void PruefeHinUndZurueck(TWissensbaum& baum, TAenderung& aenderung, const QString& danach)
{
    const QString vorher = Baumtext(&baum);
    const QByteArray vorherDatei = Datei(baum);
    const TWissensbaum* wurzel = &baum;
    ASSERT_NO_THROW(aenderung.Tue(nullptr));
    EXPECT_EQ(Baumtext(&baum), danach);
    EXPECT_EQ(FalscheEltern(baum), QStringList());
    const QByteArray danachDatei = Datei(baum);
    ASSERT_NO_THROW(aenderung.Zurueck(nullptr));
    EXPECT_EQ(Baumtext(&baum), vorher);
    EXPECT_EQ(FalscheEltern(baum), QStringList());
    EXPECT_EQ(Datei(baum), vorherDatei);
    ASSERT_NO_THROW(aenderung.Tue(nullptr));
    EXPECT_EQ(FalscheEltern(baum), QStringList());
    EXPECT_EQ(Datei(baum), danachDatei);
    EXPECT_EQ(&baum, wurzel);
}

} // namespace

TEST(Aenderung, RenamesAnAnimalOrAQuestion)
{
    struct Fall
    {
        const char* baum;
        const char* pfad;
        const char* text;
        const char* danach;
    };
    for (const Fall& fall :
         {Fall{"Amsel", "", "Drossel", "Drossel"},
          Fall{"Bellt es(Hund,Amsel)", "", "Knurrt es", "Knurrt es(Hund,Amsel)"},
          Fall{"Bellt es(Hund,Amsel)", "n", "Seepferdchen", "Bellt es(Hund,Seepferdchen)"}}) {
        SCOPED_TRACE(fall.baum);
        auto baum = Baue(QString::fromUtf8(fall.baum));
        TWissensbaum& knoten = *Knoten(*baum, fall.pfad);
        auto aenderung = Umbenennen(knoten, *TInhalt::AusText(QString::fromUtf8(fall.text)));
        EXPECT_EQ(aenderung->Name(), QStringLiteral("„%1“ umbenennen").arg(knoten.GibInhalt()));
        PruefeHinUndZurueck(*baum, *aenderung, QString::fromUtf8(fall.danach));
        EXPECT_EQ(aenderung->NachDemTun(), &knoten);
    }
}

TEST(Aenderung, SwapsAQuestionsAnswers)
{
    for (const auto& [vorher, danach] :
         {std::pair{"Q(A,B)", "Q(B,A)"}, std::pair{"F(Q(A,R(X,Y)),C)", "F(Q(R(X,Y),A),C)"},
          std::pair{"Q(A,)", "Q(,A)"}}) {
        SCOPED_TRACE(vorher);
        auto baum = Baue(QString::fromUtf8(vorher));
        TWissensbaum& frage = std::string(vorher).starts_with("F") ? *baum->Links() : *baum;
        auto aenderung = Tauschen(frage);
        EXPECT_EQ(aenderung->Name(),
                  QStringLiteral("Ja und Nein bei „%1?“ tauschen").arg(frage.GibInhalt()));
        PruefeHinUndZurueck(*baum, *aenderung, QString::fromUtf8(danach));
    }
}

// The animal's question gives way to the other answer's subtree, which takes its place: at the
// root and below it, on either side, with a leaf or a subtree left.
TEST(Aenderung, DeletesAnAnimalAtEachDepthAndSide)
{
    struct Fall
    {
        const char* baum;
        const char* tier; // path of the animal
        const char* danach;
        const char* gezeigt; // the text of the node to show afterwards
    };
    const Fall faelle[] = {
        {"Q(A,B)", "j", "B", "B"},
        {"Q(A,B)", "n", "A", "A"},
        {"Q(A,R(X,Y))", "j", "R(X,Y)", "R"},
        {"Q(R(X,Y),A)", "n", "R(X,Y)", "R"},
        {"F(Q(A,B),C)", "jj", "F(B,C)", "B"},
        {"F(Q(A,B),C)", "jn", "F(A,C)", "A"},
        {"F(C,Q(A,B))", "nj", "F(C,B)", "B"},
        {"F(C,Q(A,R(X,Y)))", "nj", "F(C,R(X,Y))", "R"},
        {"F(G(Q(A,B),D),C)", "jjn", "F(G(A,D),C)", "A"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.baum) + " " + fall.tier);
        auto baum = Baue(QString::fromUtf8(fall.baum));
        TWissensbaum& tier = *Knoten(*baum, fall.tier);
        TLoeschbar loeschen = Loeschen(tier);
        ASSERT_TRUE(loeschen.aenderung) << loeschen.grund.toStdString();
        EXPECT_EQ(loeschen.aenderung->Name(), QStringLiteral("„%1“ löschen").arg(tier.GibInhalt()));
        PruefeHinUndZurueck(*baum, *loeschen.aenderung, QString::fromUtf8(fall.danach));
        EXPECT_EQ(loeschen.aenderung->NachDemTun()->GibInhalt(), QString::fromUtf8(fall.gezeigt));
        ASSERT_NO_THROW(loeschen.aenderung->Zurueck(nullptr));
        EXPECT_EQ(loeschen.aenderung->NachDemZurueck(), &tier);
    }
}

TEST(Aenderung, RefusesToDeleteTheLastAnimalAQuestionOrAnOnlyAnswer)
{
    auto amsel = Baue(QStringLiteral("Amsel"));
    EXPECT_TRUE(Loeschen(*amsel).grund.contains(QStringLiteral("letzte Tier")));
    auto baum = Baue(QStringLiteral("F(Q(A,),C)"));
    EXPECT_TRUE(Loeschen(*baum->Links()).grund.contains(QStringLiteral("Tiere")));
    EXPECT_TRUE(
        Loeschen(*baum->Links()->Links()).grund.contains(QStringLiteral("einzige Antwort")));
    // The other answer would stand beside an animal of the same name.
    const auto zwilling = Baue(QStringLiteral("Bellt es(Hund,Wedelt es(hund,Amsel))"));
    EXPECT_TRUE(Loeschen(*zwilling->Rechts()->Rechts())
                    .grund.startsWith(QStringLiteral("Nach dem Löschen stünde „hund“ zweimal")));
    EXPECT_TRUE(Loeschen(*zwilling->Rechts()->Links()).aenderung);
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("F(Q(A,),C)"));
}

// What a game learned is a change like the others, and the game itself changes nothing: done, the
// lesson makes the leaf a question or fills the side a question lacked; undone, the new question
// is the old animal's leaf again, or the side it filled is empty again; done again, the same nodes
// come back.
TEST(Aenderung, UndoesWhatAGameLearned)
{
    struct Fall
    {
        const char* baum;
        std::deque<bool> antworten;
        const char* frage; // empty where only the animal is asked for
        const char* danach;
    };
    for (const Fall& fall :
         {Fall{"Amsel", {Nein}, "Bellt es", "Bellt es(Hund,Amsel)"},
          Fall{"F(Q(A,B),C)", {Ja, Nein, Nein}, "Bellt es", "F(Q(A,Bellt es(Hund,B)),C)"},
          Fall{"F(,C)", {Ja}, "", "F(Hund,C)"}, Fall{"F(C,)", {Nein}, "", "F(C,Hund)"}}) {
        SCOPED_TRACE(fall.baum);
        auto baum = Baue(QString::fromUtf8(fall.baum));
        const QByteArray vorher = Datei(*baum);
        TSkript skript(fall.antworten);
        skript.Lerne(QStringLiteral("Hund"), QString::fromUtf8(fall.frage));
        const std::optional<TLektion> lektion = baum->Raten(skript);
        ASSERT_TRUE(lektion);
        EXPECT_EQ(Datei(*baum), vorher);
        const std::unique_ptr<TAenderung> aenderung = Lernen(*lektion);
        EXPECT_EQ(aenderung->Name(), QStringLiteral("„Hund“ lernen"));
        EXPECT_EQ(aenderung->NachDemTun()->GibInhalt(), QStringLiteral("Hund"));
        ASSERT_NO_THROW(aenderung->Tue(nullptr));
        EXPECT_EQ(Baumtext(baum.get()), QString::fromUtf8(fall.danach));
        ASSERT_NO_THROW(aenderung->Zurueck(nullptr));
        EXPECT_EQ(Datei(*baum), vorher);
        PruefeHinUndZurueck(*baum, *aenderung, QString::fromUtf8(fall.danach));
    }
}

// Learning between an edit and its undo may have changed what the edit changed: the undo is
// refused then, and the tree stays as learning left it.
TEST(Aenderung, AnEditThatLearningOvertookIsNotUndone)
{
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    auto aenderung = Umbenennen(*baum->Links(), *TInhalt::AusText(QStringLiteral("Dogge")));
    ASSERT_NO_THROW(aenderung->Tue(nullptr));
    TSkript skript({Ja, Nein}, {{QStringLiteral("Pudel"), QStringLiteral("Hat es Locken")}});
    Spiele(*baum, skript);
    ASSERT_EQ(Baumtext(baum.get()), QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Amsel)"));
    EXPECT_THROW(aenderung->Zurueck(nullptr), std::logic_error);
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Amsel)"));

    auto loeschen = Loeschen(*baum->Rechts());
    ASSERT_NO_THROW(loeschen.aenderung->Tue(nullptr));
    ASSERT_NO_THROW(loeschen.aenderung->Zurueck(nullptr));
    // Learnt again at the animal that was deleted: doing it again would lose what was learnt.
    TSkript wieder({Nein, Nein}, {{QStringLiteral("Spatz"), QStringLiteral("Ist es klein")}});
    Spiele(*baum, wieder);
    EXPECT_THROW(loeschen.aenderung->Tue(nullptr), std::logic_error);
    EXPECT_EQ(Baumtext(baum.get()),
              QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Ist es klein(Spatz,Amsel))"));
}
