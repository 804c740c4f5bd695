#include "Dateiname.h"

#include <gtest/gtest.h>

#include <random>

// Every name the system can hold comes back byte for byte; what is UTF-8 is read as UTF-8, and
// each byte that is not stays one character of its own.
TEST(Dateiname, EveryNameComesBackByteForByte)
{
    struct Fall
    {
        const char* wozu;
        QByteArray bytes;
        qsizetype zeichen; // the UTF-16 code units of its text
    };
    const Fall faelle[] = {
        {"plain", "tiere.dat", 9},
        {"umlauts in UTF-8", "K\xc3\xa4\x66\x65r.dat", 9},
        {"a character beyond the first plane", "\xf0\x9f\x90\xb8.dat", 6},
        {"Latin-1", "lat\xe4.dat", 8},
        {"a sequence cut short", "\xc3", 1},
        {"a sequence cut short before text", "\xe2\x82.dat", 6},
        {"too long a form", "\xc0\xaf", 2},
        {"a surrogate in UTF-8", "\xed\xa0\x80", 3},
        {"beyond Unicode", "\xf4\x90\x80\x80", 4},
        {"a byte after a character beyond the first plane", "\xf0\x9f\x90\xb8\xff", 3},
        // Its second half lies where the bytes that are no UTF-8 go.
        {"a character whose second half looks like a byte", "\xf0\x90\x82\x80", 2},
        {"and a byte after it", "\xf0\x90\x82\x80\xe4", 3},
        {"what looks like a stand-in, in UTF-8", "\xef\xbf\xbd", 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const QString name = NameAusBytes(fall.bytes);
        EXPECT_EQ(name.size(), fall.zeichen);
        EXPECT_EQ(BytesAusName(name), fall.bytes);
        if (QString::fromUtf8(fall.bytes).toUtf8() == fall.bytes) {
            EXPECT_EQ(name, QString::fromUtf8(fall.bytes));
        }
        EXPECT_TRUE(Lesbar(name).isValidUtf16());
    }
    // Random bytes, any of them.
    std::mt19937 zufall(17);
    for (int i = 0; i < 20'000; ++i) {
        QByteArray bytes(qsizetype(zufall() % 12), '\0');
        for (char& byte : bytes)
            byte = char(zufall() % 4 == 0 ? 0x80 + zufall() % 0x80 : zufall() % 0x100);
        ASSERT_EQ(BytesAusName(NameAusBytes(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

// Read for people, a byte that is no UTF-8 shows as the replacement character, and the rest as
// it is.
TEST(Dateiname, AByteThatIsNoUtf8ReadsAsTheReplacementCharacter)
{
    EXPECT_EQ(Lesbar(NameAusBytes("lat\xe4 K\xc3\xa4\x66\x65r \xf0\x9f\x90\xb8")),
              QStringLiteral("lat\uFFFD Käfer \U0001F438"));
    EXPECT_EQ(Lesbar(NameAusBytes("\xf0\x90\x82\x80\xe4")), QStringLiteral("\U00010080\uFFFD"));
}
