#include "Hinzunahmeaufruf.h"

#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Fassungen.h"
#include "Wissen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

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

// On a terminal the program asks what an animal's own way does not say, a line for each
// answer, and places the animal by it: the real program on a pseudo-terminal.
TEST(Hinzunahmeaufruf, OnATerminalItAsksAndPlacesTheAnimalByTheAnswer)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const auto pfad = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    Baue(QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)"))
        ->Speichern(pfad("klasse.dat"));
    Baue(QStringLiteral("Fliegt es(Ist es schwarz(Rabe,Amsel),Hund)"))->Speichern(pfad("rabe.dat"));
    const int haupt = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(haupt, 0);
    ASSERT_EQ(::grantpt(haupt), 0);
    ASSERT_EQ(::unlockpt(haupt), 0);
    const QByteArray neben = ::ptsname(haupt);
    const QByteArray daheim = QFile::encodeName(pfad("daheim"));
    const QByteArray ziel = QFile::encodeName(pfad("klasse.dat"));
    const QByteArray quelle = QFile::encodeName(pfad("rabe.dat"));
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::setsid();
        const int terminal = ::open(neben.constData(), O_RDWR);
        if (terminal < 0)
            ::_exit(126);
        ::dup2(terminal, STDIN_FILENO);
        ::dup2(terminal, STDOUT_FILENO);
        ::dup2(terminal, STDERR_FILENO);
        ::setenv("HOME", daheim.constData(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::execl(FAUNADROM_PROGRAMM, "faunadrom", "--hinzunehmen", ziel.constData(),
                quelle.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Reads what the terminal shows until it holds text, or the program has gone.
    QByteArray gezeigt;
    const auto warte = [&](const QByteArray& text) {
        while (!gezeigt.contains(text)) {
            pollfd bereit{haupt, POLLIN, 0};
            if (::poll(&bereit, 1, 30'000) <= 0)
                return false;
            char stueck[512];
            const ssize_t n = ::read(haupt, stueck, sizeof stueck);
            if (n <= 0)
                return false;
            gezeigt.append(stueck, n);
        }
        return true;
    };
    const bool gefragt = warte("Rabe: Hat es Krallen? (j = ja, n = nein, w = weglassen) ");
    EXPECT_TRUE(gefragt) << gezeigt.toStdString();
    if (gefragt) {
        // An answer it does not take is asked again.
        ASSERT_EQ(::write(haupt, "vielleicht\n", 11), 11);
        gezeigt.clear();
        EXPECT_TRUE(warte("Rabe: Hat es Krallen?")) << gezeigt.toStdString();
        ASSERT_EQ(::write(haupt, "n\n", 2), 2);
        EXPECT_TRUE(warte("Hinzugenommen: 1 Tier. Schon bekannt: 2 Tiere."))
            << gezeigt.toStdString();
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ::close(haupt);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    TWissensbaum gelesen;
    gelesen.Laden(pfad("klasse.dat"));
    EXPECT_EQ(Baumtext(&gelesen),
              QStringLiteral("Fliegt es(Hat es Krallen(Adler,Ist es schwarz(Rabe,Amsel)),Hund)"));
}
