#include "Baumout.h"
#include "Baumplan.h"
#include "Dateien.h"
#include "Fensterschrift.h"
#include "Hauptfenster.h"
#include "Leinwand.h"
#include "PaintBox.h"
#include "Schnappschuss.h"
#include "U_ausg.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct TLauf
{
    int exitCode;
    QString fehler; // what it wrote to stderr
};

// The program as a script runs it: without any display.
TLauf Starte(const QStringList& argumente)
{
    QProcess programm;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        umgebung.remove(QString::fromLatin1(name));
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(FAUNADROM_PROGRAMM), argumente);
    if (!programm.waitForFinished(240'000) || programm.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("did not end by itself")};
    return {programm.exitCode(), QString::fromUtf8(programm.readAllStandardError())};
}

std::unique_ptr<TWissensbaum> Lade(const QString& datei)
{
    auto baum = std::make_unique<TWissensbaum>(QStringLiteral("Amsel"));
    baum->Laden(datei);
    return baum;
}

std::shared_ptr<const TSchnappschuss> Schnappschuss(const TWissensbaum& baum)
{
    return std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(&baum));
}

QStringList Texte(const QString& svg)
{
    QFile datei(svg);
    if (!datei.open(QIODevice::ReadOnly))
        return {QStringLiteral("<fehlt>")};
    QXmlStreamReader leser(&datei);
    QStringList texte;
    while (!leser.atEnd())
        if (leser.readNext() == QXmlStreamReader::StartElement && leser.name() == u"text" &&
            leser.attributes().value(QStringLiteral("class")).isEmpty())
            texte.append(leser.readElementText());
    if (leser.hasError())
        texte.append(QStringLiteral("<kaputt>"));
    return texte;
}

const QString Startwissen = QStringLiteral(FAUNADROM_STARTWISSEN);

class Bildaufruf : public Hauptfenster
{
protected:
    QString Pfad(const char* name) const { return ordner.filePath(QString::fromUtf8(name)); }
    QTemporaryDir ordner;
};

} // namespace

// The starter knowledge as a poster: the tidy picture with every animal and question, as SVG or
// PNG, and the one drawn to fit the window's first size, as the window draws it, all without a
// display.
TEST_F(Bildaufruf, DrawsTheStarterKnowledgeWithoutADisplay)
{
    const auto baum = Lade(Startwissen);
    const auto schnappschuss = Schnappschuss(*baum);
    QStringList erwartet;
    for (int i = 0; i < int(schnappschuss->knoten.size()); ++i)
        erwartet.append(schnappschuss->Text(i));
    erwartet.sort();

    const TLauf svg = Starte({"--bild", Pfad("poster.svg"), Startwissen});
    EXPECT_EQ(svg.exitCode, 0) << svg.fehler.toStdString();
    QStringList texte = Texte(Pfad("poster.svg"));
    texte.sort();
    EXPECT_EQ(texte, erwartet);

    const TLauf png =
        Starte({"--bild", Pfad("poster.png"), "--ansicht", "übersichtlich", Startwissen});
    EXPECT_EQ(png.exitCode, 0) << png.fehler.toStdString();
    const auto plan = TBaumplan::Ordne(schnappschuss, TBaumplan::TMasse::Von(Fensterschrift()));
    EXPECT_EQ(QImage(Pfad("poster.png")).size(),
              QSize(int(std::ceil(plan->Breite())), int(std::ceil(plan->Hoehe()))));

    // The picture of "Klassisch zeichnen" is the window's at its first size, to the pixel.
    const TLauf klassisch =
        Starte({Startwissen, "--bild", Pfad("klassisch.png"), "--ansicht", "klassisch"});
    EXPECT_EQ(klassisch.exitCode, 0) << klassisch.fehler.toStdString();
    wissen.Oeffne(Startwissen);
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_EQ(programm.F_Ausgabe.PB_Out().size(), QSize(767, 402));
    EXPECT_EQ(QImage(Pfad("klassisch.png")).convertToFormat(QImage::Format_RGB32),
              programm.F_Ausgabe.PB_Out().Bild());
}

