#include "Inhalt.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct TTier
{
    const TWissensbaum* blatt;
    std::deque<bool> antworten; // the way there from the root
};

std::vector<TTier> Tiere(const TWissensbaum& wurzel)
{
    std::vector<TTier> tiere;
    std::vector<TTier> offen{{&wurzel, {}}};
    while (!offen.empty()) {
        TTier t = offen.back();
        offen.pop_back();
        if (t.blatt->IstBlatt()) {
            tiere.push_back(t);
            continue;
        }
        for (const bool ja : {true, false}) {
            TTier weiter{ja ? t.blatt->Links() : t.blatt->Rechts(), t.antworten};
            weiter.antworten.push_back(ja);
            if (weiter.blatt)
                offen.push_back(weiter);
        }
    }
    return tiere;
}

class Startwissen : public ::testing::Test
{
protected:
    void SetUp() override { baum.Laden(QStringLiteral(FAUNADROM_STARTWISSEN)); }
    TWissensbaum baum;
};

// Bytes that Windows-1252 leaves undefined.
bool Undefiniert(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d || b < 0x20;
}

} // namespace

TEST_F(Startwissen, HasManyAnimalsEachOnce)
{
    const auto tiere = Tiere(baum);
    EXPECT_GE(tiere.size(), 65u);
    QSet<QString> namen;
    for (const TTier& tier : tiere) {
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
        EXPECT_FALSE(k->GibInhalt().trimmed().isEmpty());
        if (k->IstBlatt())
            continue;
        ASSERT_TRUE(k->Links() && k->Rechts()) << k->GibInhalt().toStdString();
        EXPECT_FALSE(k->GibInhalt().endsWith(u'?')) << "the program adds the question mark";
        offen.push_back(k->Links());
        offen.push_back(k->Rechts());
    }
}

TEST_F(Startwissen, AGameReachesEveryAnimalByItsAnswers)
{
    for (const TTier& tier : Tiere(baum)) {
        std::deque<bool> antworten = tier.antworten;
        antworten.push_back(true); // "ja" to the guess
        TSkript skript(antworten);
        baum.Raten(skript);
        ASSERT_FALSE(skript.fragen.isEmpty());
        EXPECT_EQ(skript.fragen.last(),
                  QStringLiteral("Ist das Tier ein(e) %1?").arg(tier.blatt->GibInhalt()));
        EXPECT_EQ(skript.meldungen, QStringList{QStringLiteral("Ich bin gut...")});
    }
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
        EXPECT_LE(tier.antworten.size(), 9u) << tier.blatt->GibInhalt().toStdString();
    }
    EXPECT_LE(hoechstens, 9u);
    EXPECT_LE(double(summe) / double(tiere.size()), 7.0);
}
