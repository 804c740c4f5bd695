#include "Arbeitsordner.h"
#include "Dateien.h"
#include "Eingriff.h"
#include "Fassungen.h"
#include "Fehlernummer.h"
#include "Satzschreiber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Each file has its budget of versions, also where another file in another folder has the same
// name; a file of the user's that is merely named like a version stays.
TEST(Fassungen, KeepTheLastTwentyOfEachFileAsTheyWere)
{
    QTemporaryDir ordner(Arbeitsordner());
    const TFassungen fassungen(ordner.filePath(QStringLiteral("Frühere Fassungen")));
    const QString tiere = ordner.filePath(QStringLiteral("tiere.dat"));
    const QString andere = ordner.filePath(QStringLiteral("tiere [alt].dat"));
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("b")));
    const QString namensvetter = ordner.filePath(QStringLiteral("b/tiere.dat"));
    Schreibe(andere, "andere");
    ASSERT_FALSE(fassungen.Bewahre(andere).isEmpty());
    Schreibe(namensvetter, "b");
    ASSERT_FALSE(fassungen.Bewahre(namensvetter).isEmpty());
    const QString eigene =
        ordner.filePath(QStringLiteral("Frühere Fassungen/tiere 2019-01-01 00.00.00.dat"));
    Schreibe(eigene, "meins");
    for (int i = 0; i < TFassungen::Hoechstens + 5; ++i) {
        Schreibe(tiere, QByteArray::number(i));
        const QString kopie = fassungen.Bewahre(tiere);
        // The save that follows went through.
        fassungen.Raeume(tiere);
        ASSERT_FALSE(kopie.isEmpty());
        EXPECT_EQ(Inhalt(kopie), QByteArray::number(i));
        EXPECT_TRUE(QFileInfo(kopie).fileName().startsWith(QStringLiteral("tiere 20")));
    }
    const QDir kopien(fassungen.Ordner());
    QStringList inhalte;
    for (const QString& name : kopien.entryList({QStringLiteral("tiere 2*")}, QDir::Files))
        inhalte.append(QString::fromLatin1(Inhalt(kopien.filePath(name))));
    inhalte.sort();
    QStringList erwartet{QStringLiteral("b"), QStringLiteral("meins")};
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

namespace {

mode_t Rechte(const QString& pfad)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(pfad).constData(), &info) == 0 ? info.st_mode & 07777
                                                                    : mode_t(-1);
}

// A file system that cannot copy within the kernel: the bytes go through the program.
TEingriff OhneKern()
{
    return {{TAufruf::Kopiere}, 1, TEingriff::FehlerFortan(EXDEV)};
}

class Kopien : public ::testing::Test
{
protected:
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    QStringList Kopie() const
    {
        return QDir(fassungen.Ordner())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir ordner{Arbeitsordner()};
    const TFassungen fassungen{Pfad(QStringLiteral("Frühere Fassungen"))};
    const QString tiere = Pfad(QStringLiteral("tiere.dat"));
};

} // namespace

// A copy is readable by no one who could not read the file it copies, whatever the umask, and its
// folder is the user's alone.
TEST_F(Kopien, ACopyIsNoMoreReadableThanTheFileItCopies)
{
    for (const mode_t maske : {mode_t(022), mode_t(077)}) {
        const mode_t alt = ::umask(maske);
        for (const mode_t rechte :
             {mode_t(0644), mode_t(0640), mode_t(0600), mode_t(0400), mode_t(0200)}) {
            SCOPED_TRACE(QStringLiteral("umask %1, file %2")
                             .arg(QString::number(maske, 8), QString::number(rechte, 8))
                             .toStdString());
            QFile::remove(tiere);
            Schreibe(tiere, QString::number(maske + rechte).toLatin1());
            ::chmod(QFile::encodeName(tiere).constData(), rechte);
            const QString kopie = fassungen.Bewahre(tiere);
            ASSERT_FALSE(kopie.isEmpty());
            EXPECT_EQ(Rechte(kopie), (rechte & 0600) | 0400);
            EXPECT_EQ(Rechte(fassungen.Ordner()), 0700u);
        }
        ::umask(alt);
    }
}

