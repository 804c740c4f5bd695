/*
 * Checks how a text becomes the content of a tree node. It is cut to 50 characters, however it
 * gets there, and held as Windows-1252 with one byte per character. A text with a character that
 * encoding lacks is refused, and NichtDarstellbaresZeichen names the culprit.
 */
#include "Baumtext.h"
#include "Inhalt.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <functional>

TEST(Inhalt, KeepsShortTextsWhole)
{
    const TWissensbaum amsel(QStringLiteral("Amsel"));
    EXPECT_EQ(amsel.Inhalt().Laenge(), 5);
    EXPECT_EQ(amsel.GibInhalt(), QStringLiteral("Amsel"));
}

TEST(Inhalt, LongTextsAreCutToTheirFirstFiftyCharacters)
{
    // Every way a text gets into a node: made directly, or learned as animal or question.
    struct Fall
    {
        const char* weg;
        std::function<QString(const QString&)> speichere;
    };
    // The single "false" rejects the guess Amsel, so the tree learns. The root then holds the
    // question and its left child the new animal, which is where the cases below read them.
    const auto lerne = [](const QString& tier, const QString& frage) {
        auto baum = Baue(QStringLiteral("Amsel"));
        TSkript skript({false}, {{tier, frage}});
        Spiele(*baum, skript);
        return baum;
    };
    // The case "text" dereferences the result of AusText unchecked, which holds because Ä and x
    // both exist in Windows-1252.
    const Fall faelle[] = {
        {"node", [](const QString& text) { return TWissensbaum(text).GibInhalt(); }},
        {"text", [](const QString& text) { return TInhalt::AusText(text)->Text(); }},
        {"learned animal",
         [&](const QString& text) {
             return lerne(text, QStringLiteral("Frage"))->GibLinks()->GibInhalt();
         }},
        {"learned question",
         [&](const QString& text) { return lerne(QStringLiteral("Tier"), text)->GibInhalt(); }},
    };
    // Two-byte characters in UTF-16 and in UTF-8 count as one each.
    const QString sechzig = QStringLiteral("Ä").repeated(10) + QStringLiteral("x").repeated(50);
    // The 60 characters take 70 bytes in UTF-8; a cut after 50 bytes would keep only 40 characters
    // and fail here.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.weg);
        EXPECT_EQ(fall.speichere(sechzig), sechzig.left(50));
        EXPECT_EQ(fall.speichere(sechzig.left(50)), sechzig.left(50));
    }
}

TEST(Inhalt, StoresWindows1252Bytes)
{
    const auto inhalt = TInhalt::AusText(QStringLiteral("Öl €"));
    ASSERT_TRUE(inhalt);
    // The euro sign is 0x80 in Windows-1252 but absent from Latin-1, so this tells the two
    // encodings apart.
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
    // "Łoś" has two characters that cannot be stored, and the first is reported. The penguin is a
    // surrogate pair in UTF-16 and must come back whole.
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
