#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Eingriff.h"
#include "Fehlernummer.h"
#include "Kindprozess.h"
#include "Satzschreiber.h"
#include "Skript.h"
#include "Wissensbaum.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Satz(QByteArrayView text, int laengenByte = -1)
{
    QByteArray satz(51, '\0');
    satz[0] = static_cast<char>(laengenByte >= 0 ? laengenByte : text.size());
    satz.replace(1, text.size(), text.toByteArray());
    return satz.left(51);
}
const QByteArray Leer = Satz("");

class Wissensdatei : public ::testing::Test
{
protected:
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    QString Schreibe(const QString& name, const QByteArray& inhalt) const
    {
        QFile datei(Pfad(name));
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        return datei.fileName();
    }
    // Loading fails with this error number and changes nothing.
    static void ErwarteFehler(const QString& pfad, int nummer, const char* meldung)
    {
        auto baum = Baue(QStringLiteral("Q(A,R(B,C))"));
        try {
            baum->Laden(pfad);
            ADD_FAILURE() << "loaded " << pfad.toStdString();
        } catch (const EInOutError& fehler) {
            EXPECT_EQ(fehler.Nummer(), nummer) << pfad.toStdString();
            EXPECT_STREQ(fehler.what(), meldung);
        }
        EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Q(A,R(B,C))"));
    }

    QTemporaryDir ordner{Arbeitsordner()};
};

// A chain of questions so many levels deep, each with its next question on one side and no
// subtree on the other, ending in a leaf: down the "ja" side (all questions first, the missing
// "nein" sides at the end) or down the "nein" side.
QByteArray Kette(int ebenen, bool jaSeite)
{
    QByteArray daten;
    daten.reserve(qsizetype(ebenen) * 2 * 51 + 51);
    for (int i = 1; i < ebenen; ++i)
        daten += jaSeite ? Satz("Q") : Satz("Q") + Leer;
    daten += Satz("A") + Leer + Leer;
    if (jaSeite)
        for (int i = 1; i < ebenen; ++i)
            daten += Leer;
    return daten;
}

int Tiefe(const TBinBaum* k)
{
    int tiefe = 0;
    for (; k; k = k->GibRechts() ? k->GibRechts() : k->GibLinks())
        ++tiefe;
    return tiefe;
}

} // namespace

TEST_F(Wissensdatei, InitialTreeIs153Bytes)
{
    Baue(QStringLiteral("Amsel"))->Speichern(Pfad("a.dat"));
    const QByteArray daten = Inhalt(Pfad("a.dat"));
    EXPECT_EQ(daten.size(), 153);
    EXPECT_EQ(daten.left(6), QByteArray::fromHex("05416d73656c"));
    EXPECT_EQ(daten, Satz("Amsel") + Leer + Leer);
}

TEST_F(Wissensdatei, OneQuestionTreeIsSevenRecordsInPreorder)
{
    Baue(QStringLiteral("Bellt es(Hund,Amsel)"))->Speichern(Pfad("b.dat"));
    EXPECT_EQ(Inhalt(Pfad("b.dat")),
              Satz("Bellt es") + Satz("Hund") + Leer + Leer + Satz("Amsel") + Leer + Leer);
}

TEST_F(Wissensdatei, RoundTripsGiveBackTheSameTree)
{
    const QString baeume[] = {
        QStringLiteral("Amsel"),
        QStringLiteral("Fliegt es(Kann es sprechen(Papagei,Amsel),Hat es Fell(Bär,Forelle))"),
        QStringLiteral("Q(,B)"),
        QStringLiteral("Q(A(B(C,D),),E)"),
        QStringLiteral("Ist es größer als 1 m? „Ja“ – €(%1,Öl)").arg(QString(50, u'x')),
    };
    for (const QString& text : baeume) {
        Baue(text)->Speichern(Pfad("r.dat"));
        auto geladen = Baue(QStringLiteral("alt(a,b)"));
        TWissensbaum* wurzel = geladen.get();
        const std::uint32_t aenderungen = geladen->Aenderungen();
        geladen->Laden(Pfad("r.dat"));
        EXPECT_EQ(geladen.get(), wurzel);
        EXPECT_EQ(Baumtext(geladen.get()), Baumtext(Baue(text).get()));
        // Every node read knows where it hangs, and the load counts as a change of the tree.
        EXPECT_EQ(FalscheEltern(*geladen), QStringList());
        EXPECT_NE(geladen->Aenderungen(), aenderungen);
    }
}

