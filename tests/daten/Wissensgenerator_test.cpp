/*
 * Runs the generator as a separate process on small outlines and judges it by its exit code, its
 * output and the file it writes. Generiere puts quelle.txt and ziel.dat in a folder the test owns,
 * so that the test can load the result, or see that there is none, before the folder is deleted.
 */
#include "Baumtext.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TLauf
{
    int code;
    QString fehler;
    QString ausgabe;
};

TLauf Generiere(const QTemporaryDir& ordner, const QString& gliederung)
{
    QFile quelle(ordner.filePath(QStringLiteral("quelle.txt")));
    EXPECT_TRUE(quelle.open(QIODevice::WriteOnly));
    quelle.write(gliederung.toUtf8());
    // Closed first, so that the buffered text is in the file before the generator reads it.
    quelle.close();
    QProcess generator;
    generator.start(QStringLiteral(FAUNADROM_WISSENSGENERATOR),
                    {quelle.fileName(), ordner.filePath(QStringLiteral("ziel.dat"))});
    generator.waitForFinished();
    return {generator.exitCode(), QString::fromUtf8(generator.readAllStandardError()),
            QString::fromUtf8(generator.readAllStandardOutput())};
}

} // namespace

TEST(Wissensgenerator, WritesTheOutlineAsAKnowledgeFile)
{
    QTemporaryDir ordner;
    // Two blanks of indentation make one level. The comment and the empty line must leave no trace
    // in the tree.
    const TLauf lauf = Generiere(ordner, QStringLiteral("# Kommentar\n"
                                                        "Bellt es\n"
                                                        "  Hund\n"
                                                        "\n"
                                                        "  Kann es fliegen\n"
                                                        "    Amsel\n"
                                                        "    Forelle\n"));
    ASSERT_EQ(lauf.code, 0) << lauf.fehler.toStdString();
    auto baum = Baue(QStringLiteral("x"));
    baum->Laden(ordner.filePath(QStringLiteral("ziel.dat")));
    EXPECT_EQ(Baumtext(baum.get()),
              QStringLiteral("Bellt es(Hund,Kann es fliegen(Amsel,Forelle))"));
    // How well it plays: Hund after one question, Amsel and Forelle after two.
    EXPECT_EQ(lauf.ausgabe, QStringLiteral("3 Tiere, höchstens 2 Fragen, im Mittel 1.67 Fragen\n"));
}

TEST(Wissensgenerator, RefusesOutlinesThatWouldNotPlayWell)
{
    // Each outline is paired with a piece of the error message it must cause: 51 letters K are one
    // over the limit of 50, and three blanks do not fit steps of two.
    const std::pair<QString, QString> faelle[] = {
        {"Bellt es\n  Hund\n", "zwei Antworten"},
        {"Bellt es\n  Hund\n  Katze\n  Maus\n", "dritte Antwort"},
        {"Bellt es\n  Hund\n  Kann es fliegen\n    Hund\n    Amsel\n", "doppelt"},
        {"Bellt es\n  Hund\n  " + QString(51, u'K') + "\n", "50 Zeichen"},
        {"Bellt es\n  Hund\n  Kirschblütenvogel 桜\n", "Windows-1252"},
        {"Bellt es\n   Hund\n   Katze\n", "Einzug"},
    };
    for (const auto& [gliederung, grund] : faelle) {
        // A new folder for each case, so that a ziel.dat found below could only come from this
        // run.
        QTemporaryDir ordner;
        const TLauf lauf = Generiere(ordner, gliederung);
        EXPECT_EQ(lauf.code, 1) << gliederung.toStdString();
        EXPECT_TRUE(lauf.fehler.contains(grund)) << lauf.fehler.toStdString();
        EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("ziel.dat"))));
    }
}
