#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Eingriff.h"
#include "Fassungen.h"
#include "Fehlernummer.h"
#include "Kindprozess.h"
#include "Satzschreiber.h"
#include "Teildatei.h"
#include "Wissensbaum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct stat Info(const QString& pfad)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(pfad).constData(), &info);
    return info;
}

class Speichern : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Open to every user, as a shared folder would be.
        ::chmod(QFile::encodeName(ordner.path()).constData(), 0777);
    }
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    QStringList Dateien() const
    {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    const QByteArray alt = QByteArray(153, 'a');
    std::unique_ptr<TWissensbaum> baum = Baue(QStringLiteral("Q(A,B)"));
    QTemporaryDir ordner{Arbeitsordner()};
};

} // namespace

TEST_F(Speichern, AFileTheUserMayNotWriteIsRefusedAndStaysAsItWas)
{
    const QString datei = Pfad("fest.dat");
    Schreibe(datei, alt);
    ::chmod(QFile::encodeName(datei).constData(), 0444);
    // The folder would let anyone put a new file in its place.
    const int nummer = ImKind([&] {
        if (!WerdeNiemand())
            return 99;
        return Fehlernummer([&] { baum->Speichern(datei); });
    });
    EXPECT_EQ(nummer, 5);
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(Dateien(), QStringList{QStringLiteral("fest.dat")});

    if (IstRoot()) {
        // Root is kept off it too, although the system would let root write it.
        EXPECT_EQ(Fehlernummer([&] { baum->Speichern(datei); }), 5);
        EXPECT_EQ(Inhalt(datei), alt);
        EXPECT_EQ(Dateien(), QStringList{QStringLiteral("fest.dat")});
    }
}

