#include "Arbeitsordner.h"
#include "Baumplan.h"
#include "Baumtext.h"
#include "Bildexport.h"
#include "Dateien.h"
#include "Eingriff.h"
#include "Fensterschrift.h"
#include "Kindprozess.h"
#include "Pngschreiber.h"
#include "Satzschreiber.h"
#include "Schnappschuss.h"
#include "Svgschreiber.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<const TBaumplan> Plan(const TWissensbaum* baum)
{
    return TBaumplan::Ordne(std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(baum)),
                            TBaumplan::TMasse::Von(Fensterschrift()));
}

// A full tree of so many levels, each text another.
std::unique_ptr<TWissensbaum> Voll(int ebenen)
{
    int nummer = 0;
    std::function<std::unique_ptr<TWissensbaum>(int)> baue = [&](int rest) {
        auto knoten = std::make_unique<TWissensbaum>(QStringLiteral("Knoten %1").arg(nummer++));
        if (rest > 1) {
            knoten->SetzeLinks(baue(rest - 1));
            knoten->SetzeRechts(baue(rest - 1));
        }
        return knoten;
    };
    return baue(ebenen);
}

QByteArray AlsPng(const QImage& bild)
{
    QByteArray png;
    TPngSchreiber schreiber(bild.width(), bild.height(),
                            [&](QByteArrayView teil) { png.append(teil); });
    // In uneven steps, as bands come.
    for (int oben = 0; oben < bild.height(); oben += 7)
        schreiber.Zeilen(bild, oben, std::min(7, bild.height() - oben));
    schreiber.Ende();
    return png;
}

} // namespace

