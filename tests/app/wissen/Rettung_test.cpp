#include "Ablage.h"
#include "Arbeitsordner.h"
#include "Dateien.h"
#include "Dateiname.h"
#include "Eingriff.h"
#include "Hauptfenster.h"
#include "Rettung.h"
#include "Satzschreiber.h"
#include "Zeitname.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Rescues a small tree into ort at once; what the rescue said of its failures.
QStringList RetteSofort(const TEigenerOrdner& ort)
{
    TRettung rettung(ort);
    QSignalSpy gescheitert(&rettung, &TRettung::Gescheitert);
    // The tree stays until its records are written.
    const auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    rettung.Behalte(*baum);
    rettung.SchreibeAus();
    QCoreApplication::processEvents();
    QStringList meldungen;
    for (const QList<QVariant>& signal : gescheitert)
        meldungen.append(signal.first().toString());
    return meldungen;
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

namespace {

QByteArray Roh(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

// Makes a file's (or a link's own) last change so many seconds ago.
void Alter(const QString& pfad, qint64 sekunden)
{
    const timespec zeit[2] = {{std::time(nullptr) - sekunden, 0},
                              {std::time(nullptr) - sekunden, 0}};
    ::utimensat(AT_FDCWD, Roh(pfad).constData(), zeit, AT_SYMLINK_NOFOLLOW);
}

constexpr qint64 Tag = 24 * 60 * 60;

} // namespace

// The clean-up at start deletes only what the program made: its rescues after 30 days and the
// hidden remains of its killed writes after a day. A user's own file stays however old, and so
// do a link and what it leads to, a folder, a file of another user and anything in a folder
// that is a link.
TEST_F(Rettung, TheCleanUpDeletesOnlyItsOwn)
{
    enum class TArt { Datei, Link, Ordner, Fremd };
    struct Fall
    {
        const char* name;
        qint64 alter;
        TArt art;
        bool bleibt;
    };
    const Fall faelle[] = {
        {"tiere 2020-01-01 10.00.00.dat", 31 * Tag, TArt::Datei, false},
        {"Neues Wissen 2020-01-01 10.00.00 (2).dat", 31 * Tag, TArt::Datei, false},
        {"tiere 2020-01-01 10.00.01.dat", 29 * Tag, TArt::Datei, true},
        {"MeineTiere.dat", 40 * Tag, TArt::Datei, true},
        {"notizen.txt", 40 * Tag, TArt::Datei, true},
        {".tiere 2020-01-01 10.00.00.dat.faunadrom-AbC123", 2 * Tag, TArt::Datei, false},
        {".tiere.dat.faunadrom-XyZ789", 60 * 60, TArt::Datei, true},
        {".versteckt.faunadrom-abc", 2 * Tag, TArt::Datei, true},
        {"link 2020-01-01 10.00.00.dat", 40 * Tag, TArt::Link, true},
        {".link.dat.faunadrom-AbC123", 2 * Tag, TArt::Link, true},
        {"ordner 2020-01-01 10.00.00.dat", 40 * Tag, TArt::Ordner, true},
        {"fremd 2020-01-01 10.00.00.dat", 40 * Tag, TArt::Fremd, true},
    };
    const QString draussen = QDir(ordner.path()).filePath(QStringLiteral("draussen.dat"));
    Schreibe(draussen, "draussen");
    Alter(draussen, 40 * Tag);
    const QDir gerettet(ordner.filePath(QStringLiteral("Gerettet")));
    QDir().mkpath(gerettet.path());
    const passwd* niemand = ::getpwnam("nobody");
    for (const Fall& fall : faelle) {
        const QString pfad = gerettet.filePath(QString::fromUtf8(fall.name));
        switch (fall.art) {
        case TArt::Link:
            ::symlink(Roh(draussen).constData(), Roh(pfad).constData());
            break;
        case TArt::Ordner:
            QDir().mkpath(pfad);
            break;
        case TArt::Datei:
        case TArt::Fremd:
            Schreibe(pfad, "x");
            if (fall.art == TArt::Fremd && niemand)
                ::chown(Roh(pfad).constData(), niemand->pw_uid, niemand->pw_gid);
            break;
        }
        Alter(pfad, fall.alter);
    }
    {
        TRettung rettung(gerettet.path());
        rettung.SchreibeAus();
    }
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.art == TArt::Fremd && ::geteuid() != 0)
            continue; // giving a file away needs root
        struct stat info
        {
        };
        const bool da =
            ::lstat(Roh(gerettet.filePath(QString::fromUtf8(fall.name))).constData(), &info) == 0;
        EXPECT_EQ(da, fall.bleibt);
    }
    EXPECT_EQ(Inhalt(draussen), "draussen");

    // The folder a link: nothing goes where it leads, however old and however named.
    const QString anders = ordner.filePath(QStringLiteral("anders"));
    QDir().mkpath(anders);
    const QString alt = anders + QStringLiteral("/tiere 2020-01-01 10.00.00.dat");
    Schreibe(alt, "x");
    Alter(alt, 40 * Tag);
    const QString link = ordner.filePath(QStringLiteral("Link"));
    ::symlink(Roh(anders).constData(), Roh(link).constData());
    {
        TRettung rettung(link);
        rettung.SchreibeAus();
    }
    EXPECT_TRUE(QFileInfo::exists(alt));
}

