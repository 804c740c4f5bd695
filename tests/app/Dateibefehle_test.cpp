/*
 * Drives the file commands of the real window, with a temporary folder for the files. The tests
 * queue the dialog answers in a TRegie, then Waehle triggers the command and returns when it is
 * done; a dialog or box still open when the steps run out fails the test. The outcome is read from
 * the tree in the window, the files on disk and the names the dialogs proposed.
 */
#include "Hauptfenster.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class Dateibefehle : public Hauptfenster
{
protected:
    QString Pfad(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }
    void Speichere(const QString& name)
    {
        TRegie regie(fenster);
        regie.WaehleDatei(name).Waehle("M_Speichern");
    }
    QTemporaryDir ordner;
};

} // namespace

TEST_F(Dateibefehle, SaveAndOpenRoundTrip)
{
    LerneHund();
    TRegie speichern(fenster);
    speichern.WaehleDatei(Pfad("wissen")).Waehle("M_Speichern");
    EXPECT_EQ(speichern.vorschlaege, QStringList{QStringLiteral("*.dat")});
    // The default suffix is added to a name without one.
    ASSERT_TRUE(QFile::exists(Pfad("wissen.dat")));

    K<QAction>("M_Neu").trigger();
    TRegie oeffnen(fenster);
    oeffnen.WaehleDatei(Pfad("wissen.dat")).Waehle("M_Oeffnen");
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    // Neither command touches the protocol or the panels.
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});
    ErwarteLeerlauf();
}

TEST_F(Dateibefehle, DialogsProposeTheNameLastConfirmed)
{
    Speichere(Pfad("eins.dat"));
    TRegie zweimal(fenster);
    zweimal.WaehleDatei(Pfad("zwei.dat")).Waehle("M_Speichern");
    EXPECT_TRUE(zweimal.vorschlaege.first().endsWith(QStringLiteral("eins.dat")));

    // Opening and saving remember their names apart: with eins.dat and zwei.dat confirmed for
    // saving, the open dialog still proposes "*.dat".
    TRegie oeffnen(fenster);
    oeffnen.WaehleDatei({}).Waehle("M_Oeffnen");
    EXPECT_EQ(oeffnen.vorschlaege, QStringList{QStringLiteral("*.dat")});
}

TEST_F(Dateibefehle, SaveReplacesAnExistingFileWithoutAsking)
{
    QFile alt(Pfad("alt.dat"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write(QByteArray(1000, 'x'));
    alt.close();
    Speichere(Pfad("alt.dat"));
    // The initial tree takes 153 bytes. Writing over the start of the old file would leave 1000,
    // so the size shows that its content is gone. A box that asks first would find no step left in
    // Speichere and fail the test.
    EXPECT_EQ(QFileInfo(Pfad("alt.dat")).size(), 153);
}

TEST_F(Dateibefehle, CancellingDoesNothing)
{
    // A learned tree differs from the one the window starts with, so a reset would show.
    LerneHund();
    for (const char* befehl : {"M_Oeffnen", "M_Speichern"}) {
        TRegie regie(fenster);
        regie.WaehleDatei({}).Waehle(befehl);
    }
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    EXPECT_TRUE(QDir(ordner.path()).isEmpty());
}

TEST_F(Dateibefehle, OpeningAMissingFileShowsTheErrorAndKeepsTheTree)
{
    LerneHund();
    TRegie regie(fenster);
    regie.WaehleDatei(Pfad("gibtsnicht.dat")).SchliesseBox().Waehle("M_Oeffnen");
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("File not found.")});
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    ErwarteLeerlauf();
}

TEST_F(Dateibefehle, FileCommandsAreLockedDuringAGame)
{
    TRegie regie(fenster);
    regie.Tue([&] { EXPECT_FALSE(K<QMenu>("M_Datei").menuAction()->isEnabled()); })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    EXPECT_TRUE(K<QMenu>("M_Datei").menuAction()->isEnabled());
}

TEST_F(Dateibefehle, OpenTakesANameAsTypedWhenItExistsAndAddsDatOtherwise)
{
    const auto schreibe = [&](const char* name, const QString& tier) {
        TWissensbaum(tier).Speichern(Pfad(name));
    };
    schreibe("ohneendung", QStringLiteral("Katze"));
    // The decoy: were the suffix added to "ohneendung" although that file exists, the tree would
    // read "Falsch".
    schreibe("ohneendung.dat", QStringLiteral("Falsch"));
    schreibe("nurdat.dat", QStringLiteral("Maus"));
    struct Fall
    {
        const char* getippt;
        QString baum;
    };
    for (const Fall& fall :
         {Fall{"ohneendung", QStringLiteral("Katze")}, Fall{"nurdat", QStringLiteral("Maus")},
          Fall{"ohneendung.dat", QStringLiteral("Falsch")}}) {
        SCOPED_TRACE(fall.getippt);
        TRegie regie(fenster);
        regie.WaehleDatei(Pfad(fall.getippt)).Waehle("M_Oeffnen");
        EXPECT_EQ(Baumtext(&fenster.Baum()), fall.baum);
    }
}