// Root decides by the permission bits as any user does: by the owner's, the group's or the
// others', whichever apply to it. What they let root write is saved as before: beside, or in
// place where a new file would lose the owner.
TEST_F(Speichern, RootWritesWhatThePermissionBitsThatApplyToItLetItWrite)
{
    const passwd* niemand = ::getpwnam("nobody");
    if (!IstRoot() || !niemand)
        GTEST_SKIP() << "the bits decide alone for root only; others are tested as nobody";
    struct Fall
    {
        const char* wozu;
        uid_t besitzer;
        gid_t gruppe;
        mode_t rechte;
        int nummer;       // 0: saved
        bool anDerStelle; // saved in place, the file keeping its inode
    };
    const Fall faelle[] = {
        {"own, read-only", 0, 0, 0444, 5, false},
        {"own, writable by the group and the others only", 0, 0, 0466, 5, false},
        {"own, writable by the owner", 0, 0, 0600, 0, false},
        {"another's, writable by its owner only", niemand->pw_uid, niemand->pw_gid, 0644, 5, false},
        {"another's, writable by the others", niemand->pw_uid, niemand->pw_gid, 0646, 0, true},
        {"another's in root's group, writable by the group", niemand->pw_uid, 0, 0664, 0, true},
        {"another's in root's group, writable by the others only", niemand->pw_uid, 0, 0646, 5,
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const QString datei = Pfad(QStringLiteral("datei.dat"));
        const QByteArray pfad = QFile::encodeName(datei);
        Schreibe(datei, alt);
        ASSERT_EQ(::chown(pfad.constData(), fall.besitzer, fall.gruppe), 0);
        ASSERT_EQ(::chmod(pfad.constData(), fall.rechte), 0);
        const ino_t knoten = Info(datei).st_ino;
        EXPECT_EQ(Fehlernummer([&] { baum->Speichern(datei); }), fall.nummer);
        if (fall.nummer != 0) {
            EXPECT_EQ(Inhalt(datei), alt);
        } else {
            EXPECT_EQ(Inhalt(datei).size(), 7 * 51);
            EXPECT_EQ(Info(datei).st_ino == knoten, fall.anDerStelle);
            EXPECT_EQ(Info(datei).st_uid, fall.besitzer);
            EXPECT_EQ(Info(datei).st_mode & 07777, fall.rechte);
        }
        EXPECT_EQ(Dateien(), QStringList{QStringLiteral("datei.dat")});
        ASSERT_TRUE(QFile::remove(datei));
    }
}

TEST_F(Speichern, AWritableFileInAFolderTheUserMayNotWriteIsSavedInPlace)
{
    const QString datei = Pfad("offen.dat");
    Schreibe(datei, alt);
    ::chmod(QFile::encodeName(datei).constData(), 0666);
    ::chmod(QFile::encodeName(ordner.path()).constData(), 0555);
    const ino_t knoten = Info(datei).st_ino;
    const int nummer = ImKind([&] {
        if (!WerdeNiemand())
            return 99;
        return Fehlernummer([&] { baum->Speichern(datei); });
    });
    ::chmod(QFile::encodeName(ordner.path()).constData(), 0777);
    EXPECT_EQ(nummer, 0);
    EXPECT_EQ(Inhalt(datei).size(), 7 * 51);
    EXPECT_EQ(Info(datei).st_ino, knoten);
    EXPECT_EQ(Dateien(), QStringList{QStringLiteral("offen.dat")});
}

// Saving onto a file in place: a new file beside it would lose what it has besides its
// contents. Each case checks the file keeps its inode, has the new contents, and what else.
class ImPlatz : public Speichern
{
protected:
    void PruefeImPlatz(const QString& datei, const std::function<void()>& pruefe)
    {
        const ino_t knoten = Info(datei).st_ino;
        baum->Speichern(datei);
        EXPECT_EQ(Inhalt(datei).size(), 7 * 51);
        EXPECT_EQ(Info(datei).st_ino, knoten);
        pruefe();
    }
};

TEST_F(ImPlatz, AFileWithSeveralNamesKeepsThem)
{
    const QString datei = Pfad("geteilt.dat");
    Schreibe(datei, alt);
    ASSERT_EQ(::link(QFile::encodeName(datei).constData(),
                     QFile::encodeName(Pfad("zweiter.dat")).constData()),
              0);
    // The second name shows the new contents too.
    PruefeImPlatz(datei, [&] { EXPECT_EQ(Inhalt(Pfad("zweiter.dat")).size(), 7 * 51); });
}

// A file written in place and handed on part way, as a function hands on what it opened, still
// ends where its records end: what was written before the move counts, and nothing of the longer
// old contents stays behind the records.
TEST_F(ImPlatz, AFileHandedOnPartWayEndsWhereItsRecordsEnd)
{
    const QString datei = Pfad("geteilt.dat");
    Schreibe(datei, QByteArray(1 << 20, 'a'));
    ASSERT_EQ(::link(QFile::encodeName(datei).constData(),
                     QFile::encodeName(Pfad("zweiter.dat")).constData()),
              0);
    const ino_t knoten = Info(datei).st_ino;
    // More than a buffer before the move, so that part of it is on the disk by then.
    constexpr int Vorher = 2000;
    constexpr int Nachher = 1000;
    QByteArray erwartet;
    const auto satz = [&](int i) {
        TSatz s{};
        const QByteArray text = QByteArray::number(i);
        s[0] = char(text.size());
        std::copy(text.begin(), text.end(), s.begin() + 1);
        erwartet.append(s.data(), SatzGroesse);
        return s;
    };
    TSatzschreiber erste =
        TSatzschreiber::ZumSchreiben(datei, qint64(Vorher + Nachher) * SatzGroesse);
    for (int i = 0; i < Vorher; ++i)
        erste.Schreibe(satz(i));
    TSatzschreiber zweite(std::move(erste));
    for (int i = Vorher; i < Vorher + Nachher; ++i)
        zweite.Schreibe(satz(i));
    zweite.Schliesse();
    EXPECT_EQ(Info(datei).st_ino, knoten) << "not written in place";
    EXPECT_EQ(Inhalt(datei).size(), erwartet.size());
    EXPECT_TRUE(Inhalt(datei) == erwartet);
}

TEST_F(ImPlatz, AFileOfAnotherOwnerKeepsItsOwner)
{
    const passwd* niemand = ::getpwnam("nobody");
    const QString datei = Pfad("fremd.dat");
    Schreibe(datei, alt);
    if (!IstRoot() || !niemand ||
        ::chown(QFile::encodeName(datei).constData(), niemand->pw_uid, niemand->pw_gid) != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    // Writable for others, root among them.
    ::chmod(QFile::encodeName(datei).constData(), 0666);
    PruefeImPlatz(datei, [&] { EXPECT_EQ(Info(datei).st_uid, niemand->pw_uid); });
}

TEST_F(Speichern, EveryErrorShowsItsOwnNumberOrTheProgramsMessage)
{
    struct Fall
    {
        const char* name;
        TAufruf aufruf;
        int fehler;
        int nummer;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"open", TAufruf::Oeffne, EACCES, 5, "File access denied"},
        {"open", TAufruf::Oeffne, ENOENT, 2, "File not found"},
        {"open", TAufruf::Oeffne, EIO, 5, "I/O error 5"},
        {"read", TAufruf::Lies, EIO, 5, "I/O error 5"},
        {"read", TAufruf::Lies, EISDIR, 5, "File access denied"},
        {"write", TAufruf::Schreibe, ENOSPC, 101, "Disk full"},
        {"write", TAufruf::Schreibe, ENETUNREACH, 101, "I/O error 101"},
        {"write", TAufruf::Schreibe, EBADF, EBADF, "I/O error 9"},
        {"fsync", TAufruf::Sync, EIO, 5, "I/O error 5"},
        {"fsync", TAufruf::Sync, ENOENT, 2, "File not found"},
        {"rename", TAufruf::Benenne, EXDEV, EXDEV, "I/O error 18"},
        {"rename", TAufruf::Benenne, 1000, 1000, "I/O error 1000"},
    };
    const QString datei = Pfad("ziel.dat");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.name) + " " + std::to_string(fall.fehler));
        Schreibe(datei, alt);
        try {
            const TEingriff eingriff(fall.aufruf, 1, TEingriff::FehlerFortan(fall.fehler));
            if (fall.aufruf == TAufruf::Oeffne || fall.aufruf == TAufruf::Lies)
                baum->Laden(datei);
            else
                baum->Speichern(datei);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& fehler) {
            EXPECT_EQ(fehler.Nummer(), fall.nummer);
            EXPECT_STREQ(fehler.what(), fall.meldung);
        }
        EXPECT_EQ(Inhalt(datei), alt);
        EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Q(A,B)"));
        EXPECT_EQ(Dateien(), QStringList{QStringLiteral("ziel.dat")});
    }
}