TEST_F(Wissensdatei, SavingReplacesAnExistingFileAndKeepsItsPermissions)
{
    const QString pfad = Schreibe("alt.dat", QByteArray(5000, 'x'));
    ::chmod(QFile::encodeName(pfad).constData(), 0640);
    Baue(QStringLiteral("Amsel"))->Speichern(pfad);
    EXPECT_EQ(Inhalt(pfad).size(), 153);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("alt.dat")});
}

TEST_F(Wissensdatei, ReadingTakesForeignFilesRecordByRecord)
{
    struct Fall
    {
        const char* wozu;
        QByteArray daten;
        QString danach;
    };
    const Fall faelle[] = {
        {"single leaf replaces a bigger tree", Satz("Hund") + Leer + Leer, "Hund"},
        {"empty first record changes nothing", Leer + Satz("Hund") + Leer + Leer, "Q(A,B)"},
        {"records after the tree are ignored", Satz("Hund") + Leer + Leer + Satz("Katze") + "xy",
         "Hund"},
        {"length byte 200 means 50 characters", Satz(QByteArray(60, 'k'), 200) + Leer + Leer,
         QString(50, u'k')},
        {"a node may have one subtree", Satz("Q") + Leer + Satz("B") + Leer + Leer, "Q(,B)"},
        {"bytes after the text do not matter",
         QByteArray("\x03"
                    "Hund") +
             QByteArray(46, '\xff') + Leer + Leer,
         "Hun"},
    };
    for (const Fall& fall : faelle) {
        auto baum = Baue(QStringLiteral("Q(A,B)"));
        baum->Laden(Schreibe("f.dat", fall.daten));
        EXPECT_EQ(Baumtext(baum.get()), fall.danach) << fall.wozu;
    }
}

TEST_F(Wissensdatei, ShortFilesFailWithReadBeyondEndAndChangeNothing)
{
    const QByteArray ganz = Satz("Q") + Satz("A") + Leer + Leer + Satz("B") + Leer + Leer;
    ErwarteFehler(Schreibe("leer.dat", {}), 100, "Read beyond end of file");
    ErwarteFehler(Schreibe("halb.dat", ganz.left(4 * 51)), 100, "Read beyond end of file");
    ErwarteFehler(Schreibe("kurz.dat", ganz.left(ganz.size() - 1)), 100, "Read beyond end of file");
}

TEST_F(Wissensdatei, OperatingSystemErrorsHaveTheProgramsNumbers)
{
    const QString datei = Schreibe("datei.dat", Satz("Hund") + Leer + Leer);
    ErwarteFehler(Pfad("fehlt.dat"), 2, "File not found");
    ErwarteFehler(datei + "/x.dat", 3, "Invalid filename");
    ErwarteFehler(Pfad(QString(300, u'n')), 3, "Invalid filename");
    ErwarteFehler(ordner.path(), 5, "File access denied");
}

TEST_F(Wissensdatei, FailedSavesLeaveTheTargetAsItWas)
{
    const QByteArray alt = Satz("Hund") + Leer + Leer;
    const QString datei = Schreibe("datei.dat", alt);
    const auto baum = Baue(QStringLiteral("Q(A,B)"));
    struct Fall
    {
        QString ziel;
        int nummer;
    };
    const Fall faelle[] = {
        {Pfad("fehlt/x.dat"), 2},
        {datei + "/x.dat", 3},
        {ordner.path(), 5},
    };
    for (const Fall& fall : faelle) {
        try {
            baum->Speichern(fall.ziel);
            ADD_FAILURE() << "saved " << fall.ziel.toStdString();
        } catch (const EInOutError& fehler) {
            EXPECT_EQ(fehler.Nummer(), fall.nummer) << fall.ziel.toStdString();
        }
    }
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("datei.dat")});
}

TEST_F(Wissensdatei, TooManyOpenFilesIsError4)
{
    const QString datei = Schreibe("datei.dat", Satz("Hund") + Leer + Leer);
    const int nummer = ImKind([&] {
        const rlimit grenze{3, 3};
        ::setrlimit(RLIMIT_NOFILE, &grenze);
        for (int d = 3; d < 1024; ++d)
            ::close(d);
        return Fehlernummer([&] { Baue(QStringLiteral("Q(A,B)"))->Laden(datei); });
    });
    EXPECT_EQ(nummer, 4);
}

