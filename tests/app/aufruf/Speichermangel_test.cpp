#include "Fehler.h"
#include "Kindprozess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A chain of so many questions, each with an animal on "ja" and the next question on "nein": as
// deep as it is long, so that loading, checking, laying out and drawing each have work at every
// level, and memory can run out in each of them.
QByteArray Kette(int fragen)
{
    QByteArray daten;
    const auto satz = [&](const QByteArray& text) {
        daten.append(char(text.size()));
        daten.append(text);
        daten.append(50 - text.size(), '\0');
    };
    const QByteArray leer(51, '\0');
    for (int i = 0; i < fragen; ++i) {
        satz("Frage " + QByteArray::number(i));
        satz("Tier " + QByteArray::number(i));
        daten.append(leer + leer);
    }
    satz("Amsel");
    daten.append(leer + leer);
    return daten;
}

// How a child ended: its exit code, or -1 for a signal, as an abort; what it wrote.
struct TLauf
{
    int exitCode;
    QString ausgabe;
    QString fehler;
};

// Runs a program under a limit of its address space, or with so many bytes more than the
// windows hold once they are up where it sets the limit itself (grenze 0).
TLauf Starte(const QString& ordner, const QStringList& argumente, rlim_t grenze)
{
    std::vector<QByteArray> worte;
    std::vector<char*> argv;
    worte.reserve(std::size_t(argumente.size()));
    argv.reserve(std::size_t(argumente.size()) + 1);
    for (const QString& argument : argumente)
        worte.push_back(QFile::encodeName(argument));
    for (QByteArray& wort : worte)
        argv.push_back(wort.data());
    argv.push_back(nullptr);
    const QByteArray ausgabe = QFile::encodeName(ordner + QStringLiteral("/ausgabe.txt"));
    const QByteArray fehler = QFile::encodeName(ordner + QStringLiteral("/fehler.txt"));
    const int exitCode = ImKind([&] {
        // Only what a child of a process with threads may call before it runs the program.
        const int aus = ::open(ausgabe.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(fehler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (aus < 0 || err < 0 || ::dup2(aus, 1) < 0 || ::dup2(err, 2) < 0)
            return 126;
        if (grenze > 0) {
            const rlimit begrenzt{grenze, grenze};
            ::setrlimit(RLIMIT_AS, &begrenzt);
        }
        ::execv(argv[0], argv.data());
        return 127;
    });
    const auto lies = [](const QByteArray& name) {
        QFile datei(QFile::decodeName(name));
        return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
    };
    return {exitCode, lies(ausgabe), lies(fehler)};
}

// Where memory can run out: one way into the program, and what it says when it worked.
struct TWeg
{
    const char* name;
    // The arguments after the program, for the knowledge file and the picture.
    QStringList (*argumente)(const QString& wissen, const QString& bild);
    int gescheitert; // the exit code of its other failures
    // The limits tried: an address space in KiB, or for the windows what they get more.
    std::vector<rlim_t> grenzen;
    // For the windows, what they say when it worked, and after the box with the sentence s.
    QString gelungen;
    QString (*ohneSpeicher)(const QString& s) = nullptr;
};

// A row is named by its way.
void PrintTo(const TWeg& weg, std::ostream* ausgabe)
{
    *ausgabe << weg.name;
}

const TWeg Wege[] = {
    {"Pruefen",
     [](const QString& wissen, const QString&) {
         return QStringList{QStringLiteral(FAUNADROM_PROGRAMM), QStringLiteral("--pruefen"),
                            wissen};
     },
     2,
     {90'000, 99'000, 105'000, 108'000, 111'000, 114'000, 117'000, 120'000, 123'000, 400'000},
     {},
     nullptr},
    {"Bild",
     [](const QString& wissen, const QString& bild) {
         return QStringList{QStringLiteral(FAUNADROM_PROGRAMM), QStringLiteral("--bild"), bild,
                            wissen};
     },
     1,
     {90'000, 96'000, 102'000, 108'000, 114'000, 120'000, 126'000, 400'000},
     {},
     nullptr},
    {"Oeffnen",
     [](const QString& wissen, const QString&) {
         return QStringList{QStringLiteral(FAUNADROM_OEFFNEN_KIND), wissen};
     },
     1,
     {100, 1'000, 2'000, 6'000, 12'000, 18'000, 24'000, 30'000, 256'000},
     QStringLiteral("geladen Frage 0\n"),
     [](const QString& s) { return QStringLiteral("box %1\nwissen unverändert\n").arg(s); }},
    // The picture of an open tree, its snapshot taken step by step and drawn on a thread.
    {"Zeichnen",
     [](const QString& wissen, const QString&) {
         return QStringList{QStringLiteral(FAUNADROM_OEFFNEN_KIND), QStringLiteral("bild"), wissen};
     },
     1,
     // From 16 MB up: with less, Qt's own painting threads cannot start.
     {16'384, 24'576, 32'768, 36'864, 49'152, 98'304, 262'144},
     QStringLiteral("gezeichnet\n"),
     [](const QString& s) {
         return QStringLiteral("box Das Bild konnte nicht gemacht werden: %1\nruhig\n").arg(s);
     }},
};

class Speichermangel : public ::testing::TestWithParam<TWeg>
{
protected:
    QTemporaryDir ordner;
};

} // namespace

// Memory that runs out while a deep chain is checked, drawn, opened in the window or drawn there,
// wherever it runs out, ends in the sentence and the way's exit code of failure, or in a box in the
// window, and changes nothing: never an abort. Each limit is tried in a process of its own.
TEST_P(Speichermangel, EndsInTheSentenceAndChangesNothing)
{
    if (!SpeicherBegrenzbar)
        GTEST_SKIP() << "the address sanitizer's memory cannot be limited";
    const TWeg& weg = GetParam();
    const QString wissen = ordner.filePath(QStringLiteral("kette.dat"));
    const QString bild = ordner.filePath(QStringLiteral("kette.svg"));
    {
        QFile datei(wissen);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_TRUE(datei.write(Kette(100'000)) > 0);
    }
    const QString satz = KeinSpeicher();
    const bool fenster = weg.ohneSpeicher != nullptr;
    int ohneSpeicher = 0, gelungen = 0;
    for (const rlim_t grenze : weg.grenzen) {
        SCOPED_TRACE(std::to_string(grenze) + " KiB");
        {
            QFile alt(bild);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly | QIODevice::Truncate));
            alt.write("alt");
        }
        QStringList argumente = weg.argumente(wissen, bild);
        if (fenster)
            argumente.append(QString::number(grenze * 1024));
        const TLauf lauf = Starte(ordner.path(), argumente, fenster ? 0 : grenze * 1024);
        ASSERT_NE(lauf.exitCode, -1) << "ended by a signal\n" << lauf.fehler.toStdString();
        if (fenster) {
            ASSERT_EQ(lauf.exitCode, 0) << lauf.fehler.toStdString();
            if (lauf.ausgabe.startsWith(QStringLiteral("box "))) {
                ++ohneSpeicher;
                EXPECT_EQ(lauf.ausgabe, weg.ohneSpeicher(satz));
            } else {
                ++gelungen;
                EXPECT_EQ(lauf.ausgabe, weg.gelungen);
            }
        } else if (lauf.exitCode == 0) {
            ++gelungen;
        } else {
            ++ohneSpeicher;
            EXPECT_EQ(lauf.exitCode, weg.gescheitert);
            EXPECT_TRUE(lauf.fehler.contains(satz)) << lauf.fehler.toStdString();
            QFile alt(bild);
            ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
            EXPECT_EQ(alt.readAll(), "alt");
        }
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
            << "a part written is left behind";
    }
    // Both ends were reached: memory that ran out, and enough of it.
    EXPECT_GT(ohneSpeicher, 1);
    EXPECT_GT(gelungen, 0);
}

INSTANTIATE_TEST_SUITE_P(Wege, Speichermangel, ::testing::ValuesIn(Wege),
                         [](const ::testing::TestParamInfo<TWeg>& info) {
                             return std::string(info.param.name);
                         });