// Whatever fails ends with 1 and says why; a picture that was there stays as it was, and a
// FIFO keeps nothing waiting.
TEST_F(Bildaufruf, FailuresEndWithOneAndAMessageAndLeaveTheOldPicture)
{
    const QString alt = Pfad("alt.svg");
    Schreibe(alt, "altes Bild");
    const QString fifo = Pfad("fifo.svg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString mappe = Pfad("mappe.svg");
    ASSERT_TRUE(QDir().mkdir(mappe));
    const QString leer = Pfad("leer.dat");
    Schreibe(leer, QByteArray(qsizetype(3) * 51, '\0'));
    struct Fall
    {
        const char* wozu;
        QString bild;
        QString wissen;
        const char* grund;
    };
    const Fall faelle[] = {
        // Said as the check says it.
        {"a knowledge file that is not there", alt, Pfad("fehlt.dat"),
         "fehlt.dat“ kann nicht gelesen werden: File not found."},
        {"a knowledge file of no knowledge", alt, leer,
         "leer.dat“ kann nicht gelesen werden: Die Datei beginnt mit einem leeren Satz und "
         "enthält kein Wissen."},
        {"a folder that is not there", Pfad("fehlt/bild.svg"), Startwissen,
         "Den Ordner gibt es nicht."},
        {"a folder for a picture", mappe, Startwissen, "Ordner statt Datei"},
        {"a FIFO", fifo, Startwissen, "FIFO statt Datei"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const TLauf lauf = Starte({"--bild", fall.bild, fall.wissen});
        EXPECT_EQ(lauf.exitCode, 1);
        EXPECT_TRUE(lauf.fehler.contains(QString::fromUtf8(fall.grund)))
            << lauf.fehler.toStdString();
    }
    EXPECT_EQ(Inhalt(alt), "altes Bild");
    EXPECT_EQ(QDir(ordner.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("alt.svg"), QStringLiteral("fifo.svg"),
                           QStringLiteral("leer.dat"), QStringLiteral("mappe.svg")}));

    // The names the wrong way round: the knowledge file is no picture's name and stays.
    const QString wissen = Pfad("wissen.dat");
    ASSERT_TRUE(QFile::copy(Startwissen, wissen));
    const QByteArray vorher = Inhalt(wissen);
    const TLauf vertauscht = Starte({"--bild", wissen, Pfad("poster.png")});
    EXPECT_EQ(vertauscht.exitCode, 2);
    EXPECT_EQ(Inhalt(wissen), vorher);

    // A picture the user may not change: an immutable file, where the file system has them.
    QTemporaryDir platte(QDir::homePath() + QStringLiteral("/.faunadrom-test-XXXXXX"));
    const QString fest = platte.filePath(QStringLiteral("fest.svg"));
    Schreibe(fest, "festes Bild");
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), fest}) != 0)
        GTEST_SKIP() << "no immutable files here";
    const TLauf lauf = Starte({"--bild", fest, Startwissen});
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), fest});
    EXPECT_EQ(lauf.exitCode, 1);
    EXPECT_TRUE(lauf.fehler.contains(QStringLiteral("Das Bild konnte nicht gespeichert werden")))
        << lauf.fehler.toStdString();
    EXPECT_EQ(Inhalt(fest), "festes Bild");
}

