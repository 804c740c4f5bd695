#include "Hinzunahmeaufruf.h"

#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Fassungen.h"
#include "Wissen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What the command wrote to one of its streams.
QString Gelesen(std::FILE* datei)
{
    std::rewind(datei);
    QFile gelesen;
    gelesen.open(datei, QIODevice::ReadOnly);
    return QString::fromUtf8(gelesen.readAll());
}

} // namespace

// Without a terminal nothing is asked: the animals whose ways say where they go are taken in and
// ZIEL is saved, its earlier version kept; the others are named, and the exit code says so. A
// file that cannot be read leaves ZIEL as it was, whatever came before it.
TEST(Hinzunahmeaufruf, TakesInWhatTheWaysSayAndEndsByWhatWasLeftOut)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const auto pfad = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    const QString ziel = pfad("klasse.dat");
    const QString start = QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)");
    Baue(QStringLiteral("Fliegt es(Amsel,Miaut es(Katze,Hund))"))->Speichern(pfad("katze.dat"));
    Baue(QStringLiteral("Fliegt es(Ist es schwarz(Rabe,Amsel),Hund)"))->Speichern(pfad("rabe.dat"));
    Baue(QStringLiteral("Fliegt es(Amsel,Hund)"))->Speichern(pfad("alt.dat"));
    struct Fall
    {
        const char* wozu;
        QStringList quellen;
        int ende;
        QString danach; // ZIEL afterwards
        QString ausgabe, fehler;
    };
    const Fall faelle[] = {
        {"one taken in",
         {pfad("katze.dat")},
         0,
         "Fliegt es(Hat es Krallen(Adler,Amsel),Miaut es(Katze,Hund))",
         "Hinzugenommen: 1 Tier. Schon bekannt: 2 Tiere.\n",
         {}},
        {"all known",
         {pfad("alt.dat")},
         0,
         start,
         "Hinzugenommen: 0 Tiere. Schon bekannt: 2 Tiere.\n",
         {}},
        {"one left out without a terminal, one taken in",
         {pfad("rabe.dat"), pfad("katze.dat")},
         1,
         "Fliegt es(Hat es Krallen(Adler,Amsel),Miaut es(Katze,Hund))",
         "Hinzugenommen: 1 Tier. Schon bekannt: 4 Tiere.\nWeggelassen: 1 Tier\n  „Rabe“ aus „" +
             pfad("rabe.dat") + "“: keine Antwort auf „Hat es Krallen?“\n",
         {}},
        {"a file that cannot be read after one that could",
         {pfad("katze.dat"), pfad("fehlt.dat")},
         2,
         start,
         {},
         "faunadrom: „" + pfad("fehlt.dat") + "“ kann nicht gelesen werden: File not found.\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        Baue(start)->Speichern(ziel);
        const QByteArray vorher = Inhalt(ziel);
        QDir(pfad("Frühere Fassungen")).removeRecursively();
        TWissen wissen{pfad("Gerettet"), pfad("Frühere Fassungen")};
        std::FILE* ein = std::tmpfile();
        std::FILE* aus = std::tmpfile();
        std::FILE* fehler = std::tmpfile();
        EXPECT_EQ(
            NimmHinzu(QStringLiteral("faunadrom"), ziel, fall.quellen, wissen, ein, aus, fehler),
            fall.ende);
        EXPECT_EQ(Gelesen(aus), fall.ausgabe);
        EXPECT_EQ(Gelesen(fehler), fall.fehler);
        for (std::FILE* datei : {ein, aus, fehler})
            std::fclose(datei);
        TWissensbaum gelesen;
        gelesen.Laden(ziel);
        EXPECT_EQ(Baumtext(&gelesen), fall.danach);
        // Saved as "Speichern unter..." saves: what ZIEL held is kept.
        const QString fassung = TFassungen(pfad("Frühere Fassungen")).Neueste(ziel);
        if (fall.danach != start)
            EXPECT_EQ(Inhalt(fassung), vorher);
        else
            EXPECT_TRUE(fassung.isEmpty()) << "kept although nothing was saved";
        wissen.Beende();
    }
}