// The same contents are kept once: saving the same knowledge again, or a save that failed and
// is tried again, pushes out no earlier version.
TEST_F(Kopien, TheSameContentsAreKeptOnce)
{
    Schreibe(tiere, "eins");
    EXPECT_FALSE(fassungen.Bewahre(tiere).isEmpty());
    EXPECT_TRUE(fassungen.Bewahre(tiere).isEmpty());
    Schreibe(tiere, "zwei");
    EXPECT_FALSE(fassungen.Bewahre(tiere).isEmpty());
    // Back to what an older version holds: it differs from the newest.
    Schreibe(tiere, "eins");
    EXPECT_FALSE(fassungen.Bewahre(tiere).isEmpty());
    EXPECT_EQ(Kopie().size(), 3);
}

// A copy is kept whole or not at all: a disk full at any write, within the kernel or through the
// program where the file system cannot copy, leaves the versions as they were and no part of the
// copy, and says so.
TEST_F(Kopien, AFullDiskAtAnyWriteLeavesTheVersionsAsTheyWere)
{
    Schreibe(tiere, "alt");
    ASSERT_FALSE(fassungen.Bewahre(tiere).isEmpty());
    // Three parts of the copy and more.
    const QByteArray gross(20 << 20, 'g');
    Schreibe(tiere, gross);
    struct Fall
    {
        const char* was;
        bool imKern;
    };
    for (const Fall fall : {Fall{"within the kernel", true}, Fall{"through the program", false}}) {
        SCOPED_TRACE(fall.was);
        long faelle = 0;
        for (long vollBei = 1;; ++vollBei) {
            SCOPED_TRACE(vollBei);
            const QStringList vorher = Kopie();
            QString kopie;
            const int nummer = Fehlernummer([&] {
                if (fall.imKern) {
                    const TEingriff voll({TAufruf::Kopiere}, vollBei, TEingriff::Fehler(ENOSPC));
                    kopie = fassungen.Bewahre(tiere);
                } else {
                    const TEingriff ohneKern = OhneKern();
                    const TEingriff voll({TAufruf::Schreibe}, vollBei, TEingriff::Fehler(ENOSPC));
                    kopie = fassungen.Bewahre(tiere);
                }
            });
            if (nummer == 0) {
                EXPECT_EQ(Inhalt(kopie), gross);
                QFile::remove(kopie);
                break;
            }
            EXPECT_EQ(nummer, 101);
            ASSERT_EQ(Kopie(), vorher);
            ++faelle;
        }
        EXPECT_GE(faelle, 3);
    }
}

