/*
 * Tests the command line on three levels. LiesAufruf is called directly on argument lists and its
 * result compared with a table; then the built program runs as a child process with no display,
 * and its exit code, stdout and stderr are compared; last, the start with a named file and the
 * writing of a check are driven inside the test process. Knowledge files for the later tests are
 * put together from 51-byte records by Satz and written into the fixture's temporary folder by
 * Datei, so a table can name a file in the same expression that creates it.
 */
#include "Ablage.h"
#include "Aufruf.h"
#include "Dateiname.h"
#include "Fassungen.h"
#include "Hauptfenster.h"
#include "Pruefaufruf.h"

#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One command line and what LiesAufruf must make of it. The picture's name and the view are not
// among the fields, so the test checks them apart from the table.
struct TFall
{
    const char* wozu;
    // The whole list as main gets it: the program's name comes first, then the arguments.
    QStringList argumente;
    TAufruf::TArt art;
    int exitCode;
    // Stays empty for calls that end in an error, even if files were named: "a.dat b.dat" yields
    // none.
    QString datei;
    QString text; // the start of what is printed
};

// googletest builds a new fixture for each test, so each test has its own folder, which
// QTemporaryDir deletes with its contents at the end.
class Aufruf : public Hauptfenster
{
protected:
    // Writes the bytes under the name in the test's folder and returns the full path. An existing
    // file of that name is overwritten. The QFile is closed as the function returns, so the
    // content is on its way to the system before a child process opens the path.
    QString Datei(const char* name, const QByteArray& inhalt)
    {
        QFile datei(ordner.filePath(QString::fromLatin1(name)));
        // A failed open marks the test as failed but does not end it, since ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        return datei.fileName();
    }
    QTemporaryDir ordner;
};

// Builds one record: a length byte, then the text, filled up with zeros to 51 bytes. "Amsel" gives
// the byte 5, five letters and 45 zeros. Texts should have at most 50 bytes, as the length byte is
// set from the uncut text.
QByteArray Satz(QByteArrayView text)
{
    QByteArray satz(51, '\0');
    satz[0] = static_cast<char>(text.size());
    // Swaps as many bytes as it puts in, so a text of up to 50 bytes leaves the size at 51; a
    // longer one makes the array grow, and left(51) cuts it back.
    satz.replace(1, text.size(), text.toByteArray());
    return satz.left(51);
}

} // namespace

