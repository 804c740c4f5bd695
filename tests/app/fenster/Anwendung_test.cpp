/*
 * Tables of inputs and expected texts check the helpers for window titles, error messages and
 * access keys, with no window needed. The last test instead runs a whole program object and looks
 * at what it leaves in the settings folder.
 */
#include "Anwendung.h"
#include "Programm.h"
#include "Satzschreiber.h"
#include "Zugriffstasten.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(Anwendung, TitleFollowsTheProgramFile)
{
    // Folders and everything from the first dot on are dropped; the first letter keeps its case
    // and the rest becomes lower case, so "fAUNA.tar.gz" gives "fauna".
    const std::pair<QString, QString> faelle[] = {
        {"faunadrom", "faunadrom"},
        {"ZOO.V2", "Zoo"},
        {"/opt/x/Faunadrom.bin", "Faunadrom"},
        {"/usr/bin/fAUNA.tar.gz", "fauna"},
        {"C", "C"},
    };
    for (const auto& [datei, titel] : faelle)
        EXPECT_EQ(AnwendungsTitel(datei), titel) << datei.toStdString();
}

TEST(Anwendung, ErrorMessagesEndWithAFullStop)
{
    // Only a letter or digit at the end gets the full stop.
    const std::pair<QString, QString> faelle[] = {
        {"Disk full", "Disk full."},
        {"I/O error 5", "I/O error 5."},
        {"Read beyond end of file.", "Read beyond end of file."},
        {"Schon fertig!", "Schon fertig!"},
        {"Klammer)", "Klammer)"},
        {"", ""},
    };
    for (const auto& [meldung, angezeigt] : faelle)
        EXPECT_EQ(MitPunkt(meldung), angezeigt) << meldung.toStdString();
}

TEST(Anwendung, ErrorsReadAsSentences)
{
    // No full stop here: MitPunkt adds it.
    EXPECT_EQ(Fehlertext(EInOutError(2)), QStringLiteral("File not found"));
    // Not "std::bad_alloc".
    EXPECT_EQ(Fehlertext(std::bad_alloc()),
              QStringLiteral("Der Arbeitsspeicher reicht dafür nicht aus."));
}

// Keys clash regardless of case: "Bild" loses B to "&Beenden" and takes i, so "In && Out" moves on
// to n. Umlauts are passed over.
TEST(Zugriffstasten, FirstFreeLetterOrDigitOfEachCaption)
{
    EXPECT_EQ(MitZugriffstasten({"Neu", "Öffnen...", "Speichern unter...", "-", "&Beenden"}),
              (QStringList{"&Neu", "Ö&ffnen...", "&Speichern unter...", "-", "&Beenden"}));
    EXPECT_EQ(MitZugriffstasten({"Info"}), QStringList{"&Info"});
    // A key marked further down is taken first; "&&" is a plain ampersand.
    EXPECT_EQ(MitZugriffstasten({"Bild", "In && Out", "&Beenden", "ÄÖÜ", "2 mal"}),
              (QStringList{"B&ild", "I&n && Out", "&Beenden", "ÄÖÜ", "&2 mal"}));
}

// Faunadrom keeps no settings: its windows come and go, with their file dialogs, and nothing is
// written to the user's settings.
TEST(Anwendung, KeepsNoSettings)
{
    const QDir einstellungen(qEnvironmentVariable("XDG_CONFIG_HOME"));
    ASSERT_TRUE(einstellungen.exists());
    {
        // The block destroys the program before the check, so that anything written on closing
        // counts too.
        TProgramm programm;
        programm.F_Tiere.show();
        QApplication::processEvents();
    }
    EXPECT_TRUE(einstellungen.isEmpty()) << einstellungen.entryList().join(u' ').toStdString();
}