TEST_F(Wissensdatei, DiskFullIsError101AndTheOldFileStays)
{
    const QByteArray alt = Satz("Hund") + Leer + Leer;
    const QString datei = Schreibe("datei.dat", alt);
    const int nummer = ImKind([&] {
        // A file size limit stands in for a full disk on the new file beside the target.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit grenze{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        auto gross = Baue(QStringLiteral("Q(A,B)"));
        for (int i = 0; i < 5; ++i)
            gross = Baue(QStringLiteral("Q(%1,%1)").arg(Baumtext(gross.get())));
        return Fehlernummer([&] { gross->Speichern(datei); });
    });
    EXPECT_EQ(nummer, 101);
    EXPECT_EQ(Inhalt(datei), alt);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("datei.dat")});
}

TEST_F(Wissensdatei, FullDeviceIsError101AndStaysADevice)
{
    const QByteArray pfad = QFile::encodeName(Pfad("full"));
    if (::mknod(pfad.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    auto baum = Baue(QStringLiteral("Q(A,B)"));
    EXPECT_EQ(Fehlernummer([&] { baum->Speichern(Pfad("full")); }), 101);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(pfad.constData(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(Wissensdatei, ReadOnlyFilesLoad)
{
    const QString datei = Schreibe("nurlesen.dat", Satz("Hund") + Leer + Leer);
    ::chmod(QFile::encodeName(datei).constData(), 0444);
    auto baum = Baue(QStringLiteral("Amsel"));
    baum->Laden(datei);
    EXPECT_EQ(Baumtext(baum.get()), QStringLiteral("Hund"));
}

TEST_F(Wissensdatei, AMillionLevelsOnEitherSideLoadPlaySaveAndFree)
{
    constexpr int Ebenen = 1'000'000;
    for (const bool jaSeite : {true, false}) {
        SCOPED_TRACE(jaSeite ? "ja side" : "nein side");
        const QByteArray datei = Kette(Ebenen, jaSeite);
        auto baum = Baue(QStringLiteral("Amsel"));
        baum->Laden(Schreibe("tief.dat", datei));
        EXPECT_EQ(Tiefe(baum.get()), Ebenen);
        EXPECT_EQ(FalscheEltern(*baum), QStringList());

        // A game walks to the bottom and guesses right there.
        std::deque<bool> antworten(Ebenen - 1, jaSeite);
        antworten.push_back(true);
        TSkript skript(std::move(antworten));
        Spiele(*baum, skript);
        EXPECT_EQ(skript.fragen.size(), Ebenen);
        EXPECT_EQ(skript.fragen.back(), QStringLiteral("Ist das Tier ein(e) A?"));
        EXPECT_EQ(skript.meldungen, QStringList{QStringLiteral("Ich bin gut...")});

        baum->Speichern(Pfad("wieder.dat"));
        EXPECT_TRUE(Inhalt(Pfad("wieder.dat")) == datei) << "saved back differently";
        // Freed at the end of the loop, a million levels deep.
    }
}

// Only a regular file holds a tree: a FIFO, which would make loading wait for a writer, and a
// device, which could be read without end, are refused at once and change nothing.
TEST_F(Wissensdatei, AnythingButARegularFileIsRefusedAtOnce)
{
    const QString fifo = Pfad("fifo.dat");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ErwarteFehler(fifo, 5, "File access denied");
    ErwarteFehler(QStringLiteral("/dev/urandom"), 5, "File access denied");
    ErwarteFehler(QStringLiteral("/dev/zero"), 5, "File access denied");
}

namespace {

// A file that says it is four records long, whatever it holds.
int VierSaetze(int deskriptor, struct stat* info)
{
    const int ergebnis = ::fstat(deskriptor, info);
    info->st_size = 4 * 51;
    return ergebnis;
}

} // namespace

// No read goes beyond the size the file had when it was opened, however much more it holds by
// the time it is read.
TEST_F(Wissensdatei, ReadingStopsAtTheFileSize)
{
    const QString datei =
        Schreibe("datei.dat", Satz("Q") + Satz("A") + Leer + Leer + Satz("B") + Leer + Leer);
    const TEingriff zurueck;
    Systemaufrufe().pruefe = VierSaetze;
    ErwarteFehler(datei, 100, "Read beyond end of file");
}

// A large file is read ahead while its records become nodes: it ends, fails and stops where a
// small one does.
TEST_F(Wissensdatei, LargeFilesEndAndFailAsSmallOnesDo)
{
    // Two megabytes, several pieces of reading ahead.
    const QByteArray kette = Kette(20'000, false);
    const QByteArray hund = Satz("Hund") + Leer + Leer;
    struct Fall
    {
        const char* wozu;
        QByteArray daten;
        int tiefe; // 0: fails with 100
    };
    const Fall faelle[] = {
        {"whole", kette, 20'000},
        {"records after the tree", kette + kette, 20'000},
        {"part of a record after the tree", kette + "xy", 20'000},
        {"a tree that ends in the first piece", hund + QByteArray(4 << 20, 'x'), 1},
        {"cut in a record", kette.left(kette.size() - 1), 0},
        {"cut between records", kette.left(kette.size() / 2 / 51 * 51), 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const QString datei = Schreibe("gross.dat", fall.daten);
        if (fall.tiefe == 0) {
            ErwarteFehler(datei, 100, "Read beyond end of file");
            continue;
        }
        auto baum = Baue(QStringLiteral("Q(A,B)"));
        baum->Laden(datei);
        EXPECT_EQ(Tiefe(baum.get()), fall.tiefe);
    }
}

namespace {

// Reads as the system does, from whichever thread it is called, but the second read gives only
// a disk block's worth, as a read before a bad block does.
std::atomic<int> Lesungen = 0;
ssize_t ZweiteLesungKurz(int deskriptor, void* puffer, size_t laenge)
{
    return ::read(deskriptor, puffer, ++Lesungen == 2 ? std::min<size_t>(laenge, 4096) : laenge);
}

// A file that says it is twice as long as it is: it became shorter while it was read.
int DoppeltSoLang(int deskriptor, struct stat* info)
{
    const int ergebnis = ::fstat(deskriptor, info);
    info->st_size *= 2;
    return ergebnis;
}

} // namespace

TEST_F(Wissensdatei, ALargeFileThatFailsOrShrinksWhileReadAheadChangesNothing)
{
    const QString datei = Schreibe("gross.dat", Kette(20'000, true));
    for (const bool kurz : {false, true}) {
        SCOPED_TRACE(kurz ? "after a short read" : "after whole reads");
        const TEingriff zurueck;
        Lesungen = 0;
        if (kurz)
            Systemaufrufe().lies = ZweiteLesungKurz;
        // The third read fails, from whichever thread it comes.
        const TEingriff fehlt(TAufruf::Lies, 3, TEingriff::Fehler(EIO));
        ErwarteFehler(datei, 5, "I/O error 5");
        EXPECT_EQ(fehlt.Aufrufe(), 3) << "read on after a failed read";
    }

    const TEingriff zurueck;
    Systemaufrufe().pruefe = DoppeltSoLang;
    ErwarteFehler(Schreibe("halb.dat", Kette(20'000, true).left(20'000 * 51)), 100,
                  "Read beyond end of file");
}

// Where no thread can be started, a large file is read as a small one is.
TEST_F(Wissensdatei, ALargeFileLoadsWithoutAThreadToSpare)
{
    const QString datei = Schreibe("gross.dat", Kette(20'000, false));
    ::chmod(QFile::encodeName(ordner.path()).constData(), 0755);
    ::chmod(QFile::encodeName(datei).constData(), 0644);
    const int ergebnis = ImKind([&] {
        // Root may start threads beyond any limit: as another user it may not.
        const rlimit keine{0, 0};
        if (!WerdeNiemand() || ::setrlimit(RLIMIT_NPROC, &keine) != 0)
            return 2;
        try {
            std::thread([] {}).join();
            return 3; // the limit does not hold here
        } catch (const std::system_error&) {
        }
        auto baum = Baue(QStringLiteral("Amsel"));
        baum->Laden(datei);
        return Tiefe(baum.get()) == 20'000 ? 0 : 1;
    });
    if (ergebnis == 3)
        GTEST_SKIP() << "threads can be started beyond the limit here";
    EXPECT_EQ(ergebnis, 0);
}