TEST(Pngschreiber, WhatItWritesReadsBackToThePixel)
{
    std::mt19937 zufall(7);
    struct Fall
    {
        const char* wozu;
        QSize groesse;
        bool rauschen;
    };
    const Fall faelle[] = {
        {"a single pixel", {1, 1}, false},
        {"a narrow strip", {3, 500}, true},
        {"noise that fills many chunks", {400, 300}, true},
        {"a wide line drawing", {2000, 40}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        QImage bild(fall.groesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (fall.rauschen || (x + y) % 17 == 0)
                    bild.setPixel(x, y, qRgb(int(zufall() % 256), int(zufall() % 256), 0x40));
        const QImage gelesen = QImage::fromData(AlsPng(bild), "PNG");
        ASSERT_FALSE(gelesen.isNull());
        EXPECT_EQ(gelesen.convertToFormat(QImage::Format_RGB32), bild);
    }
}

// Every text once and escaped, every line's mark, the looks in one <style>, and the size of
// the layout.
TEST(Svgschreiber, TheTidyPictureIsValidSvgWithEveryTextAndMark)
{
    const auto baum = Baue(QStringLiteral("Ist a < b & c(Hat es \"Streifen\"(Tiger > 5 €,Löwe),"
                                          "Hu\u0001nd(,Maus))"));
    const auto plan = Plan(baum.get());
    QByteArray svg;
    ASSERT_TRUE(SchreibeSvg(*plan, {}, [&](QByteArrayView teil) { svg.append(teil); }));

    QXmlStreamReader leser(svg);
    QStringList texte;
    int stile = 0, marken = 0;
    QString breite, pfade;
    while (!leser.atEnd()) {
        if (leser.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (leser.name() == u"svg")
            breite = leser.attributes().value(QStringLiteral("width")).toString();
        else if (leser.name() == u"style")
            ++stile;
        else if (leser.name() == u"use")
            ++marken;
        else if (leser.name() == u"path")
            pfade += leser.attributes().value(QStringLiteral("d"));
        else if (leser.name() == u"text" &&
                 leser.attributes().value(QStringLiteral("class")).isEmpty())
            texte.append(leser.readElementText());
    }
    ASSERT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    texte.sort();
    EXPECT_EQ(texte, (QStringList{"Hat es \"Streifen\"", "Hu\u2401nd", "Ist a < b & c", "Löwe",
                                  "Maus", "Tiger > 5 €"}));
    EXPECT_EQ(marken, 5);
    EXPECT_EQ(stile, 1);
    EXPECT_NEAR(breite.toDouble(), plan->Breite(), 0.01);
    // A line from each question's text down to the top of each of its answers' texts.
    std::set<std::pair<long, long>> von, bis;
    const QRegularExpression linie(QStringLiteral("M([-\\d.]+) ([-\\d.]+)L([-\\d.]+) ([-\\d.]+)"));
    for (const auto& treffer : linie.globalMatch(pfade)) {
        von.insert({std::lround(treffer.captured(1).toDouble()),
                    std::lround(treffer.captured(2).toDouble())});
        bis.insert({std::lround(treffer.captured(3).toDouble()),
                    std::lround(treffer.captured(4).toDouble())});
    }
    std::set<std::pair<long, long>> fragen, antworten;
    const auto& knoten = plan->Schnappschuss()->knoten;
    for (int i = 0; i < int(knoten.size()); ++i) {
        const QRectF ort = plan->Textort(i).translated(TBaumplan::Rand, TBaumplan::Rand);
        if (knoten[std::size_t(i)].links >= 0 || knoten[std::size_t(i)].rechts >= 0)
            fragen.insert({std::lround(ort.center().x()), std::lround(ort.bottom())});
        if (i > 0)
            antworten.insert({std::lround(ort.center().x()), std::lround(ort.top())});
    }
    EXPECT_EQ(von, fragen);
    EXPECT_EQ(bis, antworten);
}

namespace {

class Bildexport : public ::testing::Test
{
protected:
    QString Pfad(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }
    QStringList Dateien() const
    {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir ordner{Arbeitsordner()};
    const QByteArray alt = "das alte Bild";
};

} // namespace

// The disk fills up at any write: the message says so, the old picture stays, and nothing else
// is left in its folder. As SVG and as PNG, the tidy and the window-sized picture.
TEST_F(Bildexport, ADiskFullAtAnyWriteLeavesTheOldPicture)
{
    const auto plan = Plan(Voll(10).get());
    // Noise, so that even the window-sized picture takes many writes.
    std::mt19937 zufall(3);
    QImage klassisch(767, 402, QImage::Format_RGB32);
    for (int y = 0; y < klassisch.height(); ++y)
        for (int x = 0; x < klassisch.width(); ++x)
            klassisch.setPixel(x, y, zufall() | 0xff000000);
    struct Fall
    {
        const char* name;
        bool uebersichtlich;
    };
    for (const Fall fall : {Fall{"bild.svg", true}, Fall{"bild.png", true},
                            Fall{"klassisch.svg", false}, Fall{"klassisch.png", false}}) {
        SCOPED_TRACE(fall.name);
        const QString datei = Pfad(fall.name);
        long faelle = 0;
        for (long vollBei = 1;; ++vollBei) {
            SCOPED_TRACE(vollBei);
            Schreibe(datei, alt);
            const TBildergebnis ergebnis = [&] {
                const TEingriff voll(TAufruf::Schreibe, vollBei, TEingriff::Fehler(ENOSPC));
                return fall.uebersichtlich ? SpeichereUebersichtlich(*plan, {}, datei)
                                           : SpeichereBild(klassisch, datei);
            }();
            if (ergebnis.art == TBildergebnis::TArt::Gespeichert)
                break;
            ASSERT_EQ(ergebnis.art, TBildergebnis::TArt::Fehler);
            EXPECT_EQ(ergebnis.grund, QStringLiteral("Der Datenträger ist voll."));
            ASSERT_EQ(Inhalt(datei), alt);
            EXPECT_EQ(Dateien(), QStringList{QString::fromLatin1(fall.name)});
            ++faelle;
        }
        // Large enough to be written in several pieces.
        EXPECT_GT(faelle, 1);
        EXPECT_NE(Inhalt(datei), alt);
        QFile::remove(datei);
    }
}

// A device, a FIFO or a folder takes no picture: refused at once, and left as it was.
TEST_F(Bildexport, OnlyARegularFileTakesAPicture)
{
    const auto plan = Plan(Baue(QStringLiteral("Q(A,B)")).get());
    const QString fifo = Pfad("fifo.svg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString ordnerZiel = Pfad("ordner.png");
    ASSERT_TRUE(QDir().mkdir(ordnerZiel));
    std::vector<std::pair<QString, QString>> ziele{
        {fifo, QStringLiteral("FIFO statt Datei")},
        {ordnerZiel, QStringLiteral("Ordner statt Datei")}};
    // Root may make a device: one that takes anything and then reports a full disk.
    const QString geraet = Pfad("voll.svg");
    if (::mknod(QFile::encodeName(geraet).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        ziele.emplace_back(geraet, QStringLiteral("Gerät statt Datei"));
    for (const auto& [ziel, grund] : ziele) {
        SCOPED_TRACE(ziel.toStdString());
        struct stat vorher
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(ziel).constData(), &vorher), 0);
        const TBildergebnis ergebnis = SpeichereUebersichtlich(*plan, {}, ziel);
        EXPECT_EQ(ergebnis.art, TBildergebnis::TArt::Fehler);
        EXPECT_EQ(ergebnis.grund, grund);
        struct stat nachher
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(ziel).constData(), &nachher), 0);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_ino, vorher.st_ino);
    }
    EXPECT_EQ(Dateien().size(), ziele.size());
}

// Cancelled part way, the old picture stays and nothing is left beside it.
TEST_F(Bildexport, ACancelledPictureLeavesTheOldOne)
{
    const auto plan = Plan(Voll(11).get());
    for (const char* name : {"bild.svg", "bild.png"}) {
        SCOPED_TRACE(name);
        const QString datei = Pfad(name);
        Schreibe(datei, alt);
        const TBildergebnis ergebnis =
            SpeichereUebersichtlich(*plan, {}, datei, [](double) { return false; });
        EXPECT_EQ(ergebnis.art, TBildergebnis::TArt::Abgebrochen);
        EXPECT_EQ(Inhalt(datei), alt);
        EXPECT_EQ(Dateien(), QStringList{QString::fromLatin1(name)});
        QFile::remove(datei);
    }
}

// A picture taller than a PNG image may be is refused with its size, and nothing is written;
// as SVG it is saved.
TEST_F(Bildexport, APictureTooLargeForPngIsRefusedAndSavedAsSvg)
{
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Frage"));
    // Three lines a level: deeper than a million pixels. Built from below.
    for (int e = 1; e < 25'000; ++e) {
        auto oben = std::make_unique<TWissensbaum>(QStringLiteral("Frage"));
        oben->SetzeRechts(std::move(wurzel));
        wurzel = std::move(oben);
    }
    const auto plan = Plan(wurzel.get());
    ASSERT_GT(plan->Hoehe(), PngSeite);
    const TBildergebnis png = SpeichereUebersichtlich(*plan, {}, Pfad("tief.png"));
    EXPECT_EQ(png.art, TBildergebnis::TArt::ZuGrossFuerPng);
    EXPECT_TRUE(png.grund.contains(QStringLiteral("SVG"))) << png.grund.toStdString();
    EXPECT_TRUE(Dateien().isEmpty());
    EXPECT_EQ(SpeichereUebersichtlich(*plan, {}, Pfad("tief.svg")).art,
              TBildergebnis::TArt::Gespeichert);
}

// Memory that runs out while a picture is written, at whatever point, ends in the message and
// leaves the old picture; the program never aborts. Each reserve is tried in a child process.
TEST_F(Bildexport, MemoryThatRunsOutEndsInAMessageAndLeavesTheOldPicture)
{
    if (!SpeicherBegrenzbar)
        GTEST_SKIP() << "the address sanitizer's memory cannot be limited";
    const auto plan = Plan(Voll(10).get());
    int ohneSpeicher = 0, gespeichert = 0;
    for (const char* name : {"bild.svg", "bild.png"}) {
        for (const std::size_t reserve :
             {std::size_t{0}, std::size_t{1} << 16, std::size_t{1} << 18, std::size_t{1} << 20,
              std::size_t{4} << 20, std::size_t{32} << 20, std::size_t{0} - 1}) {
            SCOPED_TRACE(std::string(name) + " with " + std::to_string(reserve >> 10) + " KiB");
            const QString datei = Pfad(name);
            Schreibe(datei, alt);
            const int ergebnis = ImKind([&] {
                if (reserve != std::size_t{0} - 1)
                    LassNurSpeicher(reserve);
                const TBildergebnis bild = SpeichereUebersichtlich(*plan, {}, datei);
                if (bild.art == TBildergebnis::TArt::Gespeichert)
                    return 0;
                return bild.grund == QStringLiteral("Der Arbeitsspeicher reicht dafür nicht aus.")
                           ? 1
                           : 2;
            });
            ASSERT_TRUE(ergebnis == 0 || ergebnis == 1) << ergebnis;
            if (ergebnis == 1) {
                ++ohneSpeicher;
                EXPECT_EQ(Inhalt(datei), alt);
                EXPECT_EQ(Dateien(), QStringList{QString::fromLatin1(name)});
            } else {
                ++gespeichert;
            }
            QDir(ordner.path()).removeRecursively();
            QDir().mkpath(ordner.path());
        }
    }
    // Both ends were reached: memory that ran out, and enough of it.
    EXPECT_GT(ohneSpeicher, 2);
    EXPECT_GT(gespeichert, 1);
}
