#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Eingriff.h"
#include "Fehlernummer.h"
#include "Ordner.h"
#include "Satzschreiber.h"
#include "Teildatei.h"
#include "Wissensbaum.h"
#include "Zeitname.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Roh(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

// The permissions of what is at pfad, a link as a link.
mode_t Rechte(const QString& pfad)
{
    struct stat info
    {
    };
    return ::lstat(Roh(pfad).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

bool IstLink(const QString& pfad)
{
    struct stat info
    {
    };
    return ::lstat(Roh(pfad).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A umask for the length of a test step.
class TUmask
{
public:
    explicit TUmask(mode_t maske) : FAlt(::umask(maske)) {}
    TUmask(const TUmask&) = delete;
    TUmask& operator=(const TUmask&) = delete;
    ~TUmask() { ::umask(FAlt); }

private:
    mode_t FAlt;
};

class Ordner : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Pfad("home"))); }

    QString Pfad(const QString& name) const { return FOrdner.filePath(name); }
    // Everything below a folder, each with what it is: "a/ 700", "a/b.dat 600", "l -> ziel".
    QStringList Inhalt(const QString& wurzel) const
    {
        QStringList alles;
        QDirIterator alle(wurzel,
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (alle.hasNext()) {
            const QString pfad = alle.next();
            const QString name = QDir(wurzel).relativeFilePath(pfad);
            if (IstLink(pfad))
                alles.append(name + " -> " + QFile::symLinkTarget(pfad));
            else
                alles.append(name + (QFileInfo(pfad).isDir() ? "/ " : " ") +
                             QString::number(Rechte(pfad), 8));
        }
        alles.sort();
        return alles;
    }
    // Writes a tree into the folder as a file of the program's own, under name or, where that
    // is taken and nothing is to be replaced, under "name (2)" and so on.
    static QByteArray Lege(const TOrdner& ordner, const QByteArray& name, bool ersetze,
                           const TWissensbaum& baum)
    {
        TSatzschreiber datei = TSatzschreiber::ImOrdner(
            ordner,
            [name](int n) { return n == 1 ? name : name + " (" + QByteArray::number(n) + ")"; },
            ersetze);
        TWissensbaum::KnotenSchreiben(&baum, datei);
        datei.Schliesse();
        return datei.Name();
    }
    static QByteArray Bytes(const TWissensbaum& baum, const QString& pfad)
    {
        baum.Speichern(pfad);
        const QByteArray bytes = ::Inhalt(pfad);
        QFile::remove(pfad);
        return bytes;
    }

    QTemporaryDir FOrdner{Arbeitsordner()};
    // As the program's data folder lies in a home: the user's folders ".local/share", made where
    // they are missing, and the program's own "faunadrom/Gerettet" below them.
    const TEigenerOrdner ort{Pfad("home"), QStringLiteral(".local/share"),
                             QStringLiteral("faunadrom/Gerettet")};
    const QString gerettet = Pfad("home/.local/share/faunadrom/Gerettet");
    std::unique_ptr<TWissensbaum> baum = Baue(QStringLiteral("Q(A,B)"));
};

} // namespace

// The folders the program makes and the files it writes there are the user's alone, whatever
// the umask; a folder of its own made more open before is closed, the user's folders above it
// stay as the user made them.
TEST_F(Ordner, FoldersAndFilesArePrivateWhateverTheUmask)
{
    for (const mode_t maske : {mode_t(022), mode_t(077), mode_t(0277)}) {
        SCOPED_TRACE(QString::number(maske, 8).toStdString());
        QDir(Pfad("home/.local")).removeRecursively();
        {
            const TUmask umask(maske);
            const TOrdner ordner = *TOrdner::Oeffne(ort, true);
            Lege(ordner, "a.dat", false, *baum);
        }
        EXPECT_EQ(Inhalt(Pfad("home")),
                  QStringList({".local/ 700", ".local/share/ 700", ".local/share/faunadrom/ 700",
                               ".local/share/faunadrom/Gerettet/ 700",
                               ".local/share/faunadrom/Gerettet/a.dat 600"}));
    }
    for (const char* teil :
         {".local", ".local/share", ".local/share/faunadrom", ".local/share/faunadrom/Gerettet"})
        ::chmod(Roh(Pfad("home/") + teil).constData(), 0755);
    TOrdner::Oeffne(ort, false);
    EXPECT_EQ(Rechte(Pfad("home/.local/share")), 0755u);
    EXPECT_EQ(Rechte(Pfad("home/.local/share/faunadrom")), 0700u);
    EXPECT_EQ(Rechte(gerettet), 0700u);
}