// A tree of a quarter of a million nodes, full to eighteen levels: every text in the SVG
// picture; as PNG far wider than a PNG may be, refused with its size.
TEST_F(Bildaufruf, DrawsAQuarterOfAMillionNodes)
{
    constexpr int Ebenen = 18;
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Frage 0"));
    std::vector<TWissensbaum*> ebene{wurzel.get()};
    int nummer = 1;
    for (int e = 1; e < Ebenen; ++e) {
        std::vector<TWissensbaum*> naechste;
        for (TWissensbaum* k : ebene) {
            k->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(nummer++)));
            k->SetzeRechts(
                std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(nummer++)));
            naechste.push_back(k->Links());
            naechste.push_back(k->Rechts());
        }
        ebene = std::move(naechste);
    }
    ASSERT_EQ(nummer, 262'143);
    const QString wissen = Pfad("gross.dat");
    wurzel->Speichern(wissen);

    const TLauf svg = Starte({"--bild", Pfad("gross.svg"), wissen});
    EXPECT_EQ(svg.exitCode, 0) << svg.fehler.toStdString();
    const QByteArray inhalt = Inhalt(Pfad("gross.svg"));
    EXPECT_EQ(inhalt.count("<text x="), 262'143);
    EXPECT_TRUE(inhalt.contains(">Frage 262142</text>"));
    EXPECT_TRUE(inhalt.endsWith("</svg>\n"));

    const TLauf png = Starte({"--bild", Pfad("gross.png"), wissen});
    EXPECT_EQ(png.exitCode, 1);
    EXPECT_TRUE(png.fehler.contains(QStringLiteral("zu groß für eine PNG-Datei")))
        << png.fehler.toStdString();
    EXPECT_FALSE(QFile::exists(Pfad("gross.png")));
}

// Names with bytes that are no UTF-8, given as the system hands them over: the file of that name
// is read, and the picture is written under the name given, byte for byte.
TEST_F(Bildaufruf, ANameThatIsNoUtf8IsReadAndWrittenAsGiven)
{
    const QByteArray hier = QFile::encodeName(ordner.path());
    const QByteArray latin1 = hier + "/lat\xe4.dat";
    ASSERT_TRUE(QFile::copy(Startwissen, Pfad("lat.dat")));
    ASSERT_EQ(::rename(QFile::encodeName(Pfad("lat.dat")).constData(), latin1.constData()), 0);
    const QByteArray start = QFile::encodeName(Startwissen);
    struct Fall
    {
        const char* wozu;
        std::vector<QByteArray> argumente;
        QByteArray geschrieben; // the picture it writes, or nothing
    };
    const Fall faelle[] = {
        {"the picture's name", {"--bild", hier + "/bild\xe4.svg", start}, hier + "/bild\xe4.svg"},
        {"the knowledge file's name", {"--bild", hier + "/bild.png", latin1}, hier + "/bild.png"},
        {"the check", {"--pruefen", latin1}, {}},
    };
    // What the folder holds, as the system names it.
    const auto inhalt = [&] {
        std::set<QByteArray> namen;
        if (DIR* liste = ::opendir(hier.constData())) {
            while (const dirent* eintrag = ::readdir(liste))
                if (std::strcmp(eintrag->d_name, ".") != 0 &&
                    std::strcmp(eintrag->d_name, "..") != 0)
                    namen.insert(hier + '/' + eintrag->d_name);
            ::closedir(liste);
        }
        return namen;
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        const pid_t kind = ::fork();
        if (kind == 0) {
            std::vector<char*> argv{const_cast<char*>("faunadrom")};
            for (const QByteArray& argument : fall.argumente)
                argv.push_back(const_cast<char*>(argument.constData()));
            argv.push_back(nullptr);
            const int nichts = ::open("/dev/null", O_WRONLY);
            ::dup2(nichts, STDOUT_FILENO);
            ::execv(FAUNADROM_PROGRAMM, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::set<QByteArray> erwartet{latin1};
        if (!fall.geschrieben.isEmpty())
            erwartet.insert(fall.geschrieben);
        EXPECT_EQ(inhalt(), erwartet);
        if (!fall.geschrieben.isEmpty())
            ::unlink(fall.geschrieben.constData());
    }
    // Qt cannot name it to remove it with the folder.
    ::unlink(latin1.constData());
}