TEST_F(Speichern, ASaveKilledAnywhereLeavesTheOldFileOrTheNewOneWhole)
{
    // About 3 MB: many writes of the buffer, then fsync, close and rename.
    auto gross = Baue(QStringLiteral("Q(A,B)"));
    for (int i = 0; i < 14; ++i)
        gross = Baue(QStringLiteral("F%1(%2,%2)").arg(i).arg(Baumtext(gross.get())));
    gross->Speichern(Pfad("neu.dat"));
    const QByteArray neu = Inhalt(Pfad("neu.dat"));
    QFile::remove(Pfad("neu.dat"));
    const QString datei = Pfad("wissen.dat");
    const auto pruefe = [&](const char* wie, long wo) {
        const QByteArray jetzt = Inhalt(datei);
        EXPECT_TRUE(jetzt == alt || jetzt == neu) << wie << " " << wo << ": " << jetzt.size();
        // What a killed save leaves behind is named after its target and the program.
        for (const QString& name : Dateien()) {
            if (name == QStringLiteral("wissen.dat"))
                continue;
            EXPECT_TRUE(name.startsWith(QStringLiteral(".wissen.dat.faunadrom-")))
                << name.toStdString();
            QFile::remove(Pfad(name));
        }
    };

    // At every call that changes the disk, until a save runs through.
    long punkte = 0;
    for (long todBei = 1;; ++todBei) {
        Schreibe(datei, alt);
        const pid_t kind = ::fork();
        if (kind == 0) {
            const TEingriff tod(
                {TAufruf::Schreibe, TAufruf::Sync, TAufruf::Schliesse, TAufruf::Benenne}, todBei,
                TEingriff::Tod());
            gross->Speichern(datei);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        pruefe("killed at call", todBei);
        if (WIFEXITED(status)) {
            EXPECT_EQ(Inhalt(datei), neu);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++punkte;
    }
    EXPECT_GT(punkte, 40);

    // And at moments in between, from outside, as a user or the system would.
    const auto anfang = std::chrono::steady_clock::now();
    gross->Speichern(datei);
    const auto dauer = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - anfang);
    constexpr int Zeitpunkte = 20;
    for (int i = 0; i < Zeitpunkte; ++i) {
        Schreibe(datei, alt);
        const pid_t kind = ::fork();
        if (kind == 0) {
            gross->Speichern(datei);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(dauer.count() * i / Zeitpunkte));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        pruefe("killed after microseconds", dauer.count() * i / Zeitpunkte);
    }
    std::cout << "killed at " << punkte << " calls and " << Zeitpunkte << " moments\n";
}

namespace {

// About 3 MB of knowledge: many writes of the buffer.
std::unique_ptr<TWissensbaum> GrosserBaum()
{
    auto gross = Baue(QStringLiteral("Q(A,B)"));
    for (int i = 0; i < 14; ++i)
        gross = Baue(QStringLiteral("F%1(%2,%2)").arg(i).arg(Baumtext(gross.get())));
    return gross;
}

// Saving onto a file that has a second name, so that it is written in place.
class AnDerStelle : public Speichern
{
protected:
    void SetUp() override
    {
        Speichern::SetUp();
        neu = [&] {
            gross->Speichern(Pfad("neu.dat"));
            const QByteArray inhalt = Inhalt(Pfad("neu.dat"));
            QFile::remove(Pfad("neu.dat"));
            return inhalt;
        }();
    }
    void Vorher()
    {
        QFile::remove(Pfad("zweiter.dat"));
        Schreibe(datei, alt);
        ASSERT_EQ(::link(QFile::encodeName(datei).constData(),
                         QFile::encodeName(Pfad("zweiter.dat")).constData()),
                  0);
    }

    std::unique_ptr<TWissensbaum> gross = GrosserBaum();
    QByteArray neu;
    const QString datei = Pfad("wissen.dat");
};

} // namespace

// A disk that fills up part way leaves the file as it was: its old contents come back, and the
// error is reported as ever.
TEST_F(AnDerStelle, AFullDiskAtAnyWriteLeavesTheOldContents)
{
    long faelle = 0;
    for (long vollBei = 1;; ++vollBei) {
        SCOPED_TRACE(vollBei);
        Vorher();
        const int nummer = Fehlernummer([&] {
            const TEingriff voll(TAufruf::Schreibe, vollBei, TEingriff::Fehler(ENOSPC));
            gross->Speichern(datei);
        });
        if (nummer == 0) {
            EXPECT_EQ(Inhalt(datei), neu);
            break;
        }
        EXPECT_EQ(nummer, 101);
        ASSERT_EQ(Inhalt(datei), alt);
        EXPECT_EQ(Inhalt(Pfad("zweiter.dat")), alt);
        ++faelle;
    }
    EXPECT_GT(faelle, 40);
}

// Where the file system can, the space is reserved before anything changes: a disk too small
// is found before the first byte is written.
TEST_F(AnDerStelle, ADiskTooSmallIsFoundBeforeAnythingChanges)
{
    Vorher();
    const TEingriff keinPlatz(TAufruf::Reserviere, 1, TEingriff::FehlerFortan(ENOSPC));
    const TEingriff schreiben(TAufruf::Schreibe, 0, {});
    EXPECT_EQ(Fehlernummer([&] { gross->Speichern(datei); }), 101);
    EXPECT_EQ(schreiben.Aufrufe(), 0);
    EXPECT_EQ(Inhalt(datei), alt);
}

// A save killed at any call leaves the file with its old contents or its new ones; where it
// was killed while writing over the old contents, they are in the earlier versions.
TEST_F(AnDerStelle, AKilledSaveLeavesTheOldTreeInTheFileOrAmongTheEarlierVersions)
{
    const TFassungen fassungen(Pfad("Frühere Fassungen"));
    long zerrissen = 0;
    for (long todBei = 1;; ++todBei) {
        SCOPED_TRACE(todBei);
        Vorher();
        QDir(fassungen.Ordner()).removeRecursively();
        const pid_t kind = ::fork();
        if (kind == 0) {
            fassungen.Bewahre(datei);
            const TEingriff tod({TAufruf::Schreibe, TAufruf::Reserviere, TAufruf::Kuerze,
                                 TAufruf::Sync, TAufruf::Schliesse},
                                todBei, TEingriff::Tod());
            gross->Speichern(datei);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        const QByteArray jetzt = Inhalt(datei);
        if (jetzt != alt && jetzt != neu) {
            ++zerrissen;
            const QStringList kopien = QDir(fassungen.Ordner()).entryList(QDir::Files);
            ASSERT_EQ(kopien.size(), 1);
            EXPECT_EQ(Inhalt(QDir(fassungen.Ordner()).filePath(kopien.first())), alt);
        }
        if (WIFEXITED(status)) {
            EXPECT_EQ(jetzt, neu);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    EXPECT_GT(zerrissen, 0) << "no kill fell into the writing";
}

// Memory that runs out as a save begins is reported and leaves nothing beside the old file.
TEST_F(Speichern, MemoryThatRunsOutLeavesNothingBesideTheOldFile)
{
    if (!SpeicherBegrenzbar)
        GTEST_SKIP() << "the address sanitizer's memory cannot be limited";
    const QString datei = Pfad("wissen.dat");
    Schreibe(datei, alt);
    const int ergebnis = ImKind([&] {
        LassNurSpeicher(0);
        try {
            baum->Speichern(datei);
            return 0;
        } catch (const std::bad_alloc&) {
            return 1;
        }
    });
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(Dateien(), QStringList{QStringLiteral("wissen.dat")});
}

// A FIFO without a reader would keep the save waiting for good: it fails at once. With a
// reader, the tree goes into it.
TEST_F(Speichern, AFifoWithoutAReaderFailsAtOnce)
{
    const QString fifo = Pfad("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    EXPECT_EQ(Fehlernummer([&] { baum->Speichern(fifo); }), ENXIO);

    const pid_t leser = ::fork();
    if (leser == 0) {
        QFile rohr(fifo);
        if (!rohr.open(QIODevice::ReadOnly))
            ::_exit(1);
        ::_exit(rohr.readAll().size() == 7 * 51 ? 0 : 2);
    }
    // The reader has the FIFO open once a writer can open it without waiting.
    int versuch = 0;
    for (; versuch < 500 && Fehlernummer([&] { baum->Speichern(fifo); }) == ENXIO; ++versuch)
        ::usleep(10'000);
    int status = 0;
    ::waitpid(leser, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The replacement keeps the file's group and permissions, so that those who shared it still do.
TEST_F(Speichern, TheReplacementKeepsGroupAndPermissions)
{
    const QString datei = Pfad("geteilt.dat");
    Schreibe(datei, alt);
    const group* gruppe = ::getgrnam("users");
    if (!gruppe || ::chown(QFile::encodeName(datei).constData(), uid_t(-1), gruppe->gr_gid) != 0)
        GTEST_SKIP() << "giving the file another group needs root or that group";
    ::chmod(QFile::encodeName(datei).constData(), 0664);
    const ino_t vorher = Info(datei).st_ino;
    baum->Speichern(datei);
    EXPECT_NE(Info(datei).st_ino, vorher) << "not replaced but written in place";
    EXPECT_EQ(Info(datei).st_gid, gruppe->gr_gid);
    EXPECT_EQ(Info(datei).st_mode & 07777, 0664u);
}

// Any name the file system takes can be saved, however long: the new file beside it has a
// name short enough.
TEST_F(Speichern, ALongNameIsSaved)
{
    for (const int laenge : {200, 238, 255}) {
        SCOPED_TRACE(laenge);
        const QString name = Pfad(QString(laenge - 4, u'x') + ".dat");
        Schreibe(name, alt);
        baum->Speichern(name);
        EXPECT_EQ(Inhalt(name).size(), 7 * 51);
        EXPECT_EQ(Dateien().size(), 1);
        QFile::remove(name);
    }
    // Cut where a character begins.
    const QByteArray ziel = "/ordner/" + QString(200, u'ä').toUtf8() + ".dat";
    const QByteArray neu = NeuerName(ziel);
    const QByteArray name = neu.mid(neu.lastIndexOf('/') + 1);
    EXPECT_LE(name.size(), 255);
    EXPECT_TRUE(name.endsWith(".faunadrom-XXXXXX"));
    EXPECT_TRUE(QString::fromUtf8(name).toUtf8() == name) << "a character was cut in two";
}

// What killed saves left beside their targets goes when the program next writes into that
// folder, a day after it was written: a save under way keeps its file, and nothing else there
// is touched, the user's own hidden files and what only looks like the program's remains
// through a link included.
TEST_F(Speichern, RemainsOfKilledSavesBesideTheTargetGoAfterADay)
{
    const QString alt = Pfad(QStringLiteral(".andere.dat.faunadrom-AbC123"));
    const QString frisch = Pfad(QStringLiteral(".wissen.dat.faunadrom-XyZ789"));
    const QString eigene = Pfad(QStringLiteral(".versteckt.faunadrom-Meins1x"));
    const QString kurz = Pfad(QStringLiteral(".a.faunadrom-12345"));
    const QString link = Pfad(QStringLiteral(".b.dat.faunadrom-Link12"));
    for (const QString& datei : {alt, frisch, eigene, kurz})
        Schreibe(datei, "rest");
    ASSERT_EQ(::symlink(QFile::encodeName(eigene).constData(), QFile::encodeName(link).constData()),
              0);
    const timespec zweiTage[2] = {{std::time(nullptr) - time_t(2) * 24 * 60 * 60, 0},
                                  {std::time(nullptr) - time_t(2) * 24 * 60 * 60, 0}};
    for (const QString& datei : {alt, eigene, kurz, link})
        ::utimensat(AT_FDCWD, QFile::encodeName(datei).constData(), zweiTage, AT_SYMLINK_NOFOLLOW);
    baum->Speichern(Pfad(QStringLiteral("wissen.dat")));
    EXPECT_EQ(Dateien(),
              QStringList(
                  {QStringLiteral(".a.faunadrom-12345"), QStringLiteral(".b.dat.faunadrom-Link12"),
                   QStringLiteral(".versteckt.faunadrom-Meins1x"),
                   QStringLiteral(".wissen.dat.faunadrom-XyZ789"), QStringLiteral("wissen.dat")}));
}
