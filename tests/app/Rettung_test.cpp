#include "Ablage.h"
#include "Hauptfenster.h"
#include "Rettung.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// The trees in the files of a folder, by file name.
QStringList Gerettet(const QString& ordner = RettungsOrdner())
{
    QStringList baeume;
    for (const QFileInfo& datei :
         QDir(ordner).entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
        TWissensbaum baum;
        try {
            baum.Laden(datei.absoluteFilePath());
            baeume.append(Baumtext(&baum));
        } catch (const EInOutError& fehler) {
            baeume.append(QString::fromUtf8(fehler.what()));
        }
    }
    return baeume;
}

void Leere(const QString& ordner)
{
    QDir(ordner).removeRecursively();
}

class Rettung : public ::testing::Test
{
protected:
    // Waits until the worker has written the kept knowledge.
    void Warte(TRettung& rettung)
    {
        QSignalSpy geschrieben(&rettung, &TRettung::Geschrieben);
        ASSERT_TRUE(geschrieben.wait(10'000));
    }
    QTemporaryDir ordner;
};

} // namespace

TEST_F(Rettung, KeepsTheKnowledgeAfterEachChangeInAFileOfItsOwn)
{
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    TRettung rettung(ordner.path());
    rettung.SetzeHerkunft(QStringLiteral("/irgendwo/tiere.dat"));
    rettung.Behalte(*baum);
    Warte(rettung);
    EXPECT_EQ(Gerettet(ordner.path()), QStringList{QStringLiteral("Bellt es(Hund,Amsel)")});
    EXPECT_TRUE(
        QDir(ordner.path()).entryList(QDir::Files).first().startsWith(QStringLiteral("tiere 20")));

    // The same knowledge, changed again: the same file.
    baum = Baue(QStringLiteral("Bellt es(Miaut es(Katze,Hund),Amsel)"));
    rettung.Behalte(*baum);
    Warte(rettung);
    EXPECT_EQ(Gerettet(ordner.path()),
              QStringList{QStringLiteral("Bellt es(Miaut es(Katze,Hund),Amsel)")});

    // Other knowledge: what was kept of the old stays, the new gets a file of its own.
    rettung.SetzeHerkunft({});
    auto anderer = Baue(QStringLiteral("Fliegt es(Spatz,Amsel)"));
    rettung.Behalte(*anderer);
    Warte(rettung);
    EXPECT_EQ(Gerettet(ordner.path()).size(), 2);
    EXPECT_TRUE(Gerettet(ordner.path()).contains(QStringLiteral("Fliegt es(Spatz,Amsel)")));

    // Saved, it needs keeping no more.
    rettung.Gespeichert(ordner.filePath(QStringLiteral("gespeichert.dat")));
    rettung.SchreibeAus();
    EXPECT_EQ(Gerettet(ordner.path()),
              QStringList{QStringLiteral("Bellt es(Miaut es(Katze,Hund),Amsel)")});
}

TEST_F(Rettung, AChangeWhileWritingWritesTheTreeAsItIsNow)
{
    // Large enough to be written in many parts.
    QString text = QStringLiteral("B");
    for (int i = 1; i < 16; ++i)
        text = QStringLiteral("F%1(%2,%2)").arg(i).arg(text);
    auto gross = Baue(text);
    TRettung rettung(ordner.path());
    rettung.Behalte(*gross);
    // The tree goes before its records are all out: it is told first.
    auto klein = Baue(QStringLiteral("Fliegt es(Spatz,Amsel)"));
    rettung.Behalte(*klein);
    gross.reset();
    rettung.SchreibeAus();
    EXPECT_EQ(Gerettet(ordner.path()), QStringList{QStringLiteral("Fliegt es(Spatz,Amsel)")});
}

TEST_F(Rettung, FilesOlderThanThirtyDaysGoAtStart)
{
    const auto datei = [&](const char* name, int tage) {
        QFile f(ordner.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.setFileTime(QDateTime::currentDateTime().addDays(-tage),
                      QFileDevice::FileModificationTime);
    };
    datei("alt.dat", TRettung::Tage + 1);
    datei("frisch.dat", TRettung::Tage - 1);
    {
        TRettung rettung(ordner.path());
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("frisch.dat")});
}

// Neu, Öffnen and closing replace the knowledge without asking; what was learned stays in the
// data folder.
TEST_F(Hauptfenster, WhatWasLearnedIsKeptThroughNeuOeffnenAndClosing)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("tiere.dat"));
    Baue(QStringLiteral("Miaut es(Katze,Maus)"))->Speichern(datei);
    struct Fall
    {
        const char* was;
        std::function<void()> tue;
    };
    const Fall faelle[] = {
        {"Neu", [&] { K<QAction>("M_Neu").trigger(); }},
        {"Öffnen", [&] { wissen.Oeffne(datei); }},
        {"closing", [&] { fenster.close(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Leere(RettungsOrdner());
        LerneHund();
        fall.tue();
        EXPECT_EQ(Gerettet(), QStringList{QStringLiteral("Bellt es(Hund,Amsel)")});
        K<QAction>("M_Neu").trigger();
    }
}

TEST_F(Hauptfenster, SavedKnowledgeIsNoLongerKept)
{
    const QTemporaryDir ordner;
    Leere(RettungsOrdner());
    LerneHund();
    TRegie regie(fenster);
    regie.WaehleDatei(ordner.filePath(QStringLiteral("tiere.dat"))).Waehle("M_Speichern");
    EXPECT_TRUE(QTest::qWaitFor([] { return Gerettet().isEmpty(); }));
}

// Two copies of the program on one file: the one that saves last replaces the file, and the
// other's knowledge is among the earlier versions.
TEST_F(Hauptfenster, TwoProgramsOnOneFileLoseNothing)
{
    const QTemporaryDir ordner;
    Leere(FassungsOrdner());
    const QString datei = ordner.filePath(QStringLiteral("tiere.dat"));
    Baue(QStringLiteral("Amsel"))->Speichern(datei);
    TProgramm zweites;
    zweites.F_Tiere.show();
    wissen.Oeffne(datei);
    zweites.Wissen.Oeffne(datei);

    LerneHund();
    TRegie regie(fenster);
    regie.WaehleDatei(datei).Waehle("M_Speichern");
    TRegie andere(zweites.F_Tiere);
    andere.Antworte(Nein).Lerne(QStringLiteral("Spatz"), QStringLiteral("Ist es klein")).Spiele();
    TRegie speichern(zweites.F_Tiere);
    speichern.WaehleDatei(datei).Waehle("M_Speichern");

    TWissensbaum gespeichert;
    gespeichert.Laden(datei);
    EXPECT_EQ(Baumtext(&gespeichert), QStringLiteral("Ist es klein(Spatz,Amsel)"));
    EXPECT_TRUE(Gerettet(FassungsOrdner()).contains(QStringLiteral("Bellt es(Hund,Amsel)")));
}