TEST(Befehlszeile, ArgumentsSayWhatToDo)
{
    using A = TAufruf::TArt;
    // Some rows turn on which words count as values. "Fusion" and "offscreen" belong to the Qt
    // options before them, while -reverse takes no value, so "wissen.dat" after it is the
    // knowledge file. After "--" even "-x.dat" is a file name.
    const TFall faelle[] = {
        {"nothing", {"faunadrom"}, A::Starten, 0, {}, {}},
        {"a file", {"faunadrom", "wissen.dat"}, A::Starten, 0, "wissen.dat", {}},
        {"a file named like an option", {"faunadrom", "--", "-x.dat"}, A::Starten, 0, "-x.dat", {}},
        {"help",
         {"/usr/games/faunadrom", "--help"},
         A::Hilfe,
         0,
         {},
         "Aufruf: faunadrom [Optionen] [WISSENSDATEI]\n"},
        {"short help", {"faunadrom", "-h"}, A::Hilfe, 0, {}, "Aufruf: "},
        {"version",
         {"faunadrom", "--version"},
         A::Version,
         0,
         {},
         "Expertensystem Faunadrom 2.0\n"},
        {"Qt's own options, with their values",
         {"faunadrom", "-style", "Fusion", "-platform", "offscreen", "-reverse", "wissen.dat"},
         A::Starten,
         0,
         "wissen.dat",
         {}},
        {"a Qt option with =", {"faunadrom", "-style=Fusion"}, A::Starten, 0, {}, {}},
        {"unknown option",
         {"faunadrom", "--farbe=rot"},
         A::Fehler,
         2,
         {},
         "faunadrom: unbekannte Option „farbe“\n"},
        {"a check", {"faunadrom", "--pruefen", "wissen.dat"}, A::Pruefen, 0, "wissen.dat", {}},
        {"a check, the file first",
         {"faunadrom", "wissen.dat", "--pruefen"},
         A::Pruefen,
         0,
         "wissen.dat",
         {}},
        {"a check without a file",
         {"faunadrom", "--pruefen"},
         A::Fehler,
         2,
         {},
         "faunadrom: --pruefen braucht eine Wissensdatei\n"},
        {"two files",
         {"faunadrom", "a.dat", "b.dat"},
         A::Fehler,
         2,
         {},
         "faunadrom: nur eine Wissensdatei, nicht 2\n"},
        {"a picture", {"faunadrom", "--bild", "b.svg", "w.dat"}, A::Bild, 0, "w.dat", {}},
        {"a picture, the file first",
         {"faunadrom", "w.dat", "--bild=b.png", "--ansicht", "klassisch"},
         A::Bild,
         0,
         "w.dat",
         {}},
        {"a picture without a knowledge file",
         {"faunadrom", "--bild", "b.svg"},
         A::Fehler,
         2,
         {},
         "faunadrom: „--bild“ braucht eine Wissensdatei\n"},
        {"a picture without its name",
         {"faunadrom", "w.dat", "--bild"},
         A::Fehler,
         2,
         {},
         "faunadrom: „--bild“ braucht einen Wert\n"},
        {"an unknown view",
         {"faunadrom", "--bild", "b.svg", "--ansicht", "bunt", "w.dat"},
         A::Fehler,
         2,
         {},
         "faunadrom: unbekannte Ansicht „bunt“"},
        {"a view without a picture",
         {"faunadrom", "--ansicht", "klassisch", "w.dat"},
         A::Fehler,
         2,
         {},
         "faunadrom: „--ansicht“ gilt nur mit „--bild“\n"},
        {"the names the wrong way round",
         {"faunadrom", "--bild", "w.dat", "b.png"},
         A::Fehler,
         2,
         {},
         "faunadrom: „w.dat“ ist kein Name für ein Bild: er endet auf .svg oder .png\n"},
        {"a knowledge file whose name is no UTF-8, as the system gave it",
         {"faunadrom", "--pruefen", NameAusBytes("lat\xe4.dat")},
         A::Pruefen,
         0,
         NameAusBytes("lat\xe4.dat"),
         {}},
        {"two pictures",
         {"faunadrom", "--bild", "a.svg", "--bild", "b.svg", "w.dat"},
         A::Fehler,
         2,
         {},
         "faunadrom: „--bild“ und „--ansicht“ gelten nur einmal\n"},
    };
    for (const TFall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const TAufruf aufruf = LiesAufruf(fall.argumente);
        EXPECT_EQ(aufruf.art, fall.art);
        EXPECT_EQ(aufruf.exitCode, fall.exitCode);
        EXPECT_EQ(aufruf.datei, fall.datei);
        // Only the beginning is compared, so a row without a text leaves open what would be
        // printed.
        EXPECT_TRUE(aufruf.text.startsWith(fall.text)) << aufruf.text.toStdString();
    }
    // Without --ansicht the view has to be Uebersichtlich.
    const TAufruf bild = LiesAufruf({"faunadrom", "--bild", "b.svg", "w.dat"});
    EXPECT_EQ(bild.bild, QStringLiteral("b.svg"));
    EXPECT_EQ(bild.ansicht, TAnsicht::Uebersichtlich);
    for (const char* wie : {"übersichtlich", "uebersichtlich", "klassisch"}) {
        SCOPED_TRACE(wie);
        const TAufruf mit = LiesAufruf(
            {"faunadrom", "--bild", "b.png", "--ansicht", QString::fromUtf8(wie), "w.dat"});
        EXPECT_EQ(mit.bild, QStringLiteral("b.png"));
        // The first byte is enough to tell the names apart: only "klassisch" starts with 'k', and
        // "ü" is a two-byte character in UTF-8.
        EXPECT_EQ(mit.ansicht, *wie == 'k' ? TAnsicht::Klassisch : TAnsicht::Uebersichtlich);
    }
}