// A ZIEL that cannot be written is said as such, after the answers, and stays as it was.
TEST(Hinzunahmeaufruf, AZielThatCannotBeWrittenIsSaidSo)
{
    // An immutable file, where the file system has them: root may not change it either.
    const QTemporaryDir ordner(QDir::homePath() + QStringLiteral("/.faunadrom-test-XXXXXX"));
    const QString ziel = ordner.filePath(QStringLiteral("klasse.dat"));
    const QString quelle = ordner.filePath(QStringLiteral("katze.dat"));
    Baue(QStringLiteral("Fliegt es(Amsel,Hund)"))->Speichern(ziel);
    Baue(QStringLiteral("Fliegt es(Amsel,Miaut es(Katze,Hund))"))->Speichern(quelle);
    const QByteArray vorher = Inhalt(ziel);
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ziel}) != 0)
        GTEST_SKIP() << "no immutable files here";
    TWissen wissen{ordner.filePath(QStringLiteral("Gerettet")),
                   ordner.filePath(QStringLiteral("Frühere Fassungen"))};
    std::FILE* ein = std::tmpfile();
    std::FILE* aus = std::tmpfile();
    std::FILE* fehler = std::tmpfile();
    const int ende =
        NimmHinzu(QStringLiteral("faunadrom"), ziel, {quelle}, wissen, ein, aus, fehler);
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ziel});
    EXPECT_EQ(ende, 2);
    EXPECT_TRUE(Gelesen(fehler).startsWith(
        QStringLiteral("faunadrom: „%1“ kann nicht gespeichert werden: ").arg(ziel)))
        << Gelesen(fehler).toStdString();
    EXPECT_EQ(Inhalt(ziel), vorher);
    for (std::FILE* datei : {ein, aus, fehler})
        std::fclose(datei);
    wissen.Beende();
}