// A file that becomes shorter while it is copied gives a copy of what there was: exactly the bytes
// read, ending where the file ended, never zeros in place of what was cut off; and its holes stay
// holes. Within the kernel (parts of 8 MiB) and through the program (reads of 1 MiB), cut before
// the first part is copied or after it.
TEST_F(Kopien, AFileCutShortWhileCopiedGivesACopyOfWhatThereWas)
{
    constexpr qint64 MiB = qint64(1) << 20;
    struct Fall
    {
        const char* was;
        bool imKern;
        bool duenn;       // 1 MiB of data, a hole to 20 MiB, then the last 153 bytes
        long bei;         // cut at the bei-th copy or read
        qint64 schnitt;   // to so many bytes
        qint64 erwartet;  // the copy's length: the file's first bytes as they were
        qint64 belegtBis; // what the copy takes on the disk at most, where it is sparse
    };
    const Fall faelle[] = {
        {"within the kernel, cut before the first part", true, false, 1, 153, 153, 0},
        {"within the kernel, cut after the first part", true, false, 2, 153, 8 * MiB, 0},
        {"through the program, cut before the first read", false, false, 1, 153, 153, 0},
        {"through the program, cut after the first read", false, false, 2, 153, MiB, 0},
        {"within the kernel, cut in a hole", true, true, 1, 10 * MiB, 10 * MiB, 2 * MiB},
        {"through the program, cut in a hole", false, true, 1, 10 * MiB, 10 * MiB, 2 * MiB},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QByteArray vorher(20 * MiB + 153, '\0');
        for (qsizetype i = 0; i < vorher.size(); ++i)
            if (!fall.duenn || i < MiB || i >= 20 * MiB)
                vorher[i] = char('a' + i % 23);
        QFile::remove(tiere);
        {
            QFile datei(tiere);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            if (fall.duenn) {
                ASSERT_EQ(datei.write(vorher.left(MiB)), MiB);
                ASSERT_TRUE(datei.seek(20 * MiB));
                ASSERT_EQ(datei.write(vorher.mid(20 * MiB)), 153);
            } else {
                ASSERT_EQ(datei.write(vorher), vorher.size());
            }
        }
        const auto schneide = TEingriff::Vorher(
            [&] { ::truncate(QFile::encodeName(tiere).constData(), off_t(fall.schnitt)); });
        QString kopie;
        if (fall.imKern) {
            const TEingriff kuerzer({TAufruf::Kopiere}, fall.bei, schneide);
            kopie = fassungen.Bewahre(tiere);
        } else {
            const TEingriff ohneKern = OhneKern();
            const TEingriff kuerzer({TAufruf::Lies}, fall.bei, schneide);
            kopie = fassungen.Bewahre(tiere);
        }
        ASSERT_EQ(QFileInfo(tiere).size(), fall.schnitt) << "not cut";
        ASSERT_FALSE(kopie.isEmpty());
        const QByteArray kopiert = Inhalt(kopie);
        EXPECT_EQ(kopiert.size(), fall.erwartet);
        EXPECT_TRUE(kopiert == vorher.left(fall.erwartet)) << "other bytes than were read";
        if (fall.belegtBis > 0) {
            struct stat info
            {
            };
            ASSERT_EQ(::stat(QFile::encodeName(kopie).constData(), &info), 0);
            EXPECT_LE(qint64(info.st_blocks) * 512, fall.belegtBis) << "a hole was filled";
        }
    }
}