// A folder of the program's own is never reached through a link, whether it exists or is to be
// made: a link there, anything but a folder, or a folder of another user is refused with a
// message that says so, and nothing is made or written anywhere. The user's folders above may
// be links: that is the user's choice.
TEST_F(Ordner, AFolderOfTheProgramsOwnIsNeverALink)
{
    const passwd* niemand = ::getpwnam("nobody");
    struct Fall
    {
        const char* was;
        std::function<void()> richte;
        const char* meldung;
    };
    const QString daten = Pfad("home/.local/share");
    // Made as the program makes its own.
    const auto eigener = [](const QString& pfad) {
        QDir().mkpath(pfad);
        ::chmod(Roh(pfad).constData(), 0700);
    };
    const Fall faelle[] = {
        {"the data folder a link to another folder",
         [&] { ::symlink(Roh(Pfad("anders")).constData(), Roh(daten + "/faunadrom").constData()); },
         "„faunadrom“ ist eine Verknüpfung, kein Ordner"},
        {"Gerettet a link to another folder",
         [&] {
             eigener(daten + "/faunadrom");
             ::symlink(Roh(Pfad("anders")).constData(), Roh(gerettet).constData());
         },
         "„Gerettet“ ist eine Verknüpfung, kein Ordner"},
        {"Gerettet a link to nowhere",
         [&] {
             eigener(daten + "/faunadrom");
             ::symlink(Roh(Pfad("anders/neu")).constData(), Roh(gerettet).constData());
         },
         "„Gerettet“ ist eine Verknüpfung, kein Ordner"},
        {"a file where Gerettet should be",
         [&] {
             eigener(daten + "/faunadrom");
             Schreibe(gerettet, "x");
         },
         "„Gerettet“ ist kein Ordner"},
        {"Gerettet of another user",
         [&] {
             eigener(daten + "/faunadrom");
             eigener(gerettet);
             if (niemand)
                 ::chown(Roh(gerettet).constData(), niemand->pw_uid, niemand->pw_gid);
         },
         "„Gerettet“ gehört einem anderen Benutzer"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QDir(Pfad("home/.local")).removeRecursively();
        QDir(Pfad("anders")).removeRecursively();
        QDir().mkpath(Pfad("anders"));
        QDir().mkpath(daten);
        fall.richte();
        if (std::string(fall.was) == "Gerettet of another user" && ::geteuid() != 0)
            continue; // giving a folder away needs root
        const QStringList vorher = Inhalt(Pfad("home"));
        for (const bool anlegen : {true, false}) {
            try {
                TOrdner::Oeffne(ort, anlegen);
                ADD_FAILURE() << "opened, anlegen " << anlegen;
            } catch (const EInOutError& fehler) {
                EXPECT_STREQ(fehler.what(), fall.meldung);
            }
        }
        EXPECT_EQ(Inhalt(Pfad("home")), vorher);
        EXPECT_EQ(Inhalt(Pfad("anders")), QStringList());
    }

    // The user's own ".local" may lead elsewhere.
    QDir(Pfad("home/.local")).removeRecursively();
    ASSERT_EQ(::symlink(Roh(Pfad("anders")).constData(), Roh(Pfad("home/.local")).constData()), 0);
    const TOrdner ordner = *TOrdner::Oeffne(ort, true);
    Lege(ordner, "a.dat", false, *baum);
    EXPECT_EQ(Inhalt(Pfad("anders")).filter("a.dat"),
              QStringList{"share/faunadrom/Gerettet/a.dat 600"});

    // Where the user's folder is not there, nothing is made: not at the root of the file system
    // nor anywhere else.
    const TEigenerOrdner ohne{Pfad("fehlt"), QStringLiteral(".local/share"),
                              QStringLiteral("faunadrom/Gerettet")};
    EXPECT_EQ(Fehlernummer([&] { TOrdner::Oeffne(ohne, true); }), 2);
    EXPECT_FALSE(QFileInfo::exists(Pfad("fehlt")));
    try {
        TOrdner::Oeffne(TEigenerOrdner::Keiner(QStringLiteral("HOME ist nicht gesetzt")), true);
        ADD_FAILURE() << "opened a folder that is none";
    } catch (const EInOutError& fehler) {
        EXPECT_STREQ(fehler.what(), "HOME ist nicht gesetzt");
    }
}

namespace {

// Makes a link at the name the next new file is to get, as another program could, before the
// file is made there.
QString Umleitung;
int OeffneNachLink(int ordner, const char* name, int flags, mode_t rechte)
{
    if (const QString ziel = std::exchange(Umleitung, {}); (flags & O_CREAT) && !ziel.isEmpty())
        ::symlinkat(Roh(ziel).constData(), ordner, name);
    return ::openat(ordner, name, flags, rechte);
}

} // namespace

// A file of the program's own is written under a new hidden name that no link can take, and put
// in place by a rename: a link at its name is replaced, never followed, and a name that is taken
// is kept when nothing is to be replaced.
TEST_F(Ordner, AFileIsWrittenBesideItsNameAndReplacesALinkThere)
{
    const QString draussen = Pfad("draussen/fremd.dat");
    QDir().mkpath(Pfad("draussen"));
    Schreibe(draussen, "fremd");
    const TOrdner ordner = *TOrdner::Oeffne(ort, true);
    ASSERT_EQ(::symlink(Roh(draussen).constData(), Roh(gerettet + "/a.dat").constData()), 0);

    // Not replacing: the next free name.
    EXPECT_EQ(Lege(ordner, "a.dat", false, *baum), "a.dat (2)");
    EXPECT_TRUE(IstLink(gerettet + "/a.dat"));
    // Replacing: the link goes, the file it pointed to stays as it was.
    EXPECT_EQ(Lege(ordner, "a.dat", true, *baum), "a.dat");
    EXPECT_FALSE(IstLink(gerettet + "/a.dat"));
    EXPECT_EQ(::Inhalt(gerettet + "/a.dat"), Bytes(*baum, Pfad("bytes.dat")));
    EXPECT_EQ(::Inhalt(draussen), "fremd");

    // A link made at the hidden name just before the file: another name is taken.
    Umleitung = draussen;
    {
        const TEingriff zurueck;
        Systemaufrufe().oeffneIn = OeffneNachLink;
        EXPECT_EQ(Lege(ordner, "b.dat", false, *baum), "b.dat");
    }
    EXPECT_EQ(Inhalt(gerettet).filter(".b.dat.faunadrom-").filter(" -> " + draussen).size(), 1)
        << "no link was put in the way";
    EXPECT_EQ(::Inhalt(draussen), "fremd");
    EXPECT_EQ(
        QDir(Pfad("draussen")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"fremd.dat"});
    EXPECT_EQ(::Inhalt(gerettet + "/b.dat"), Bytes(*baum, Pfad("bytes.dat")));
}

// A disk that is full at any write, or a failing fsync or rename, leaves the file of that name
// as it was, or no file where there was none: never a file of 0 bytes, never a part.
TEST_F(Ordner, AFullDiskAtAnyStepLeavesTheFileAsItWasAndNoPart)
{
    auto gross = Baue(QStringLiteral("Q(A,B)"));
    for (int i = 0; i < 14; ++i)
        gross = Baue(QStringLiteral("F%1(%2,%2)").arg(i).arg(Baumtext(gross.get())));
    const QByteArray alt = Bytes(*baum, Pfad("bytes.dat"));
    const QByteArray neu = Bytes(*gross, Pfad("bytes.dat"));
    const TOrdner ordner = *TOrdner::Oeffne(ort, true);
    struct Fall
    {
        const char* was;
        bool vorhanden;
    };
    for (const Fall fall : {Fall{"over a kept file", true}, Fall{"a new name", false}}) {
        SCOPED_TRACE(fall.was);
        long faelle = 0;
        for (long fehlerBei = 1;; ++fehlerBei) {
            SCOPED_TRACE(fehlerBei);
            QFile::remove(gerettet + "/a.dat");
            if (fall.vorhanden)
                Lege(ordner, "a.dat", true, *baum);
            const QStringList vorher = Inhalt(gerettet);
            const int nummer = Fehlernummer([&] {
                const TEingriff voll({TAufruf::Schreibe, TAufruf::Sync, TAufruf::BenenneIn},
                                     fehlerBei, TEingriff::Fehler(ENOSPC));
                Lege(ordner, "a.dat", fall.vorhanden, *gross);
            });
            if (nummer == 0) {
                EXPECT_EQ(::Inhalt(gerettet + "/a.dat"), neu);
                break;
            }
            EXPECT_EQ(nummer, 101);
            ASSERT_EQ(Inhalt(gerettet), vorher);
            if (fall.vorhanden) {
                EXPECT_EQ(::Inhalt(gerettet + "/a.dat"), alt);
            }
            ++faelle;
        }
        EXPECT_GT(faelle, 40);
    }
}

// Every name the program gives a kept file fits a file system, however long the name of the
// knowledge's file; cut stems of different names stay apart, and a name reads back as it was
// made.
TEST_F(Ordner, LongNamesFitAndReadBack)
{
    const QString zeit = TZeitname::Zeit(QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9)));
    const TOrdner ordner = *TOrdner::Oeffne(ort, true);
    struct Fall
    {
        const char* was;
        QString datei;
    };
    const Fall faelle[] = {
        {"short", QStringLiteral("/ordner/tiere.dat")},
        {"236 bytes", "/ordner/" + QString(232, u'x') + ".dat"},
        {"255 bytes", "/ordner/" + QString(251, u'x') + ".dat"},
        {"two-byte letters", "/ordner/" + QString(126, u'ä') + ".dat"},
        {"a stem with a time of its own", "/ordner/Neues Wissen " + zeit + ".dat"},
    };
    QStringList staemme;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const TZeitname name{TZeitname::Stamm(fall.datei), zeit, 1000,
                             TZeitname::Ortsmarke(fall.datei)};
        const QByteArray bytes = name.Name();
        EXPECT_LE(bytes.size(), 255);
        EXPECT_LE(NeuerName(bytes).size(), 255);
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "a character was cut in two";
        const std::optional<TZeitname> gelesen = TZeitname::Lies(bytes);
        ASSERT_TRUE(gelesen);
        EXPECT_EQ(gelesen->stamm, name.stamm);
        EXPECT_EQ(gelesen->zeit, zeit);
        EXPECT_EQ(gelesen->nummer, 1000);
        EXPECT_EQ(gelesen->ortsmarke, name.ortsmarke);
        EXPECT_EQ(Lege(ordner, bytes, false, *baum), bytes);
        staemme.append(name.stamm);
    }
    EXPECT_EQ(Inhalt(gerettet).size(), qsizetype(std::size(faelle)));
    // Two long names that differ only at their ends.
    EXPECT_NE(TZeitname::Stamm(QString(300, u'x') + "a.dat"),
              TZeitname::Stamm(QString(300, u'x') + "b.dat"));
    // Only names of the form are read as such.
    for (const QByteArray& fremd : {QByteArray("MeineTiere.dat"), QByteArray("a 2025-03-01.dat"),
                                    "a " + zeit.toUtf8() + ".txt", QByteArray(".a.dat")})
        EXPECT_FALSE(TZeitname::Lies(fremd)) << fremd.constData();
}
