#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Eingriff.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::initializer_list<TAufruf> AlleAufrufe = {
    TAufruf::Oeffne,    TAufruf::NeueDatei,  TAufruf::Pruefe,   TAufruf::Lies,
    TAufruf::Schreibe,  TAufruf::Reserviere, TAufruf::Kuerze,   TAufruf::Sync,
    TAufruf::Schliesse, TAufruf::Benenne,    TAufruf::OeffneIn, TAufruf::OrdnerIn,
    TAufruf::LoescheIn, TAufruf::BenenneIn,  TAufruf::Kopiere,
};

// Two windows of one user on one knowledge file: both opened it, each taught it an animal of its
// own, and both save it.
struct TZweiFenster
{
    TZweiFenster()
    {
        Schreibe(Datei(), Bytes(*Baue(QStringLiteral("Bellt es(Hund,Amsel)"))));
        for (TWissen* wissen : {&a, &b}) {
            wissen->Oeffne(Datei());
            wissen->Rette();
        }
    }
    QString Pfad(const QString& name) const { return FOrdner.filePath(name); }
    QString Datei() const { return Pfad(QStringLiteral("klasse.dat")); }
    QByteArray Bytes(const TWissensbaum& baum) const
    {
        const QString pfad = Pfad(QStringLiteral("bytes.dat"));
        baum.Speichern(pfad);
        QByteArray bytes = Inhalt(pfad);
        QFile::remove(pfad);
        return bytes;
    }
    // Each window learns its animal, kept as the program keeps what it learned.
    void Lerne()
    {
        a.Benenne(*a.Wurzel()->Rechts(), QStringLiteral("Quagga"));
        b.Benenne(*b.Wurzel()->Links(), QStringLiteral("Okapi"));
        a.Rette();
        b.Rette();
    }
    // Whether an animal is in the file, in an earlier version or in what was rescued.
    bool Irgendwo(const QString& tier) const
    {
        const QByteArray satz = char(tier.size()) + tier.toLatin1();
        QDirIterator dateien(FOrdner.path(), QDir::Files, QDirIterator::Subdirectories);
        while (dateien.hasNext()) {
            const QString pfad = dateien.next();
            if (!QFileInfo(pfad).fileName().startsWith(u'.') && Inhalt(pfad).contains(satz))
                return true;
        }
        return false;
    }
    // Whether no other program keeps a version now.
    bool FassungenFrei() const
    {
        const int ordner =
            ::open(QFile::encodeName(Pfad(QStringLiteral("Frühere Fassungen"))).constData(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (ordner < 0)
            return true;
        const bool frei = ::flock(ordner, LOCK_EX | LOCK_NB) == 0;
        ::close(ordner);
        return frei;
    }

    QTemporaryDir FOrdner{Arbeitsordner()};
    TWissen a{Pfad(QStringLiteral("Gerettet")), Pfad(QStringLiteral("Frühere Fassungen"))};
    TWissen b{Pfad(QStringLiteral("Gerettet")), Pfad(QStringLiteral("Frühere Fassungen"))};
};

// The second save comes at every system call of the first in turn: where the first keeps a
// version at that moment, the second waits for it, as another program would. Each animal is
// afterwards in the file, in an earlier version or still rescued, and one of the two windows says
// that the file had been changed elsewhere.
TEST(ZweiFenster, EachAnimalSurvivesWhereverTheSecondSaveComes)
{
    long aufrufe = 0;
    {
        TZweiFenster zaehlung;
        zaehlung.Lerne();
        const TEingriff zaehler(AlleAufrufe, 0, {});
        zaehlung.a.Speichere(zaehlung.Datei());
        aufrufe = zaehler.Aufrufe();
    }
    ASSERT_GT(aufrufe, 5);
    const std::thread::id haupt = std::this_thread::get_id();
    for (long bei = 1; bei <= aufrufe + 1; ++bei) {
        SCOPED_TRACE(testing::Message() << "the second save at call " << bei);
        TZweiFenster runde;
        runde.Lerne();
        const QSignalSpy gesagtA(&runde.a, &TWissen::Hinweis);
        const QSignalSpy gesagtB(&runde.b, &TWissen::Hinweis);
        bool gespeichert = false;
        std::thread spaeter;
        {
            const TEingriff zweiter(AlleAufrufe, bei, TEingriff::Vorher([&] {
                                        // The rescue's worker makes calls of its own meanwhile.
                                        if (std::this_thread::get_id() != haupt || gespeichert)
                                            return;
                                        gespeichert = true;
                                        if (runde.FassungenFrei())
                                            runde.b.Speichere(runde.Datei());
                                        else
                                            spaeter = std::thread(
                                                [&] { runde.b.Speichere(runde.Datei()); });
                                    }));
            runde.a.Speichere(runde.Datei());
            if (spaeter.joinable())
                spaeter.join();
        }
        if (!gespeichert)
            runde.b.Speichere(runde.Datei());
        runde.a.Rette();
        runde.b.Rette();
        EXPECT_TRUE(runde.Irgendwo(QStringLiteral("Quagga")));
        EXPECT_TRUE(runde.Irgendwo(QStringLiteral("Okapi")));
        EXPECT_EQ(gesagtA.count() + gesagtB.count(), 1)
            << (gesagtA.isEmpty() ? QString() : gesagtA.first().first().toString()).toStdString()
            << " / "
            << (gesagtB.isEmpty() ? QString() : gesagtB.first().first().toString()).toStdString();
        for (const QSignalSpy* gesagt : {&gesagtA, &gesagtB}) {
            const QString meldung =
                gesagt->isEmpty() ? QString() : gesagt->first().first().toString();
            EXPECT_TRUE(meldung.isEmpty() ||
                        meldung.contains(QStringLiteral("inzwischen anderswo geändert")))
                << meldung.toStdString();
        }
    }
}

// What one window's save says and keeps, by what became of its file meanwhile: nothing is said
// where the file is what this window last read or saved, and its rescue goes; a file replaced or
// changed in place elsewhere is said, its contents kept; a file replaced right after the save
// put its own in place keeps the rescue.
TEST(ZweiFenster, WhatASaveSaysAndKeepsByWhatBecameOfItsFile)
{
    struct Fall
    {
        const char* was;
        std::function<void(TZweiFenster&)> vorher; // before the save
        // A replacement at that opening, or none: the fourth opens what the swap took out, the
        // three before it are the earlier version's, kept before.
        long nachDemTausch;
        bool gesagt;
        bool gerettet; // the rescue stays
    };
    const auto ersetze = [](TZweiFenster& f) {
        const QString anders = f.Pfad(QStringLiteral("anders.dat"));
        Schreibe(anders, f.Bytes(*Baue(QStringLiteral("Gnu"))));
        ASSERT_EQ(::rename(QFile::encodeName(anders).constData(),
                           QFile::encodeName(f.Datei()).constData()),
                  0);
    };
    const Fall faelle[] = {
        {"nobody else", [](TZweiFenster&) {}, 0, false, false},
        {"saved by another program before", ersetze, 0, true, false},
        {"written in place by another program",
         [](TZweiFenster& f) {
             ASSERT_EQ(::link(QFile::encodeName(f.Datei()).constData(),
                              QFile::encodeName(f.Pfad(QStringLiteral("zweiter.dat"))).constData()),
                       0);
             Schreibe(f.Datei(), f.Bytes(*Baue(QStringLiteral("Gnu"))));
         },
         0, true, false},
        {"replaced right after the save", [](TZweiFenster&) {}, 4, false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        TZweiFenster f;
        f.a.Benenne(*f.a.Wurzel()->Rechts(), QStringLiteral("Quagga"));
        f.a.Rette();
        fall.vorher(f);
        const QSignalSpy gesagt(&f.a, &TWissen::Hinweis);
        {
            const TEingriff danach(TAufruf::Oeffne, fall.nachDemTausch, TEingriff::Vorher([&] {
                                       EXPECT_TRUE(Inhalt(f.Datei()).contains("\x06Quagga"))
                                           << "replaced before the save swapped";
                                       ersetze(f);
                                   }));
            f.a.Speichere(f.Datei());
        }
        f.a.Rette();
        EXPECT_EQ(gesagt.count(), fall.gesagt ? 1 : 0);
        const QString meldung = gesagt.isEmpty() ? QString() : gesagt.first().first().toString();
        EXPECT_TRUE(meldung.isEmpty() || meldung.contains(QStringLiteral("inzwischen anderswo")))
            << meldung.toStdString();
        QCoreApplication::processEvents();
        bool gerettet = false;
        QDirIterator rettungen(f.Pfad(QStringLiteral("Gerettet")), QDir::Files);
        while (rettungen.hasNext())
            gerettet = gerettet || Inhalt(rettungen.next()).contains("\x06Quagga");
        EXPECT_EQ(gerettet, fall.gerettet);
        EXPECT_TRUE(f.Irgendwo(QStringLiteral("Quagga")));
    }
}

// A save in place, killed at any write: where it left the file torn, the next start finds the
// note that says so, with the earlier version holding what the file held; a save that runs
// through afterwards, under any of the file's names, makes the file whole, and the note goes.
TEST(Unterbrochen, ASaveInPlaceKilledPartWayIsFoundWithItsEarlierVersion)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const auto pfad = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    TWissen wissen{pfad("Gerettet"), pfad("Frühere Fassungen")};
    // About 3 MB, written in many parts.
    auto gross = Baue(QStringLiteral("Q(A,B)"));
    for (int i = 0; i < 14; ++i)
        gross = Baue(QStringLiteral("F%1(%2,%2)").arg(i).arg(Baumtext(gross.get())));
    wissen.Uebernimm(std::move(gross));
    const QString datei = pfad("geteilt.dat");
    const QByteArray alt(qsizetype(7) * 51, 'a');
    long zerrissen = 0;
    for (const long todBei : {1L, 2L, 3L, 10L, 40L}) {
        SCOPED_TRACE(todBei);
        QFile::remove(datei);
        Schreibe(datei, alt);
        // A second name: the file is written in place.
        QFile::remove(pfad("zweiter.dat"));
        ASSERT_EQ(::link(QFile::encodeName(datei).constData(),
                         QFile::encodeName(pfad("zweiter.dat")).constData()),
                  0);
        QDir(pfad("Frühere Fassungen")).removeRecursively();
        const pid_t kind = ::fork();
        if (kind == 0) {
            const TEingriff tod(TAufruf::Schreibe, todBei, TEingriff::Tod());
            wissen.Speichere(datei);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save ran through";
        const std::vector<TFassungen::TUnterbrochen> offen = wissen.Unterbrochene();
        if (Inhalt(datei) == alt)
            continue;
        ++zerrissen;
        ASSERT_EQ(offen.size(), 1u);
        EXPECT_EQ(offen.front().vermerk.datei, QFileInfo(datei).canonicalFilePath());
        EXPECT_EQ(Inhalt(offen.front().fassung), alt);
    }
    EXPECT_GT(zerrissen, 0) << "no kill fell into the writing";
    // Saved whole under its other name, it is the same file.
    wissen.Speichere(pfad("zweiter.dat"));
    EXPECT_TRUE(wissen.Unterbrochene().empty());
}

// A save beside the file, killed at any point: what the file held is still there, or kept
// whole where the open dialog lists it, in Frühere Fassungen; never only in a hidden file that
// is cleaned away a day later.
TEST(Unterbrochen, ASaveBesideKilledAnywhereKeepsWhatTheFileHeld)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const auto pfad = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    TWissen wissen{pfad("Gerettet"), pfad("Frühere Fassungen")};
    auto gross = Baue(QStringLiteral("Q(A,B)"));
    for (int i = 0; i < 12; ++i)
        gross = Baue(QStringLiteral("F%1(%2,%2)").arg(i).arg(Baumtext(gross.get())));
    wissen.Uebernimm(std::move(gross));
    const QString datei = pfad("klasse.dat");
    const QByteArray alt = QByteArray(qsizetype(7) * 51, 'a') + QByteArray(200'000, 'b');
    struct Fall
    {
        const char* wo;
        TAufruf aufruf;
        long bei;
    };
    const Fall faelle[] = {
        {"copying the earlier version", TAufruf::Kopiere, 1},
        {"writing, at once", TAufruf::Schreibe, 1},
        {"writing", TAufruf::Schreibe, 3},
        {"writing, later", TAufruf::Schreibe, 8},
        {"naming", TAufruf::Benenne, 1},
        {"naming, the second", TAufruf::Benenne, 2},
        {"opening what came out", TAufruf::Oeffne, 4},
        {"syncing", TAufruf::Sync, 1},
        {"syncing, later", TAufruf::Sync, 3},
    };
    int ersetzt = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wo);
        Schreibe(datei, alt);
        QDir(pfad("Frühere Fassungen")).removeRecursively();
        const pid_t kind = ::fork();
        if (kind == 0) {
            const TEingriff tod(fall.aufruf, fall.bei, TEingriff::Tod());
            wissen.Speichere(datei);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        if (Inhalt(datei) == alt)
            continue;
        ++ersetzt;
        bool bewahrt = false;
        for (const QString& fassung :
             QDir(pfad("Frühere Fassungen")).entryList(QDir::Files, QDir::Name))
            bewahrt = bewahrt || Inhalt(pfad("Frühere Fassungen") + u'/' + fassung) == alt;
        EXPECT_TRUE(bewahrt) << "what the file held is in no version the dialog lists";
    }
    EXPECT_GT(ersetzt, 1) << "no kill fell after the new file took the old one's place";
}

} // namespace
