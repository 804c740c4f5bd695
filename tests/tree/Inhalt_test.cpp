#include "Inhalt.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

TEST(Inhalt, KeepsShortTextsWhole)
{
    const TWissensbaum amsel(QStringLiteral("Amsel"));
    EXPECT_EQ(amsel.Inhalt().Laenge(), 5);
    EXPECT_EQ(amsel.GibInhalt(), QStringLiteral("Amsel"));
}

TEST(Inhalt, CutsLongTextsToFiftyCharacters)
{
    const QString sechzig = QStringLiteral("Ä").repeated(10) + QStringLiteral("x").repeated(50);
    const TWissensbaum knoten(sechzig);
    EXPECT_EQ(knoten.Inhalt().Laenge(), 50);
    EXPECT_EQ(knoten.GibInhalt(), sechzig.left(50));
}

TEST(Inhalt, StoresWindows1252Bytes)
{
    const auto inhalt = TInhalt::AusText(QStringLiteral("Öl €"));
    ASSERT_TRUE(inhalt);
    EXPECT_EQ(inhalt->Bytes(), QByteArrayView("\xD6l \x80"));
    EXPECT_EQ(inhalt->Text(), QStringLiteral("Öl €"));
}

TEST(Inhalt, RefusesCharactersOutsideWindows1252)
{
    struct Fall
    {
        QString text;
        QString zeichen;
    };
    const Fall faelle[] = {
        {QStringLiteral("Hund"), {}},
        {QStringLiteral("Straße, Öl, €, œ"), {}},
        {QStringLiteral("Kirschblüten 桜"), QStringLiteral("桜")},
        {QStringLiteral("Łoś"), QStringLiteral("Ł")},
        {QStringLiteral("Pinguin 🐧!"), QStringLiteral("🐧")},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(NichtDarstellbaresZeichen(fall.text), fall.zeichen) << fall.text.toStdString();
        EXPECT_EQ(TInhalt::AusText(fall.text).has_value(), fall.zeichen.isEmpty());
    }
}