// A folder for the versions that is a link is not used: nothing is written where it leads.
TEST_F(Kopien, AFolderThatIsALinkIsNotUsed)
{
    QDir().mkpath(Pfad("anders"));
    ASSERT_EQ(::symlink(QFile::encodeName(Pfad("anders")).constData(),
                        QFile::encodeName(fassungen.Ordner()).constData()),
              0);
    Schreibe(tiere, "alt");
    try {
        fassungen.Bewahre(tiere);
        ADD_FAILURE() << "kept through a link";
    } catch (const EInOutError& fehler) {
        EXPECT_STREQ(fehler.what(), "„Frühere Fassungen“ ist eine Verknüpfung, kein Ordner");
    }
    EXPECT_TRUE(
        QDir(Pfad("anders"))
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Pruning and keeping delete only what the program made: versions of the name beyond the last
// 20, and the remains of copies killed part way a day ago. A link or another file there stays,
// whatever its name.
TEST_F(Kopien, OnlyItsOwnFilesGo)
{
    Schreibe(tiere, "0");
    ASSERT_FALSE(fassungen.Bewahre(tiere).isEmpty());
    const QDir kopien(fassungen.Ordner());
    const QString eigen =
        kopien.filePath(QStringLiteral(".tiere 2020-01-01 10.00.00.dat.faunadrom-AbC123"));
    const QString frisch = kopien.filePath(QStringLiteral(".tiere.dat.faunadrom-XyZ789"));
    const QString link = kopien.filePath(QStringLiteral("tiere 2000-01-01 10.00.00.dat"));
    const QString fremd = kopien.filePath(QStringLiteral("tiere.dat"));
    Schreibe(eigen, "rest");
    Schreibe(frisch, "rest");
    Schreibe(fremd, "fremd");
    ::symlink(QFile::encodeName(fremd).constData(), QFile::encodeName(link).constData());
    const timespec alt[2] = {{std::time(nullptr) - 2 * 24 * 60 * 60, 0},
                             {std::time(nullptr) - 2 * 24 * 60 * 60, 0}};
    for (const QString& datei : {eigen, frisch, link, fremd})
        if (datei != frisch)
            ::utimensat(AT_FDCWD, QFile::encodeName(datei).constData(), alt, AT_SYMLINK_NOFOLLOW);
    for (int i = 1; i <= TFassungen::Hoechstens + 2; ++i) {
        Schreibe(tiere, QByteArray::number(i));
        ASSERT_FALSE(fassungen.Bewahre(tiere).isEmpty());
        fassungen.Raeume(tiere);
    }
    EXPECT_FALSE(QFileInfo::exists(eigen));
    EXPECT_TRUE(QFileInfo::exists(frisch));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Inhalt(fremd), "fremd");
    EXPECT_EQ(kopien.entryList({QStringLiteral("tiere 2*")}, QDir::Files | QDir::NoSymLinks).size(),
              TFassungen::Hoechstens);
}

// A sparse file's holes stay holes in its copy, and a long copy says how far it is between its
// parts, so that the window stays live.
TEST_F(Kopien, ASparseFileStaysSparseAndALongCopySaysHowFarItIs)
{
    constexpr qint64 Groesse = qint64(1) << 30;
    {
        QFile datei(tiere);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_TRUE(datei.resize(Groesse));
        ASSERT_TRUE(datei.seek(Groesse / 2));
        ASSERT_EQ(datei.write(QByteArray(1 << 20, 'd')), 1 << 20);
    }
    const QString kopie = fassungen.Bewahre(tiere);
    ASSERT_FALSE(kopie.isEmpty());
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(kopie).constData(), &info), 0);
    EXPECT_EQ(info.st_size, Groesse);
    EXPECT_LT(qint64(info.st_blocks) * 512, qint64(16) << 20);
    QFile gelesen(kopie);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    ASSERT_TRUE(gelesen.seek(Groesse / 2 - 1));
    EXPECT_EQ(gelesen.read((1 << 20) + 2),
              QByteArray(1, '\0') + QByteArray(1 << 20, 'd') + QByteArray(1, '\0'));

    Schreibe(tiere, QByteArray(40 << 20, 'v'));
    QList<qint64> schritte;
    ASSERT_FALSE(fassungen
                     .Bewahre(tiere,
                              [&](qint64 kopiert, qint64 gesamt) {
                                  EXPECT_EQ(gesamt, 40 << 20);
                                  schritte.append(kopiert);
                              })
                     .isEmpty());
    EXPECT_GE(schritte.size(), 5);
    EXPECT_EQ(schritte.last(), 40 << 20);
    EXPECT_TRUE(std::is_sorted(schritte.begin(), schritte.end()));
}

// A file of any name the file system takes keeps its earlier versions, under names that fit.
TEST_F(Kopien, ALongNameKeepsItsVersions)
{
    for (const int laenge : {236, 255}) {
        SCOPED_TRACE(laenge);
        const QString datei = Pfad(QString(laenge - 4, u'x') + QStringLiteral(".dat"));
        Schreibe(datei, "alt");
        const QString kopie = fassungen.Bewahre(datei);
        ASSERT_FALSE(kopie.isEmpty());
        EXPECT_LE(QFile::encodeName(QFileInfo(kopie).fileName()).size(), 255);
        EXPECT_EQ(Inhalt(kopie), "alt");
    }
}
