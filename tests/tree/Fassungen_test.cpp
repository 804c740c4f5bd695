/*
 * Runs TFassungen on files in a temporary folder of each test's own. Bewahre is expected to return
 * the path of a new copy, or an empty string where it kept nothing. The copies are then read back
 * from the folder to see which ones remain.
 */
#include "Arbeitsordner.h"
#include "Dateien.h"
#include "Fassungen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Fassungen, KeepTheLastTwentyOfEachNameAsTheyWere)
{
    QTemporaryDir ordner(Arbeitsordner());
    const TFassungen fassungen(ordner.filePath(QStringLiteral("Frühere Fassungen")));
    const QString tiere = ordner.filePath(QStringLiteral("tiere.dat"));
    const QString andere = ordner.filePath(QStringLiteral("tiere [alt].dat"));
    // Kept before the loop, this copy is the oldest, so a limit shared between names would drop it
    // first.
    Schreibe(andere, "andere");
    ASSERT_FALSE(fassungen.Bewahre(andere).isEmpty());
    // Five rounds too many: with a limit of 20, the contents 0 to 24 are written and 5 to 24 must
    // remain.
    for (int i = 0; i < TFassungen::Hoechstens + 5; ++i) {
        Schreibe(tiere, QByteArray::number(i));
        const QString kopie = fassungen.Bewahre(tiere);
        ASSERT_FALSE(kopie.isEmpty());
        EXPECT_EQ(Inhalt(kopie), QByteArray::number(i));
        EXPECT_TRUE(QFileInfo(kopie).fileName().startsWith(QStringLiteral("tiere 20")));
    }
    const QDir kopien(fassungen.Ordner());
    QStringList inhalte;
    for (const QString& name : kopien.entryList({QStringLiteral("tiere 2*")}, QDir::Files))
        inhalte.append(QString::fromLatin1(Inhalt(kopien.filePath(name))));
    // Both lists are sorted as text, "10" before "5", so the order of the folder's entries does
    // not matter.
    inhalte.sort();
    QStringList erwartet;
    for (int i = 5; i < TFassungen::Hoechstens + 5; ++i)
        erwartet.append(QString::number(i));
    erwartet.sort();
    EXPECT_EQ(inhalte, erwartet);
    // Another name keeps its own.
    EXPECT_EQ(kopien.entryList({QStringLiteral("tiere [[]alt]*")}, QDir::Files).size(), 1);
}

TEST(Fassungen, KeepNothingWhereThereIsNoRegularFile)
{
    QTemporaryDir ordner(Arbeitsordner());
    const TFassungen fassungen(ordner.filePath(QStringLiteral("Frühere Fassungen")));
    EXPECT_TRUE(fassungen.Bewahre(ordner.filePath(QStringLiteral("fehlt.dat"))).isEmpty());
    EXPECT_TRUE(fassungen.Bewahre(QStringLiteral("/dev/null")).isEmpty());
    EXPECT_TRUE(fassungen.Bewahre(ordner.path()).isEmpty());
}