namespace {

// The real program on a pseudo-terminal: what it shows, and what is typed. A program that does
// not end by itself is killed.
class TTerminal
{
public:
    explicit TTerminal(const QList<QByteArray>& argumente, const QByteArray& daheim)
    {
        FHaupt = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (FHaupt < 0 || ::grantpt(FHaupt) != 0 || ::unlockpt(FHaupt) != 0)
            return;
        // Everything the child needs is made before it is forked: after the fork it only calls
        // what is safe there.
        const QByteArray neben = ::ptsname(FHaupt);
        std::vector<char*> argv{const_cast<char*>("faunadrom")};
        for (const QByteArray& argument : argumente)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        QList<QByteArray> umgebung{"HOME=" + daheim};
        for (char** eintrag = environ; *eintrag; ++eintrag)
            if (!QByteArray(*eintrag).startsWith("HOME=") &&
                !QByteArray(*eintrag).startsWith("XDG_DATA_HOME="))
                umgebung.append(*eintrag);
        std::vector<char*> envp;
        for (QByteArray& eintrag : umgebung)
            envp.push_back(eintrag.data());
        envp.push_back(nullptr);
        FKind = ::fork();
        if (FKind == 0) {
            ::setsid();
            const int terminal = ::open(neben.constData(), O_RDWR);
            if (terminal < 0)
                ::_exit(126);
            ::dup2(terminal, STDIN_FILENO);
            ::dup2(terminal, STDOUT_FILENO);
            ::dup2(terminal, STDERR_FILENO);
            ::execve(FAUNADROM_PROGRAMM, argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~TTerminal()
    {
        if (FKind > 0 && !FBeendet) {
            ::kill(FKind, SIGKILL);
            ::waitpid(FKind, nullptr, 0);
        }
        if (FHaupt >= 0)
            ::close(FHaupt);
    }
    TTerminal(const TTerminal&) = delete;
    TTerminal& operator=(const TTerminal&) = delete;

    // Reads what the terminal shows until it holds text, the program has gone, or 30 seconds
    // have passed.
    bool Warte(const QByteArray& text)
    {
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!gezeigt.contains(text)) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                frist - std::chrono::steady_clock::now());
            pollfd bereit{FHaupt, POLLIN, 0};
            if (rest.count() <= 0 || ::poll(&bereit, 1, int(rest.count())) <= 0)
                return false;
            char stueck[512];
            const ssize_t n = ::read(FHaupt, stueck, sizeof stueck);
            if (n <= 0) {
                FZu = true; // every end of the terminal is closed: the program has gone
                return false;
            }
            gezeigt.append(stueck, n);
        }
        return true;
    }
    bool Tippe(const QByteArray& zeile)
    {
        const QByteArray mitEnde = zeile + '\n';
        return ::write(FHaupt, mitEnde.constData(), std::size_t(mitEnde.size())) == mitEnde.size();
    }
    // The exit code, once the program has ended; -1 where it did not end by itself, as one
    // that still waits for an answer.
    int Ende()
    {
        Warte(QByteArray(1, '\0')); // what is left to show, until the terminal closes
        if (FKind <= 0)
            return -1;
        if (!FZu)
            ::kill(FKind, SIGKILL);
        int status = 0;
        const bool beendet = ::waitpid(FKind, &status, 0) == FKind;
        FBeendet = true;
        return beendet && FZu && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QByteArray gezeigt;

private:
    int FHaupt = -1;
    pid_t FKind = -1;
    bool FZu = false;
    bool FBeendet = false;
};

} // namespace

// On a terminal the program asks what an animal's own way does not say, a line for each
// answer, and places the animal by it; a file that cannot be read is found before anything is
// asked.
TEST(Hinzunahmeaufruf, OnATerminalItAsksAndPlacesTheAnimalByTheAnswer)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const auto pfad = [&](const char* name) {
        return QFile::encodeName(ordner.filePath(QString::fromUtf8(name)));
    };
    Baue(QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)"))
        ->Speichern(pfad("klasse.dat"));
    Baue(QStringLiteral("Fliegt es(Ist es schwarz(Rabe,Amsel),Hund)"))->Speichern(pfad("rabe.dat"));
    const QByteArray frage = "Rabe: Hat es Krallen? (j = ja, n = nein, w = weglassen) ";
    {
        TTerminal terminal(
            {"--hinzunehmen", pfad("klasse.dat"), pfad("rabe.dat"), pfad("fehlt.dat")},
            pfad("daheim"));
        EXPECT_EQ(terminal.Ende(), 2);
        EXPECT_TRUE(terminal.gezeigt.contains("kann nicht gelesen werden"))
            << terminal.gezeigt.toStdString();
        EXPECT_FALSE(terminal.gezeigt.contains(frage)) << "asked before all files were read";
    }
    TTerminal terminal({"--hinzunehmen", pfad("klasse.dat"), pfad("rabe.dat")}, pfad("daheim"));
    ASSERT_TRUE(terminal.Warte(frage)) << terminal.gezeigt.toStdString();
    // An answer it does not take is said and asked again; a whole word in any case is taken.
    ASSERT_TRUE(terminal.Tippe("vielleicht"));
    terminal.gezeigt.clear();
    ASSERT_TRUE(terminal.Warte("Bitte antworten Sie mit j, n oder w."))
        << terminal.gezeigt.toStdString();
    ASSERT_TRUE(terminal.Warte(frage)) << terminal.gezeigt.toStdString();
    ASSERT_TRUE(terminal.Tippe("Nein"));
    EXPECT_TRUE(terminal.Warte("Hinzugenommen: 1 Tier. Schon bekannt: 2 Tiere."))
        << terminal.gezeigt.toStdString();
    EXPECT_EQ(terminal.Ende(), 0);
    TWissensbaum gelesen;
    gelesen.Laden(pfad("klasse.dat"));
    EXPECT_EQ(Baumtext(&gelesen),
              QStringLiteral("Fliegt es(Hat es Krallen(Adler,Ist es schwarz(Rabe,Amsel)),Hund)"));
}
