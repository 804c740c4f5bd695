#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Pflege.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <QFile>
#include <QTemporaryDir>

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
void PruefeHinUndZurueck(TWissensbaum& baum, TPflege& pflege, const QString& danach)
{
    const QString vorher = Baumtext(&baum);
    const QByteArray vorherDatei = Datei(baum);
    const TWissensbaum* wurzel = &baum;
    ASSERT_TRUE(pflege.Tue(nullptr));
    EXPECT_EQ(Baumtext(&baum), danach);
    const QByteArray danachDatei = Datei(baum);
    ASSERT_TRUE(pflege.Zurueck(nullptr));
    EXPECT_EQ(Baumtext(&baum), vorher);
    EXPECT_EQ(Datei(baum), vorherDatei);
    ASSERT_TRUE(pflege.Tue(nullptr));
    EXPECT_EQ(Datei(baum), danachDatei);
    EXPECT_EQ(&baum, wurzel);
}

} // namespace

TEST(Pflege, RenamesAnAnimalOrAQuestion)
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
        auto pflege = Umbenennen(knoten, *TInhalt::AusText(QString::fromUtf8(fall.text)));
        EXPECT_EQ(pflege->Name(), QStringLiteral("Umbenennen"));
        PruefeHinUndZurueck(*baum, *pflege, QString::fromUtf8(fall.danach));
        EXPECT_EQ(pflege->NachDemTun(), &knoten);
    }
}

TEST(Pflege, SwapsAQuestionsAnswers)
{
    for (const auto& [vorher, danach] :
         {std::pair{"Q(A,B)", "Q(B,A)"}, std::pair{"F(Q(A,R(X,Y)),C)", "F(Q(R(X,Y),A),C)"},
          std::pair{"Q(A,)", "Q(,A)"}}) {
        SCOPED_TRACE(vorher);
        auto baum = Baue(QString::fromUtf8(vorher));
        TWissensbaum& frage = std::string(vorher).starts_with("F") ? *baum->Links() : *baum;
        auto pflege = Tauschen(frage);
        EXPECT_EQ(pflege->Name(), QStringLiteral("Ja und Nein tauschen"));
        PruefeHinUndZurueck(*baum, *pflege, QString::fromUtf8(danach));
    }
}

// The animal's question gives way to the other answer's subtree, which takes its place: at the
// root and below it, on either side, with a leaf or a subtree left.
TEST(Pflege, DeletesAnAnimalAtEachDepthAndSide)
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
        const std::string pfad = fall.tier;
        TWissensbaum& tier = *Knoten(*baum, fall.tier);
        TWissensbaum* frage = Knoten(*baum, pfad.substr(0, pfad.size() - 1).c_str());
        TWissensbaum* eltern =
            pfad.size() >= 2 ? Knoten(*baum, pfad.substr(0, pfad.size() - 2).c_str()) : nullptr;
        TLoeschbar loeschen = Loeschen(eltern, frage, tier);
        ASSERT_TRUE(loeschen.pflege) << loeschen.grund.toStdString();
        EXPECT_EQ(loeschen.pflege->Name(), QStringLiteral("Löschen"));
        PruefeHinUndZurueck(*baum, *loeschen.pflege, QString::fromUtf8(fall.danach));
        EXPECT_EQ(loeschen.pflege->NachDemTun()->GibInhalt(), QString::fromUtf8(fall.gezeigt));
        ASSERT_TRUE(loeschen.pflege->Zurueck(nullptr));
        EXPECT_EQ(loeschen.pflege->NachDemZurueck(), &tier);
    }
}

TEST(Pflege, RefusesToDeleteTheLastAnimalAQuestionOrAnOnlyAnswer)
{
    auto amsel = Baue(QStringLiteral("Amsel"));
    EXPECT_TRUE(Loeschen(nullptr, nullptr, *amsel).grund.contains(QStringLiteral("letzte Tier")));
    auto baum = Baue(QStringLiteral("F(Q(A,),C)"));
    EXPECT_TRUE(
        Loeschen(nullptr, baum.get(), *baum->Links()).grund.contains(QStringLiteral("Tiere")));
    EXPECT_TRUE(Loeschen(baum.get(), baum->Links(), *baum->Links()->Links())
                    .grund.contains(QStringLiteral("einzige Antwort")));
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("F(Q(A,),C)"));
}

// Learning between an edit and its undo may have changed what the edit changed: the undo is
// refused then, and the tree stays as learning left it.
TEST(Pflege, AnEditThatLearningOvertookIsNotUndone)
{
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    auto pflege = Umbenennen(*baum->Links(), *TInhalt::AusText(QStringLiteral("Dogge")));
    ASSERT_TRUE(pflege->Tue(nullptr));
    TSkript skript({Ja, Nein}, {{QStringLiteral("Pudel"), QStringLiteral("Hat es Locken")}});
    baum->Raten(skript);
    ASSERT_EQ(Baumtext(baum.get()), QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Amsel)"));
    EXPECT_FALSE(pflege->Zurueck(nullptr));
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Amsel)"));

    auto loeschen = Loeschen(nullptr, baum.get(), *baum->Rechts());
    ASSERT_TRUE(loeschen.pflege->Tue(nullptr));
    ASSERT_TRUE(loeschen.pflege->Zurueck(nullptr));
    // Learnt again at the animal that was deleted: doing it again would lose what was learnt.
    TSkript wieder({Nein, Nein}, {{QStringLiteral("Spatz"), QStringLiteral("Ist es klein")}});
    baum->Raten(wieder);
    EXPECT_FALSE(loeschen.pflege->Tue(nullptr));
    EXPECT_EQ(Baumtext(baum.get()),
              QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Ist es klein(Spatz,Amsel))"));
}