// The rescue is private to the user whatever the umask: its folder 0700, its files 0600.
TEST_F(Rettung, TheFolderAndItsFilesArePrivateWhateverTheUmask)
{
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    for (const mode_t maske : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(maske);
        const mode_t vorher = ::umask(maske);
        const QString gerettet = ordner.filePath(QString::number(maske, 8) + "/Gerettet");
        QDir().mkpath(QFileInfo(gerettet).path());
        TRettung rettung(gerettet);
        QSignalSpy geschrieben(&rettung, &TRettung::Geschrieben);
        rettung.Behalte(*baum);
        ASSERT_TRUE(geschrieben.wait(10'000));
        ::umask(vorher);
        EXPECT_EQ(QFileInfo(gerettet).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        EXPECT_EQ(QFileInfo(geschrieben.first().first().toString()).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser);
    }
}

// A link put where the kept file was is replaced, not followed: the file it leads to stays as it
// was, and nothing is made beside it.
TEST_F(Rettung, ALinkWhereTheKeptFileWasIsReplaced)
{
    const QString draussen = ordner.filePath(QStringLiteral("draussen/fremd.dat"));
    QDir().mkpath(QFileInfo(draussen).path());
    Schreibe(draussen, "fremd");
    const QString gerettet = ordner.filePath(QStringLiteral("Gerettet"));
    TRettung rettung(gerettet);
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    QSignalSpy geschrieben(&rettung, &TRettung::Geschrieben);
    rettung.Behalte(*baum);
    ASSERT_TRUE(geschrieben.wait(10'000));
    const QString datei = geschrieben.takeFirst().first().toString();
    QFile::remove(datei);
    ASSERT_EQ(::symlink(Roh(draussen).constData(), Roh(datei).constData()), 0);

    baum = Baue(QStringLiteral("Bellt es(Hund,Miaut es(Katze,Amsel))"));
    rettung.Behalte(*baum);
    ASSERT_TRUE(geschrieben.wait(10'000));
    EXPECT_EQ(geschrieben.first().first().toString(), datei);
    EXPECT_FALSE(QFileInfo(datei).isSymLink());
    EXPECT_EQ(Gerettet(gerettet),
              QStringList{QStringLiteral("Bellt es(Hund,Miaut es(Katze,Amsel))")});
    EXPECT_EQ(Inhalt(draussen), "fremd");
    EXPECT_EQ(QDir(QFileInfo(draussen).path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("fremd.dat")});
}

// A rescue that cannot be made says why and what to do, once for a run of failures: until one
// succeeds again. It leaves nothing behind, no file of 0 bytes, and writes nowhere else. Each
// row is a reason the folder or the disk cannot take it.
TEST_F(Rettung, ARescueThatFailsIsSaidOnceAndLeavesNothing)
{
    const QString anders = ordner.filePath(QStringLiteral("anders"));
    const QString gerettet = ordner.filePath(QStringLiteral("Gerettet"));
    struct Fall
    {
        const char* was;
        std::function<void()> richte;
        bool voll; // every write finds the disk full
        const char* grund;
    };
    const Fall faelle[] = {
        {"Gerettet a link to another folder",
         [&] { ::symlink(Roh(anders).constData(), Roh(gerettet).constData()); }, false,
         "„Gerettet“ ist eine Verknüpfung, kein Ordner."},
        {"a file where Gerettet should be", [&] { Schreibe(gerettet, "x"); }, false,
         "„Gerettet“ ist kein Ordner."},
        {"the disk full", [] {}, true, "Disk full."},
    };
    const auto voll = [] {
        return std::make_unique<TEingriff>(TAufruf::Schreibe, 1, TEingriff::FehlerFortan(ENOSPC));
    };
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QFile::remove(gerettet);
        QDir(gerettet).removeRecursively();
        QDir(anders).removeRecursively();
        QDir().mkpath(anders);
        fall.richte();
        auto eingriff = fall.voll ? voll() : nullptr;
        TRettung rettung(gerettet);
        QSignalSpy gescheitert(&rettung, &TRettung::Gescheitert);
        QSignalSpy geschrieben(&rettung, &TRettung::Geschrieben);
        const auto behalte = [&] {
            rettung.Behalte(*baum);
            rettung.SchreibeAus();
            QCoreApplication::processEvents();
        };
        behalte();
        behalte();
        eingriff.reset();
        ASSERT_EQ(gescheitert.count(), 1);
        EXPECT_EQ(gescheitert.first().first().toString(),
                  QStringLiteral("Das Gelernte kann nicht in „%1“ gerettet werden: %2 Speichern "
                                 "Sie es mit „Speichern unter...“.")
                      .arg(gerettet, QString::fromUtf8(fall.grund)));
        EXPECT_EQ(geschrieben.count(), 0);
        EXPECT_TRUE(QDir(anders).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        if (QFileInfo(gerettet).isDir() && !QFileInfo(gerettet).isSymLink()) {
            EXPECT_TRUE(
                QDir(gerettet).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }

        // Once the folder can be used again, the run of failures ends: the next one is said.
        QFile::remove(gerettet);
        behalte();
        EXPECT_EQ(geschrieben.count(), 1);
        eingriff = voll();
        behalte();
        eingriff.reset();
        EXPECT_EQ(gescheitert.count(), 2);
    }
}

namespace {

// Makes a folder immutable, or mutable again: unlike its permissions, this holds for root too.
bool Unveraenderlich(const QString& pfad, bool an)
{
    return QProcess::execute(QStringLiteral("chattr"),
                             {an ? QStringLiteral("+i") : QStringLiteral("-i"), pfad}) == 0;
}

} // namespace

// A place that is read-only, the folder itself or the home it is to be made in, is said as the
// system says it, and nothing is made.
TEST_F(Rettung, ARescueIntoAReadOnlyPlaceIsSaid)
{
    const QString home = ordner.filePath(QStringLiteral("home"));
    const QString gerettet = ordner.filePath(QStringLiteral("Gerettet"));
    QDir().mkpath(home);
    QDir().mkpath(gerettet);
    ::chmod(Roh(gerettet).constData(), 0700);
    struct Fall
    {
        const char* was;
        QString fest;
        TEigenerOrdner ort;
    };
    const Fall faelle[] = {
        {"Gerettet read-only", gerettet, TEigenerOrdner(gerettet)},
        {"HOME read-only", home,
         TEigenerOrdner(home, QStringLiteral(".local/share"),
                        QStringLiteral("faunadrom/Gerettet"))},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        if (!Unveraenderlich(fall.fest, true))
            GTEST_SKIP() << "chattr +i needs root and a file system that has it";
        const auto wieder = qScopeGuard([&] { Unveraenderlich(fall.fest, false); });
        EXPECT_EQ(RetteSofort(fall.ort),
                  QStringList{QStringLiteral("Das Gelernte kann nicht in „%1“ gerettet werden: "
                                             "File access denied. Speichern Sie es mit "
                                             "„Speichern unter...“.")
                                  .arg(fall.ort.Pfad())});
        EXPECT_TRUE(
            QDir(fall.fest).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

// Without a home there is no data folder: the rescue is off and says so, and nothing is made,
// not at the root of the file system either. A relative or root home is none.
TEST(Ablage, WithoutAHomeTheRescueIsOffAndSaysSo)
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    struct Fall
    {
        const char* home;
        const char* xdg;
        QString pfad;
        const char* grund;
    };
    const QString name = QCoreApplication::applicationName();
    const Fall faelle[] = {
        {nullptr, nullptr, {}, "HOME ist nicht gesetzt"},
        {"/", nullptr, {}, "HOME ist „/“, kein Ordner des Benutzers"},
        {"daheim", "relativ", {}, "HOME ist „daheim“, kein Ordner des Benutzers"},
        {"/h", nullptr, "/h/.local/share/" + name + "/Gerettet", nullptr},
        {nullptr, "/x/y", "/x/y/" + name + "/Gerettet", nullptr},
        {"/h", "/", "/h/.local/share/" + name + "/Gerettet", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.home ? fall.home : "-") + " " + (fall.xdg ? fall.xdg : "-"));
        fall.home ? qputenv("HOME", fall.home) : qunsetenv("HOME");
        fall.xdg ? qputenv("XDG_DATA_HOME", fall.xdg) : qunsetenv("XDG_DATA_HOME");
        const TEigenerOrdner ort = Rettungsort();
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", xdg);
        EXPECT_EQ(ort.Pfad(), fall.pfad);
        if (!fall.grund)
            continue;
        EXPECT_EQ(ort.grund, QString::fromUtf8(fall.grund));
        EXPECT_EQ(RetteSofort(ort),
                  QStringList{QStringLiteral("Das Gelernte kann nicht gerettet werden: %1. "
                                             "Speichern Sie es mit „Speichern unter...“.")
                                  .arg(QString::fromUtf8(fall.grund))});
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.local")));
}

// A data home that is named but not there yet is made, private to the user, and the rescue
// goes into it: also below a folder whose name is no UTF-8, which is that folder.
TEST(Ablage, ADataHomeThatIsNotThereYetIsMade)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    const QByteArray oben = QFile::encodeName(ordner.path());
    struct Fall
    {
        const char* wozu;
        QByteArray da;  // the folder there already, below the temporary one
        QByteArray neu; // the data home's part still to be made
    };
    const Fall faelle[] = {
        {"plain", {}, "/neu/daten"},
        {"below a folder whose name is no UTF-8", "/j\xf6rg", "/daten"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        if (!fall.da.isEmpty()) {
            ASSERT_EQ(::mkdir((oben + fall.da).constData(), 0700), 0);
        }
        const QByteArray daheim = oben + fall.da + fall.neu;
        qputenv("XDG_DATA_HOME", daheim);
        const TEigenerOrdner ort = Rettungsort();
        qputenv("XDG_DATA_HOME", xdg);
        EXPECT_EQ(RetteSofort(ort), QStringList());
        EXPECT_TRUE(BytesAusName(ort.Pfad()).startsWith(daheim + '/')) << ort.Pfad().toStdString();
        // Counted by the system: Qt does not read a folder whose name is no UTF-8.
        int gerettet = 0;
        if (DIR* liste = ::opendir(BytesAusName(ort.Pfad()).constData())) {
            while (const dirent* eintrag = ::readdir(liste))
                gerettet += eintrag->d_type == DT_REG ? 1 : 0;
            ::closedir(liste);
        }
        EXPECT_EQ(gerettet, 1);
        // Each part made is private; nothing is made under another name.
        QByteArray gemacht = oben + fall.da;
        for (const QByteArray& teil : fall.neu.mid(1).split('/')) {
            gemacht += '/' + teil;
            struct stat info
            {
            };
            ASSERT_EQ(::stat(gemacht.constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0700u) << gemacht.toStdString();
        }
        const QStringList namen = QDir(ordner.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_FALSE(namen.join(u'|').contains(QChar::ReplacementCharacter))
            << "a folder of another name was made";
    }
    // Qt cannot name it to remove it with the folder.
    ::nftw((oben + "/j\xf6rg").constData(),
           [](const char* pfad, const struct stat*, int, FTW*) { return ::remove(pfad); }, 8,
           FTW_DEPTH | FTW_PHYS);
}

// A rescue's name carries one time: a rescue of a rescue keeps the stem of the knowledge it came
// from. However long the knowledge's name, the rescue's fits.
TEST_F(Rettung, ARescueOfARescueKeepsItsStemAndEveryNameFits)
{
    const QString gerettet = ordner.filePath(QStringLiteral("Gerettet"));
    TRettung rettung(gerettet);
    QSignalSpy geschrieben(&rettung, &TRettung::Geschrieben);
    auto baum = Baue(QStringLiteral("Bellt es(Hund,Amsel)"));
    const auto rette = [&](const QString& herkunft) {
        rettung.SetzeHerkunft(herkunft);
        rettung.Behalte(*baum);
        rettung.SchreibeAus();
        QCoreApplication::processEvents();
        return geschrieben.isEmpty() ? QString() : geschrieben.takeLast().first().toString();
    };
    QString datei = QStringLiteral("/irgendwo/tiere.dat");
    for (int runde = 0; runde < 3; ++runde) {
        datei = rette(datei);
        const auto name = TZeitname::Lies(QFile::encodeName(QFileInfo(datei).fileName()));
        ASSERT_TRUE(name) << datei.toStdString();
        EXPECT_EQ(name->stamm, QStringLiteral("tiere"));
    }
    const auto neu = TZeitname::Lies(QFile::encodeName(
        QFileInfo(rette(QStringLiteral("/a/Neues Wissen 2020-01-01 10.00.00 (3).dat")))
            .fileName()));
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->stamm, QStringLiteral("Neues Wissen"));
    for (const int laenge : {236, 255}) {
        SCOPED_TRACE(laenge);
        const QString lang = rette("/a/" + QString(laenge - 4, u'ä') + ".dat");
        ASSERT_FALSE(lang.isEmpty());
        EXPECT_LE(QFile::encodeName(QFileInfo(lang).fileName()).size(), 255);
    }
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

namespace {

// Closes every message box that shows with "OK", as a user would, and keeps its text.
class TBoxen : public QObject
{
public:
    TBoxen()
    {
        FTakt.setInterval(1);
        connect(&FTakt, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texte.append(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        FTakt.start();
    }
    QStringList texte;

private:
    QTimer FTakt;
};

} // namespace

// A rescue that fails is said on the screen after the game that learned, once for a run of
// failures; closing then goes ahead without a question.
TEST_F(Hauptfenster, ARescueThatFailsIsSaidAfterTheGameOnce)
{
    const QString gerettet = RettungsOrdner();
    Leere(gerettet);
    QDir().mkpath(QFileInfo(gerettet).path());
    Schreibe(gerettet, "kein Ordner");
    const auto aufgeraeumt = qScopeGuard([&] { QFile::remove(gerettet); });
    const auto ruhe = [&] {
        wissen.Rette();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    TBoxen boxen;
    LerneHund();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxen.texte.isEmpty(); }));
    EXPECT_EQ(boxen.texte,
              QStringList{QStringLiteral("Das Gelernte kann nicht in „%1“ gerettet werden: "
                                         "„Gerettet“ ist kein Ordner. Speichern Sie es mit "
                                         "„Speichern unter...“.")
                              .arg(gerettet)});
    // Not again while the failures go on.
    TRegie zweites(fenster);
    zweites.Antworte(Nein)
        .Antworte(Nein)
        .Lerne(QStringLiteral("Katze"), QStringLiteral("Miaut es"))
        .Spiele();
    ruhe();
    EXPECT_EQ(boxen.texte.size(), 1);
    // A rescue that succeeds ends the run; the next failure is said again.
    QFile::remove(gerettet);
    TRegie drittes(fenster);
    drittes.Antworte(Nein)
        .Antworte(Nein)
        .Antworte(Nein)
        .Lerne(QStringLiteral("Kuh"), QStringLiteral("Gibt es Milch"))
        .Spiele();
    ruhe();
    EXPECT_EQ(boxen.texte.size(), 1);
    EXPECT_EQ(Gerettet().size(), 1);
    Leere(gerettet);
    Schreibe(gerettet, "kein Ordner");
    wissen.Tausche(*wissen.Wurzel());
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxen.texte.size() == 2; }));
    // Closing asks nothing, even with what was learned not kept.
    wissen.Tausche(*wissen.Wurzel());
    fenster.close();
    ruhe();
    EXPECT_EQ(boxen.texte.size(), 2);
    EXPECT_FALSE(fenster.isVisible());
}