TEST(Befehlszeile, HelpVersionAndErrorsNeedNoDisplay)
{
    // Here the arguments come without the program's name, because QProcess is given the program
    // separately.
    struct Fall
    {
        QStringList argumente;
        int exitCode;
        const char* ausgabe; // stdout
        const char* fehler;  // stderr
    };
    const Fall faelle[] = {
        {{"--help"}, 0, "Aufruf: faunadrom", ""},
        {{"--version"}, 0, "Expertensystem Faunadrom 2.0", ""},
        {{"--unbekannt"}, 2, "", "faunadrom: unbekannte Option"},
        {{"-style"}, 2, "", "faunadrom: „-style“ braucht einen Wert"},
        // Qt would abort; this says why in German.
        {{"-style", "Fusion", "wissen.dat"}, 1, "", "faunadrom: keine grafische Anzeige"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.argumente.join(u' ').toStdString());
        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // The child would otherwise inherit the display settings the tests themselves run under,
        // and the case without a display would never arise.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            umgebung.remove(QString::fromLatin1(name));
        programm.setProcessEnvironment(umgebung);
        programm.start(QStringLiteral(FAUNADROM_PROGRAMM), fall.argumente);
        // Fails if the program could not be started or still runs after 30 seconds. ASSERT leaves
        // the whole test then, so the remaining cases are not run.
        ASSERT_TRUE(programm.waitForFinished(30'000));
        // After a crash the exit code means nothing, so the kind of ending is checked as well.
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programm.exitCode(), fall.exitCode);
        const QString ausgabe = QString::fromUtf8(programm.readAllStandardOutput());
        // Empty where nothing is expected, otherwise beginning with what is.
        EXPECT_TRUE(*fall.ausgabe ? ausgabe.startsWith(QString::fromUtf8(fall.ausgabe))
                                  : ausgabe.isEmpty())
            << ausgabe.toStdString();
        const QString fehler = QString::fromUtf8(programm.readAllStandardError());
        EXPECT_TRUE(*fall.fehler ? fehler.startsWith(QString::fromUtf8(fall.fehler))
                                 : fehler.isEmpty())
            << fehler.toStdString();
    }
}

// "--pruefen" checks a knowledge file without a display: 0 without findings, 1 with findings, 2
// when the file cannot be read; the check goes to stdout, why a file cannot be read to stderr.
TEST_F(Aufruf, TheCheckNeedsNoDisplayAndSaysByItsExitCode)
{
    // An empty record stands where a node has no child. A lone animal therefore takes three
    // records, its own and two empty ones; a question with two animals takes seven, each node
    // being followed by its left and then its right branch. "kurz.dat" ends after the first empty
    // record of "A", so the reader runs past the end.
    const QByteArray leer(51, '\0');
    struct Fall
    {
        const char* wozu;
        QString datei;
        int exitCode;
        QString ausgabe; // what stdout holds
        QString fehler;  // the start of stderr
    };
    const Fall faelle[] = {
        {"the starter knowledge",
         QStringLiteral(FAUNADROM_STARTWISSEN),
         0,
         QStringLiteral("Tiere: 65\n"),
         {}},
        {"one animal",
         Datei("amsel.dat", Satz("Amsel") + leer + leer),
         0,
         QStringLiteral("\nKeine Befunde.\n"),
         {}},
        {"an animal twice",
         Datei("igel.dat",
               Satz("Hat es Fell") + Satz("Igel") + leer + leer + Satz("Igel") + leer + leer),
         1,
         QStringLiteral("1 Befund:\n1. „Igel“ kommt 2-mal vor.\n"),
         {}},
        {"a file that is not there",
         ordner.filePath(QStringLiteral("fehlt.dat")),
         2,
         {},
         QStringLiteral("faunadrom: „%1“ kann nicht gelesen werden: File not found.\n")
             .arg(ordner.filePath(QStringLiteral("fehlt.dat")))},
        {"a file cut short",
         Datei("kurz.dat", Satz("Q") + Satz("A") + leer),
         2,
         {},
         QStringLiteral("faunadrom: „%1“ kann nicht gelesen werden: Read beyond end of file.\n")
             .arg(ordner.filePath(QStringLiteral("kurz.dat")))},
        {"a file of no knowledge",
         Datei("leer.dat", leer + leer + leer),
         2,
         {},
         QStringLiteral("faunadrom: „%1“ kann nicht gelesen werden: Die Datei beginnt mit einem "
                        "leeren Satz und enthält kein Wissen.\n")
             .arg(ordner.filePath(QStringLiteral("leer.dat")))},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            umgebung.remove(QString::fromLatin1(name));
        programm.setProcessEnvironment(umgebung);
        programm.start(QStringLiteral(FAUNADROM_PROGRAMM),
                       {QStringLiteral("--pruefen"), fall.datei});
        ASSERT_TRUE(programm.waitForFinished(30'000));
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programm.exitCode(), fall.exitCode);
        const QString ausgabe = QString::fromUtf8(programm.readAllStandardOutput());
        const QString fehler = QString::fromUtf8(programm.readAllStandardError());
        // An unreadable file must leave stdout empty, and its message is compared in full.
        // Otherwise stdout opens with the path and holds the expected passage somewhere after it,
        // and stderr stays empty.
        if (fall.exitCode == 2) {
            EXPECT_TRUE(ausgabe.isEmpty()) << ausgabe.toStdString();
            EXPECT_EQ(fehler, fall.fehler);
        } else {
            EXPECT_TRUE(ausgabe.startsWith(QStringLiteral("Wissensdatei: %1\n\n").arg(fall.datei)))
                << ausgabe.toStdString();
            EXPECT_TRUE(ausgabe.contains(fall.ausgabe)) << ausgabe.toStdString();
            EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }
}

TEST_F(Aufruf, AFileNamedAtStartOpensAsOeffnenWould)
{
    const QByteArray leer(51, '\0');
    struct Fall
    {
        const char* wozu;
        QString datei;
        QString baum;
        QStringList boxen;
    };
    const Fall faelle[] = {
        {"a good file", Datei("gut.dat", Satz("Hund") + leer + leer), QStringLiteral("Hund"), {}},
        {"a missing file",
         ordner.filePath(QStringLiteral("fehlt.dat")),
         QStringLiteral("Amsel"),
         {QStringLiteral("File not found.")}},
        {"a file cut short",
         Datei("kurz.dat", Satz("Q") + Satz("A") + leer),
         QStringLiteral("Amsel"),
         {QStringLiteral("Read beyond end of file.")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        // Brings the tree back to "Amsel", since the case before may have left "Hund" in it. The
        // timer starts only later, so it neither closes nor records a box of this action.
        K<QAction>("M_Neu").trigger();
        // The user closes each box that shows.
        QStringList boxen;
        QTimer nutzer;
        nutzer.setInterval(1);
        // A message box runs its own event loop, in which this timer keeps firing; without it the
        // test would hang at the first box. The text is noted before the click that ends the box.
        QObject::connect(&nutzer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxen.append(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        nutzer.start();
        programm.NachDemStart(fall.datei);
        // Nothing happens before the event loop runs, with the window up.
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
        // Waits for either sign that the opening is over: a changed tree or a recorded box. A file
        // that fails leaves "Amsel" in place, so there the box is the only sign.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return Baumtext(&wissen.Baum()) != QStringLiteral("Amsel") || !boxen.isEmpty();
        }));
        EXPECT_EQ(Baumtext(&wissen.Baum()), fall.baum);
        EXPECT_EQ(boxen, fall.boxen);
    }
}

// A check that cannot be written out is no clean check: a script would take the exit code for
// it. A full disk ends with 2 and says so.
TEST_F(Aufruf, ACheckThatCannotBeWrittenOutEndsWithTwo)
{
    // Linux lets this device be opened, but each write to it fails for lack of space. As stdio
    // buffers, the error may show only on flushing, and voll is closed after the call, so the
    // check has to notice it before it returns.
    std::FILE* voll = std::fopen("/dev/full", "w");
    ASSERT_NE(voll, nullptr);
    std::FILE* fehler = std::tmpfile();
    ASSERT_NE(fehler, nullptr);
    EXPECT_EQ(PruefeWissensdatei(QStringLiteral("faunadrom"), QStringLiteral(FAUNADROM_STARTWISSEN),
                                 TFassungen(Fassungsort()), voll, fehler),
              2);
    std::fclose(voll);
    // Goes back to the start of the message; C also requires a repositioning like this between
    // writing to a stream and reading from it.
    std::rewind(fehler);
    char zeile[200] = {};
    ASSERT_NE(std::fgets(zeile, sizeof zeile, fehler), nullptr);
    std::fclose(fehler);
    EXPECT_STREQ(zeile, "faunadrom: Die Prüfung kann nicht ausgegeben werden: Disk full.\n");
}
