#include "Baumbild.h"
#include "Baumout.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Gliederung.h"
#include "Gliederungsbefehle.h"
#include "Hauptfenster.h"
#include "Leinwand.h"
#include "PaintBox.h"
#include "Pruefansicht.h"
#include "Pruefung.h"
#include "Schnappschuss.h"
#include "U_ausg.h"
#include "Verteilungsbild.h"
#include "Zielart.h"

#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A canvas of the paint box's size and colours that draws at once, with fonts of its own.
class TSofortflaeche : public TLeinwand
{
public:
    explicit TSofortflaeche(TPaintBox& flaeche)
        : TLeinwand(flaeche.size(), flaeche.devicePixelRatioF(), FMass, FSatz,
                    flaeche.Schriftfarbe(), flaeche.Grundfarbe()),
          FMass(flaeche.font()), FSatz(Geraeteschrift(flaeche))
    {}

private:
    static QFont Geraeteschrift(const TPaintBox& flaeche)
    {
        QFont schrift = flaeche.font();
        schrift.setPixelSize(
            qRound(QFontInfo(flaeche.font()).pixelSize() * flaeche.devicePixelRatioF()));
        return schrift;
    }
    TSchriftsatz FMass, FSatz;
};

class Wissenstruktur : public Hauptfenster
{
protected:
    void Doppelklick() { QTest::mouseDClick(&K<QLabel>("L_Protokoll"), Qt::LeftButton); }
    QImage Bild() { return ausgabe.PB_Out().Bild(); }
    // The horizontal middle of what differs from the background in a band of rows.
    static int Mitte(const QImage& bild, int oben, int hoehe, int links, int rechts)
    {
        const QRgb grund = bild.pixel(0, bild.height() - 1);
        int erste = -1, letzte = -1;
        for (int x = links; x < rechts; ++x)
            for (int y = oben; y < oben + hoehe; ++y)
                if (bild.pixel(x, y) != grund) {
                    if (erste < 0)
                        erste = x;
                    letzte = x;
                }
        return erste < 0 ? -1 : (erste + letzte) / 2;
    }

    // The command of the context menu with this text.
    QAction* Befehl(const QString& text)
    {
        for (QAction* befehl : ausgabe.Befehle())
            if (befehl->text() == text)
                return befehl;
        throw std::logic_error(text.toStdString());
    }
    // On the root's "ja" side a full tree of so many levels, on its "nein" side a leaf.
    void VollerBaum(int ebenen)
    {
        QString text = QStringLiteral("B");
        for (int i = 1; i < ebenen; ++i)
            text = QStringLiteral("F%1(%2,%2)").arg(i).arg(text);
        Setze(QStringLiteral("Amsel(%1,C)").arg(text));
    }

    TF_Ausgabe& ausgabe = programm.F_Ausgabe;
};

} // namespace

TEST_F(Wissenstruktur, HiddenUntilAskedFor)
{
    EXPECT_FALSE(ausgabe.isVisible());
    EXPECT_EQ(ausgabe.windowTitle(), QStringLiteral("Wissenstruktur"));
}

TEST_F(Wissenstruktur, FirstPictureAfterLearning)
{
    LerneHund();
    Doppelklick();
    ASSERT_TRUE(ausgabe.isVisible());
    EXPECT_EQ(ausgabe.PB_Out().size(), QSize(767, 402));
    EXPECT_EQ(ausgabe.pos(), QPoint(195, 262));
    const QImage bild = Bild();
    const int th = ausgabe.PB_Out().TextHeight(QStringLiteral("Bellt es"));
    EXPECT_NEAR(Mitte(bild, 0, th, 0, 767), 383, 1);
    EXPECT_NEAR(Mitte(bild, 201, th, 0, 383), 192, 1);
    EXPECT_NEAR(Mitte(bild, 201, th, 384, 767), 574, 1);
    // The line from the root's bottom centre to the "ja" leaf passes through their midpoint.
    const QPoint mitte((383 + 192) / 2, (th + 201) / 2);
    bool schwarz = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            schwarz |= bild.pixel(mitte + QPoint(dx, dy)) == qRgb(0, 0, 0);
    EXPECT_TRUE(schwarz);
    // A screen reader is sent to the outline, which reads the tree.
    EXPECT_TRUE(ausgabe.PB_Out().accessibleDescription().contains(
        QStringLiteral("„Als Gliederung zeigen“")));
    ausgabe.Gliederung();
    QAbstractItemModel& gliederung = *ausgabe.Gliederungsansicht().model();
    EXPECT_EQ(gliederung.index(0, 0, gliederung.index(0, 0)).data().toString(),
              QStringLiteral("ja: Hund"));
}

TEST_F(Wissenstruktur, SecondRequestErasesTheOldPicture)
{
    LerneHund();
    Doppelklick();
    K<QAction>("M_Neu").trigger();
    Doppelklick();
    const QImage bild = Bild();
    EXPECT_EQ(Mitte(bild, 201, 20, 0, 767), -1);
    EXPECT_NEAR(Mitte(bild, 0, 16, 0, 767), 383, 1);
}

TEST_F(Wissenstruktur, PictureSurvivesHidingButNotResizing)
{
    LerneHund();
    Doppelklick();
    ausgabe.hide();
    ausgabe.show();
    const QImage wieder = ausgabe.PB_Out().grab().toImage();
    EXPECT_NEAR(Mitte(wieder, 201, 16, 0, 383), 192, 1);

    ausgabe.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(Mitte(ausgabe.PB_Out().grab().toImage(), 0, 300, 0, 600), -1);
    // Asked again, the picture fits the size the user left.
    Doppelklick();
    EXPECT_NEAR(Mitte(Bild(), 150, 16, 0, 300), 150, 1);
}

TEST_F(Wissenstruktur, WorksDuringAGame)
{
    LerneHund();
    TRegie regie(fenster);
    regie
        .Tue([&] {
            Doppelklick();
            EXPECT_TRUE(ausgabe.isVisible());
            EXPECT_NEAR(Mitte(Bild(), 201, 16, 384, 767), 574, 1);
        })
        .Antworte(Ja)
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
}

TEST_F(Wissenstruktur, ClosingTheMainWindowEndsTheProgramWhileThePictureIsOpen)
{
    Doppelklick();
    ASSERT_TRUE(ausgabe.isVisible());
    QTimer::singleShot(0, &fenster, [&] { fenster.close(); });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(10'000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(Wissenstruktur, TheKeyboardAndScreenReadersOpenItToo)
{
    LerneHund();
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(ausgabe.isVisible());
    EXPECT_NEAR(Mitte(Bild(), 201, 16, 384, 767), 574, 1);
    ausgabe.hide();

    // The label offers its double click as an action, and says where to find it.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(&K<QLabel>("L_Protokoll"));
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Protokoll:"));
    EXPECT_TRUE(label->text(QAccessible::Description).contains(QStringLiteral("Strg+B")));
    ASSERT_NE(label->actionInterface(), nullptr);
    label->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(ausgabe.isVisible());

    // A window of its own, as a screen reader should present it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&ausgabe)->role(), QAccessible::Window);
}

TEST_F(Wissenstruktur, TheContextMenuShowsTheSnapshotTidyOrWindowSizedAndTheKnowledgeAsAnOutline)
{
    LerneHund();
    Doppelklick();
    const QImage klassisch = Bild();

    // The outline: the knowledge as it is, each answer below its question.
    Befehl(QStringLiteral("Als Gliederung zeigen"))->trigger();
    EXPECT_FALSE(Befehl(QStringLiteral("Ganz zeigen"))->isEnabled());
    QAbstractItemModel* gliederung = ausgabe.Gliederungsansicht().model();
    ASSERT_NE(gliederung, nullptr);
    ASSERT_EQ(gliederung->rowCount(), 1);
    const QModelIndex wurzel = gliederung->index(0, 0);
    EXPECT_EQ(wurzel.data().toString(), QStringLiteral("Bellt es?"));
    ASSERT_EQ(gliederung->rowCount(wurzel), 2);
    EXPECT_EQ(gliederung->index(0, 0, wurzel).data().toString(), QStringLiteral("ja: Hund"));
    EXPECT_EQ(gliederung->index(1, 0, wurzel).data().toString(), QStringLiteral("nein: Amsel"));
    EXPECT_EQ(gliederung->parent(gliederung->index(1, 0, wurzel)), wurzel);

    // "Ganz zeigen" zooms the tidy picture, and is offered there only.
    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    EXPECT_TRUE(Befehl(QStringLiteral("Ganz zeigen"))->isEnabled());
    EXPECT_TRUE(ausgabe.Baumbild().isVisible());
    EXPECT_FALSE(ausgabe.PB_Out().isVisible());
    // The pictures keep what the double click took, whatever the knowledge becomes meanwhile;
    // the outline follows the knowledge.
    K<QAction>("M_Neu").trigger();
    EXPECT_EQ(ausgabe.Baumbild().Anordnung().x.size(), 3u);
    Befehl(QStringLiteral("Ganz zeigen"))->trigger();
    EXPECT_LE(ausgabe.Baumbild().GanzeGroesse().width() * ausgabe.Baumbild().Zoom(),
              ausgabe.Baumbild().viewport()->width());
    EXPECT_EQ(gliederung->index(0, 0).data().toString(), QStringLiteral("Amsel"));

    Befehl(QStringLiteral("Klassisch zeichnen"))->trigger();
    EXPECT_TRUE(ausgabe.PB_Out().isVisible());
    EXPECT_EQ(Bild(), klassisch);
}

TEST_F(Wissenstruktur, ThePictureSavesAsShownAsPngOrSvg)
{
    LerneHund();
    Doppelklick();
    QTemporaryDir ordner;
    const QString klassisch = ordner.filePath(QStringLiteral("klassisch.png"));
    ASSERT_EQ(ausgabe.SpeichereBild(klassisch), TF_Ausgabe::TGespeichert::Ja);
    EXPECT_EQ(QImage(klassisch).size(), QSize(767, 402));

    ausgabe.Uebersichtlich();
    const QString png = ordner.filePath(QStringLiteral("bild.png"));
    const QString svg = ordner.filePath(QStringLiteral("bild.svg"));
    ASSERT_EQ(ausgabe.SpeichereBild(png), TF_Ausgabe::TGespeichert::Ja);
    ASSERT_EQ(ausgabe.SpeichereBild(svg), TF_Ausgabe::TGespeichert::Ja);
    EXPECT_EQ(QImage(png).size(), ausgabe.Baumbild().GanzeGroesse());
    QFile datei(svg);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(datei.readAll());
    for (const char* text : {"Bellt es", "Hund", "Amsel"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(text))) << text;
}

// A picture goes only into a file: onto a FIFO it would wait for a reader for good, onto a
// device it would be in no file. Each is refused at once, saying what stands there.
TEST_F(Wissenstruktur, APictureIsNotWrittenOntoAFifoADeviceOrAFolder)
{
    LerneHund();
    Doppelklick();
    QTemporaryDir ordner;
    const QString fifo = ordner.filePath(QStringLiteral("bild.svg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString mappe = ordner.filePath(QStringLiteral("mappe.png"));
    ASSERT_TRUE(QDir().mkdir(mappe));
    // A device of the test's own, so that a fault replaces no device of the system's.
    const QString geraet = ordner.filePath(QStringLiteral("null.png"));
    const bool mitGeraet =
        ::mknod(QFile::encodeName(geraet).constData(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    const struct
    {
        QString datei;
        const char* meldung;
    } faelle[] = {
        {fifo, "FIFO statt Datei"}, {geraet, "Gerät statt Datei"}, {mappe, "Ordner statt Datei"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        if (fall.datei == geraet && !mitGeraet)
            continue; // only root makes a device
        QString fehler;
        EXPECT_EQ(ausgabe.SpeichereBild(fall.datei, &fehler), TF_Ausgabe::TGespeichert::Fehler);
        EXPECT_EQ(fehler, QString::fromUtf8(fall.meldung));
    }
    EXPECT_EQ(Zielart(fifo), TZielart::Fifo);
    EXPECT_EQ(Zielart(mappe), TZielart::Ordner);
    if (mitGeraet) {
        EXPECT_EQ(Zielart(geraet), TZielart::Geraet);
    }
}

namespace {

// Whether an image is a smaller one scaled up twice: every 2 x 2 block of one colour.
bool Hochskaliert(const QImage& bild)
{
    for (int y = 0; y + 1 < bild.height(); y += 2)
        for (int x = 0; x + 1 < bild.width(); x += 2) {
            const QRgb p = bild.pixel(x, y);
            if (bild.pixel(x + 1, y) != p || bild.pixel(x, y + 1) != p ||
                bild.pixel(x + 1, y + 1) != p)
                return false;
        }
    return true;
}

} // namespace

// Run with QT_SCALE_FACTOR=2 (ctest does so): on a dense screen both pictures have the
// screen's own resolution, not the window's pixels scaled up.
TEST_F(Wissenstruktur, PicturesAreCrispOnDenseScreens)
{
    if (ausgabe.devicePixelRatioF() < 2)
        GTEST_SKIP() << "needs a device pixel ratio of 2";
    LerneHund();
    Doppelklick();
    const QImage klassisch = Bild();
    EXPECT_EQ(klassisch.size(), ausgabe.PB_Out().size() * 2);
    EXPECT_FALSE(Hochskaliert(klassisch));
    // Where the texts are, as on a screen of normal density.
    EXPECT_NEAR(Mitte(klassisch.scaled(klassisch.size() / 2), 201, 16, 384, 767), 574, 2);

    ausgabe.Uebersichtlich();
    const QImage uebersichtlich = ausgabe.Baumbild().grab().toImage();
    EXPECT_EQ(uebersichtlich.size(), ausgabe.Baumbild().size() * 2);
    EXPECT_FALSE(Hochskaliert(uebersichtlich));
}

TEST_F(Wissenstruktur, SavingALargePictureKeepsTheWindowsLiveAndCanStop)
{
    // A full tree of 13 levels: thousands of nodes to write.
    VollerBaum(13);
    Doppelklick();
    ausgabe.Uebersichtlich();
    QTemporaryDir ordner;
    const QString svg = ordner.filePath(QStringLiteral("gross.svg"));

    // The user cancels while it is written: nothing is left.
    QTimer::singleShot(0, &ausgabe, [&] {
        for (auto* fortschritt : ausgabe.findChildren<QProgressDialog*>())
            fortschritt->cancel();
    });
    EXPECT_EQ(ausgabe.SpeichereBild(svg), TF_Ausgabe::TGespeichert::Abgebrochen);
    EXPECT_FALSE(QFile::exists(svg));

    // A new picture asked for meanwhile stops the saving of the old one.
    QTimer::singleShot(0, &ausgabe, [&] { Doppelklick(); });
    EXPECT_EQ(ausgabe.SpeichereBild(svg), TF_Ausgabe::TGespeichert::Abgebrochen);
    EXPECT_TRUE(ausgabe.PB_Out().isVisible());
}

TEST_F(Wissenstruktur, ARequestShowsAMinimisedWindowAgainWhereAndAsLargeAsItWas)
{
    LerneHund();
    Doppelklick();
    ausgabe.setGeometry(QRect(QPoint(100, 120), QSize(500, 300)));
    ausgabe.showMinimized();
    ASSERT_TRUE(ausgabe.isMinimized());
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_FALSE(ausgabe.isMinimized());
    EXPECT_TRUE(ausgabe.isVisible());
    EXPECT_EQ(ausgabe.geometry(), QRect(QPoint(100, 120), QSize(500, 300)));
    EXPECT_NEAR(Mitte(Bild(), 0, 16, 0, ausgabe.PB_Out().width()), ausgabe.PB_Out().width() / 2, 1);
}

TEST_F(Wissenstruktur, KlassischDrawsAtThePresentSizeAndOnlyWhatIsShownIsSaved)
{
    LerneHund();
    Doppelklick();
    // The window grows while the tidy picture shows: the window-sized surface has lost its picture.
    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    ausgabe.resize(1000, 600);
    QApplication::processEvents();
    Befehl(QStringLiteral("Klassisch zeichnen"))->trigger();
    const int breite = ausgabe.PB_Out().width();
    ASSERT_GT(breite, 767);
    EXPECT_NEAR(Mitte(Bild(), 0, 16, 0, breite), breite / 2, 1);
    QTemporaryDir ordner;
    const QString png = ordner.filePath(QStringLiteral("klassisch.png"));
    ASSERT_EQ(ausgabe.SpeichereBild(png), TF_Ausgabe::TGespeichert::Ja);
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Bild());

    // An outline is no picture: it cannot be saved as one.
    EXPECT_TRUE(Befehl(QStringLiteral("Bild speichern unter..."))->isEnabled());
    Befehl(QStringLiteral("Als Gliederung zeigen"))->trigger();
    EXPECT_FALSE(Befehl(QStringLiteral("Bild speichern unter..."))->isEnabled());
}

TEST_F(Wissenstruktur, TheMenuMarksTheViewShown)
{
    LerneHund();
    Doppelklick();
    const QStringList ansichten{QStringLiteral("Übersichtlich anordnen"),
                                QStringLiteral("Als Gliederung zeigen"),
                                QStringLiteral("Klassisch zeichnen")};
    const auto markiert = [&] {
        QStringList texte;
        for (QAction* a : ausgabe.Befehle())
            if (a->isChecked())
                texte.append(a->text());
        return texte;
    };
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("Klassisch zeichnen")});
    for (const QString& ansicht : ansichten) {
        SCOPED_TRACE(ansicht.toStdString());
        Befehl(ansicht)->trigger();
        EXPECT_EQ(markiert(), QStringList{ansicht});
    }
    // A new request shows the window-sized picture, and says so.
    Doppelklick();
    EXPECT_EQ(markiert(), QStringList{QStringLiteral("Klassisch zeichnen")});
}

TEST_F(Wissenstruktur, TheTidyPictureOpensAtTheRootQuestion)
{
    // A tree far wider than the window, whose root stands right of its middle.
    VollerBaum(10);
    Doppelklick();
    ausgabe.Uebersichtlich();
    const QWidget& sicht = *ausgabe.Baumbild().viewport();
    ASSERT_GT(ausgabe.Baumbild().GanzeGroesse().width(), 2 * sicht.width());
    const QPointF wurzel = ausgabe.Baumbild().Wurzel();
    EXPECT_NEAR(wurzel.x(), sicht.width() / 2, 1);
    EXPECT_LT(wurzel.y(), sicht.height() / 4);
}

// An existing file is replaced by a complete picture only: cancelled, stopped by a newer
// picture or failed, it stays as it was, as PNG and as SVG.
TEST_F(Wissenstruktur, AnUnfinishedPictureLeavesTheExistingFileAsItWas)
{
    // Over a thousand nodes, so that the saving asks whether to go on; not too wide for a PNG.
    VollerBaum(10);
    Doppelklick();
    ausgabe.Uebersichtlich();
    QTemporaryDir ordner;
    for (const char* name : {"bild.svg", "bild.png"}) {
        SCOPED_TRACE(name);
        const QString datei = ordner.filePath(QString::fromLatin1(name));
        Schreibe(datei, "alt");
        QTimer::singleShot(0, &ausgabe, [&] {
            for (auto* fortschritt : ausgabe.findChildren<QProgressDialog*>())
                fortschritt->cancel();
        });
        EXPECT_EQ(ausgabe.SpeichereBild(datei), TF_Ausgabe::TGespeichert::Abgebrochen);
        EXPECT_EQ(Inhalt(datei), "alt");

        // The disk is full: a file size limit stands in for it.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit vorher{};
        ::getrlimit(RLIMIT_FSIZE, &vorher);
        const rlimit grenze{1000, vorher.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        QString fehler;
        const auto gespeichert = ausgabe.SpeichereBild(datei, &fehler);
        ::setrlimit(RLIMIT_FSIZE, &vorher);
        EXPECT_EQ(gespeichert, TF_Ausgabe::TGespeichert::Fehler);
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_EQ(Inhalt(datei), "alt");
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QFile::remove(datei);
    }
}

// Texts with control characters, as a file from elsewhere may hold them, show as symbols, and
// the SVG picture stays valid XML.
TEST_F(Wissenstruktur, ControlCharactersShowAsSymbolsAndTheSvgStaysValid)
{
    Setze(QStringLiteral("Amsel(Hu\u0001nd,Ka\tze)"));
    Doppelklick();
    ausgabe.Uebersichtlich();
    QTemporaryDir ordner;
    const QString svg = ordner.filePath(QStringLiteral("bild.svg"));
    ASSERT_EQ(ausgabe.SpeichereBild(svg), TF_Ausgabe::TGespeichert::Ja);
    QFile datei(svg);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QXmlStreamReader leser(&datei);
    QString texte;
    while (!leser.atEnd())
        if (leser.readNext() == QXmlStreamReader::Characters)
            texte += leser.text();
    EXPECT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Hu\u2401nd")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Ka\u2409ze")));
}

namespace {

class GrosseWissenstruktur : public Wissenstruktur
{
protected:
    // More nodes than are drawn at once: 131,073.
    void SetUp() override
    {
        Wissenstruktur::SetUp();
        VollerBaum(17);
        ASSERT_GT(TSchnappschuss::Von(&wissen.Baum()).knoten.size(), TF_Ausgabe::SofortGrenze);
    }
    QWidget& Fuss() { return *ausgabe.findChild<QWidget*>(QStringLiteral("Fortschritt")); }
    QPushButton& Abbrechen()
    {
        for (auto* knopf : Fuss().findChildren<QPushButton*>())
            if (knopf->text() == QStringLiteral("Abbrechen"))
                return *knopf;
        throw std::logic_error("Abbrechen");
    }
    bool WarteAufDieArbeit()
    {
        return QTest::qWaitFor([&] { return !ausgabe.Arbeitet(); }, 240'000);
    }
};

} // namespace

// A tree too large to draw at once is taken, drawn and laid out while the windows stay live,
// with its progress and "Abbrechen" at the window's foot; the picture is the one drawing the
// tree at once gives, to the pixel, and the tidy one follows.
TEST_F(GrosseWissenstruktur, IsDrawnAndLaidOutWhileTheWindowsStayLive)
{
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(ausgabe.isVisible());
    EXPECT_TRUE(ausgabe.Arbeitet());
    EXPECT_TRUE(Fuss().isVisible());
    EXPECT_TRUE(Abbrechen().isEnabled());
    EXPECT_NE(Abbrechen().focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(Befehl(QStringLiteral("Bild speichern unter..."))->isEnabled());
    ASSERT_TRUE(WarteAufDieArbeit());
    EXPECT_FALSE(Fuss().isVisible());
    EXPECT_TRUE(Befehl(QStringLiteral("Bild speichern unter..."))->isEnabled());

    TPaintBox& flaeche = ausgabe.PB_Out();
    TSofortflaeche sofort(flaeche);
    BaumZeichnen(&wissen.Baum(), sofort);
    EXPECT_EQ(Bild(), sofort.Bild());

    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    EXPECT_TRUE(ausgabe.Arbeitet());
    EXPECT_TRUE(Fuss().isVisible());
    ASSERT_TRUE(WarteAufDieArbeit());
    ASSERT_NE(ausgabe.Baumbild().Plan(), nullptr);
    EXPECT_EQ(ausgabe.Baumbild().Anordnung().x.size(), 131'073u);
    EXPECT_NEAR(ausgabe.Baumbild().Wurzel().x(), ausgabe.Baumbild().viewport()->width() / 2, 1);
}

// Taking a large tree's snapshot stops only when that tree changes: a failed Öffnen and a tree
// made and freed elsewhere leave it going on to its picture; a change of the knowledge, or new
// knowledge, ends it, and the window says so.
TEST_F(GrosseWissenstruktur, OnlyAChangeOfItsTreeStopsTheSnapshot)
{
    // A knowledge file cut short: its first nodes are read, then the load fails.
    const QTemporaryDir ordner;
    const QString kaputt = ordner.filePath(QStringLiteral("kaputt.dat"));
    Baue(QStringLiteral("F(Q(A,B),C)"))->Speichern(kaputt);
    ASSERT_TRUE(QFile::resize(kaputt, 4 * 51));
    struct Fall
    {
        const char* wozu;
        std::function<void()> tue;
        bool stoppt;
    };
    const Fall faelle[] = {
        {"a failed Öffnen", [&] { EXPECT_THROW(wissen.Oeffne(kaputt), EInOutError); }, false},
        {"a tree made and freed", [] { (void)Baue(QStringLiteral("A(B,C)")); }, false},
        {"a change of the knowledge",
         [&] { wissen.Benenne(*wissen.Wurzel()->Rechts(), QStringLiteral("D")); }, true},
        {"new knowledge", [&] { wissen.Neu(); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        VollerBaum(17);
        QStringList boxen;
        QTimer nutzer;
        QObject::connect(&nutzer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxen.append(box->text());
                box->accept();
            }
        });
        nutzer.start(1);
        Doppelklick();
        ASSERT_TRUE(ausgabe.Arbeitet());
        fall.tue();
        ASSERT_TRUE(WarteAufDieArbeit());
        if (fall.stoppt) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxen.isEmpty(); }));
            EXPECT_TRUE(boxen.first().startsWith(QStringLiteral("Das Wissen hat sich geändert")))
                << boxen.first().toStdString();
            continue;
        }
        // A warning would be posted for the event loop's next turn.
        QApplication::processEvents();
        EXPECT_EQ(boxen, QStringList{});
        TSofortflaeche sofort(ausgabe.PB_Out());
        BaumZeichnen(&wissen.Baum(), sofort);
        EXPECT_EQ(Bild(), sofort.Bild());
    }
}

// "Abbrechen", or Escape on it, stops the work: no picture, nothing half drawn.
TEST_F(GrosseWissenstruktur, AbbrechenStopsIt)
{
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(Fuss().isVisible());
    Abbrechen().click();
    EXPECT_FALSE(ausgabe.Arbeitet());
    EXPECT_FALSE(Fuss().isVisible());
    EXPECT_EQ(Mitte(Bild(), 0, ausgabe.PB_Out().height(), 0, ausgabe.PB_Out().width()), -1);

    // Drawn this time; then the tidy picture stopped by Escape.
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(WarteAufDieArbeit());
    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    ASSERT_TRUE(Fuss().isVisible());
    Abbrechen().setFocus();
    QTest::keyClick(&Abbrechen(), Qt::Key_Escape);
    ASSERT_TRUE(WarteAufDieArbeit());
    EXPECT_EQ(ausgabe.Baumbild().Plan(), nullptr);
    EXPECT_FALSE(Fuss().isVisible());
    // Asked again, it is laid out.
    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    ASSERT_TRUE(WarteAufDieArbeit());
    EXPECT_NE(ausgabe.Baumbild().Plan(), nullptr);
}

// A game asks while a large tree is being laid out: its way is marked once the picture is there.
TEST_F(GrosseWissenstruktur, AGameFindsItsWayMarkedOnceTheLayoutIsDone)
{
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(WarteAufDieArbeit());
    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    ASSERT_TRUE(ausgabe.Arbeitet());
    TRegie regie(fenster);
    regie
        .Tue([&] {
            EXPECT_TRUE(ausgabe.Baumbild().Weg().empty());
            ASSERT_TRUE(WarteAufDieArbeit());
            EXPECT_EQ(ausgabe.Baumbild().Weg(), std::vector<int>{0});
        })
        .Antworte(Nein)
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
}

// What a game learned in a large tree is in the tidy picture when the next game begins: taken
// step by step and laid out while the game asks, its way marked once it is there; the window-sized
// picture stays the one asked for.
TEST_F(GrosseWissenstruktur, TheNextGameFindsWhatTheLastOneLearned)
{
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(WarteAufDieArbeit());
    const QImage klassisch = Bild();
    Befehl(QStringLiteral("Übersichtlich anordnen"))->trigger();
    ASSERT_TRUE(WarteAufDieArbeit());
    const std::size_t vorher = ausgabe.Baumbild().Schnappschuss()->knoten.size();
    TRegie(fenster)
        .Antworte(Nein)
        .Antworte(Nein)
        .Lerne(QStringLiteral("Katze"), QStringLiteral("Miaut es"))
        .Spiele();
    TRegie(fenster)
        .Tue([&] {
            ASSERT_TRUE(WarteAufDieArbeit());
            EXPECT_EQ(ausgabe.Baumbild().Schnappschuss()->knoten.size(), vorher + 2);
            EXPECT_EQ(ausgabe.Baumbild().Weg(), std::vector<int>{0});
        })
        .Antworte(Nein)
        .Antworte(Ja)
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    Befehl(QStringLiteral("Klassisch zeichnen"))->trigger();
    ASSERT_TRUE(WarteAufDieArbeit());
    EXPECT_EQ(Bild(), klassisch);
}

// The knowledge replaced while its snapshot is taken step by step: the taking stops and says
// so, and the old tree is never read again.
TEST_F(GrosseWissenstruktur, ANewTreeWhileTheSnapshotIsTakenStopsItWithAMessage)
{
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    ASSERT_TRUE(ausgabe.Arbeitet());
    K<QAction>("M_Neu").trigger();
    QString meldung;
    QTimer nutzer;
    nutzer.setInterval(1);
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            meldung = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    nutzer.start();
    ASSERT_TRUE(WarteAufDieArbeit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !meldung.isEmpty(); }));
    EXPECT_TRUE(meldung.contains(QStringLiteral("geändert"))) << meldung.toStdString();
    EXPECT_FALSE(Fuss().isVisible());
}

// Up to 50,000 nodes the picture is there as soon as it is asked for; one more and it is made
// while the windows stay live.
TEST_F(Wissenstruktur, UpTo50000NodesAreDrawnAtOnce)
{
    for (const std::size_t knoten : {TF_Ausgabe::SofortGrenze, TF_Ausgabe::SofortGrenze + 1}) {
        SCOPED_TRACE(knoten);
        // A chain down the "nein" side below the root, built from below.
        auto kette = std::make_unique<TWissensbaum>(QStringLiteral("Frage"));
        for (std::size_t i = 1; i < knoten; ++i) {
            auto oben = std::make_unique<TWissensbaum>(QStringLiteral("Frage"));
            oben->SetzeRechts(std::move(kette));
            kette = std::move(oben);
        }
        wissen.Uebernimm(std::move(kette));
        QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
        EXPECT_EQ(ausgabe.Arbeitet(), knoten > TF_Ausgabe::SofortGrenze);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ausgabe.Arbeitet(); }, 240'000));
        EXPECT_NE(Mitte(Bild(), 0, 20, 0, ausgabe.PB_Out().width()), -1);
    }
}

// While a game runs, the outline selects the question or guess asked and the tidy picture marks
// the way to it, a step back included; the main window keeps the keyboard. The marks go when
// the game ends.
TEST_F(Wissenstruktur, TheOutlineAndTheTidyPictureFollowTheGame)
{
    Setze(QStringLiteral("Q(R(A,B),C)"));
    Doppelklick();
    ausgabe.Uebersichtlich();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    const auto erwarte = [&](const QString& gefragt, std::vector<int> weg) {
        const QModelIndex jetzt = ausgabe.Gliederungsansicht().currentIndex();
        EXPECT_EQ(jetzt.data(Qt::EditRole).toString(), gefragt);
        EXPECT_TRUE(ausgabe.Gliederungsansicht().selectionModel()->isSelected(jetzt));
        EXPECT_EQ(ausgabe.Baumbild().Weg(), weg);
        EXPECT_TRUE(fenster.isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), &K<QPushButton>("B_Weiter"));
    };
    // The nodes in preorder: Q 0, R 1, A 2, B 3, C 4.
    TRegie regie(fenster);
    regie.Tue([&] { erwarte(QStringLiteral("Q"), {0}); })
        .Antworte(Ja)
        .Tue([&] {
            erwarte(QStringLiteral("R"), {0, 1});
        })
        .Antworte(Nein)
        .Tue([&] {
            erwarte(QStringLiteral("B"), {0, 1, 3});
        })
        .Zurueck()
        .Tue([&] {
            erwarte(QStringLiteral("R"), {0, 1});
        })
        .Antworte(Ja)
        .Tue([&] {
            erwarte(QStringLiteral("A"), {0, 1, 2});
        })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    EXPECT_TRUE(ausgabe.Baumbild().Weg().empty());
}

// The node asked is scrolled into view in a picture far wider than the window.
TEST_F(Wissenstruktur, TheTidyPictureKeepsTheNodeAskedInView)
{
    VollerBaum(10);
    Doppelklick();
    ausgabe.Uebersichtlich();
    const TBaumbild& bild = ausgabe.Baumbild();
    const auto imBlick = [&] {
        const QRectF ort =
            bild.Textort(bild.Weg().back()).translated(TBaumbild::Rand, TBaumbild::Rand);
        return QRectF(bild.viewport()->rect())
            .contains(QRectF(bild.ImBlick(ort.topLeft()), bild.ImBlick(ort.bottomRight())));
    };
    TRegie regie(fenster);
    // "ja" all the way down to the leftmost animal, then "nein" once at the root.
    for (int i = 0; i < 10; ++i)
        regie.Tue([&] { EXPECT_TRUE(imBlick()); }).Antworte(Ja);
    regie.Tue([&] {
        EXPECT_EQ(ausgabe.Baumbild().Weg().size(), 11u);
        EXPECT_TRUE(imBlick());
    });
    for (int i = 0; i < 10; ++i)
        regie.Zurueck();
    regie.Tue([&] {
        EXPECT_EQ(ausgabe.Baumbild().Weg(), std::vector<int>{0});
        EXPECT_TRUE(imBlick());
    });
    regie.Antworte(Nein).Antworte(Ja).SchliesseBox().Spiele();
}

// The tidy picture shows the knowledge as a game finds it: what the game before learned is in
// it when the next one begins.
TEST_F(Wissenstruktur, TheTidyPictureTakesWhatTheGameBeforeLearned)
{
    LerneHund();
    Doppelklick();
    ausgabe.Uebersichtlich();
    TRegie regie(fenster);
    regie.Antworte(Ja).Antworte(Nein).Lerne(QStringLiteral("Katze"), QStringLiteral("Miaut es"));
    regie.Spiele();
    EXPECT_EQ(ausgabe.Baumbild().Schnappschuss()->knoten.size(), 3u);

    TRegie zweites(fenster);
    zweites.Antworte(Ja)
        .Tue([&] {
            ASSERT_EQ(ausgabe.Baumbild().Schnappschuss()->knoten.size(), 5u);
            EXPECT_EQ(ausgabe.Baumbild().Schnappschuss()->Text(1), QStringLiteral("Miaut es"));
            EXPECT_EQ(ausgabe.Baumbild().Weg(), (std::vector<int>{0, 1}));
        })
        .Antworte(Ja)
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();

    // The window-sized picture stays the one asked for, before "Katze" was learned.
    Befehl(QStringLiteral("Klassisch zeichnen"))->trigger();
    TSofortflaeche gefragt(ausgabe.PB_Out());
    BaumZeichnen(Baue(QStringLiteral("Bellt es(Hund,Amsel)")).get(), gefragt);
    EXPECT_EQ(Bild(), gefragt.Bild());
}

namespace {

// A tree with one finding of each kind but a text.
const QString MitBefunden =
    QStringLiteral("Hat es Fell(Hat es Stacheln(Igel,Bellt es(Hund,Hat es Fell(Katze,Maus))),"
                   "Hat es Federn(Amsel,Hat es Stacheln(Igel,Fisch)))");

} // namespace

// "Wissen prüfen" shows the figures, the chart, whose numbers a screen reader reads, and the
// findings; the keyboard goes through them in that order, and Enter on a finding leads to its
// place in the outline without closing the check.
TEST_F(Wissenstruktur, TheCheckShowsFiguresChartAndFindings)
{
    Setze(MitBefunden);
    Doppelklick();
    Befehl(QStringLiteral("Wissen prüfen"))->trigger();
    TPruefansicht* pruefung = ausgabe.Pruefansicht();
    ASSERT_NE(pruefung, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(pruefung));
    EXPECT_EQ(pruefung->windowTitle(), QStringLiteral("Wissen prüfen"));
    const TPruefung erwartet = Pruefe(wissen.Wurzel());
    EXPECT_EQ(pruefung->Kennzahlen().text(), Kennzahlen(erwartet).join(u'\n'));
    EXPECT_TRUE(pruefung->Kennzahlen().text().startsWith(QStringLiteral("Tiere: 7\nFragen: 6\n")));

    QAccessibleInterface* bild = QAccessible::queryAccessibleInterface(&pruefung->Verteilung());
    EXPECT_EQ(bild->role(), QAccessible::Chart);
    EXPECT_EQ(bild->text(QAccessible::Name), QStringLiteral("Tiere nach Zahl der Fragen"));
    EXPECT_EQ(bild->text(QAccessible::Description),
              QStringLiteral("1 Frage: 0 Tiere; 2 Fragen: 2 Tiere; 3 Fragen: 3 Tiere; "
                             "4 Fragen: 2 Tiere"));
    // The bars: none for no animal, the highest for the most.
    EXPECT_TRUE(pruefung->Verteilung().Balken(1).isEmpty());
    EXPECT_GT(pruefung->Verteilung().Balken(3).height(), pruefung->Verteilung().Balken(2).height());

    QTreeWidget& befunde = pruefung->Befunde();
    ASSERT_EQ(befunde.topLevelItemCount(), 2);
    EXPECT_EQ(befunde.topLevelItem(0)->text(0), QStringLiteral("„Igel“ kommt 2-mal vor."));
    EXPECT_EQ(
        befunde.topLevelItem(0)->child(1)->text(0),
        QStringLiteral("Hat es Fell? nein → Hat es Federn? nein → Hat es Stacheln? ja → Igel"));

    // The keyboard: figures, chart, findings, the button, and round again.
    QStringList reihe;
    for (int i = 0; i < 5; ++i) {
        QWidget* fokus = QApplication::focusWidget();
        reihe.append(fokus == &pruefung->Kennzahlen()   ? QStringLiteral("Kennzahlen")
                     : fokus == &pruefung->Verteilung() ? QStringLiteral("Verteilung")
                     : fokus == &befunde                ? QStringLiteral("Befunde")
                     : fokus                            ? fokus->metaObject()->className()
                                                        : QStringLiteral("nichts"));
        QTest::keyClick(fokus ? fokus : pruefung, Qt::Key_Tab);
    }
    EXPECT_EQ(reihe,
              (QStringList{"Kennzahlen", "Verteilung", "Befunde", "QPushButton", "Kennzahlen"}));

    // Enter on the second place of the animal: the outline shows it, the check stays.
    befunde.setFocus();
    befunde.setCurrentItem(befunde.topLevelItem(0)->child(1));
    QTest::keyClick(&befunde, Qt::Key_Return);
    EXPECT_TRUE(pruefung->isVisible());
    EXPECT_TRUE(ausgabe.Gliederungsansicht().isVisible());
    const TWissensbaum* zweiterIgel = wissen.Wurzel()->Rechts()->Rechts()->Links();
    EXPECT_EQ(
        ausgabe.Gliederungsbefehle().Modell().Knoten(ausgabe.Gliederungsansicht().currentIndex()),
        zweiterIgel);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ausgabe));
    EXPECT_EQ(QApplication::focusWidget(), &ausgabe.Gliederungsansicht())
        << QApplication::focusWidget()->metaObject()->className() << " in "
        << QApplication::focusWidget()->window()->metaObject()->className();
}

// A teacher mends a finding in the outline: the check, still open, finds it no more. A new
// knowledge is checked anew.
TEST_F(Wissenstruktur, TheCheckFollowsTheKnowledge)
{
    Setze(MitBefunden);
    Doppelklick();
    Befehl(QStringLiteral("Wissen prüfen"))->trigger();
    TPruefansicht& pruefung = *ausgabe.Pruefansicht();
    ASSERT_EQ(pruefung.Befunde().topLevelItemCount(), 2);
    TWissensbaum& zweiterIgel = *wissen.Wurzel()->Rechts()->Rechts()->Links();
    ASSERT_EQ(wissen.Benenne(zweiterIgel, QStringLiteral("Stachelschwein")), QString());
    ASSERT_EQ(pruefung.Befunde().topLevelItemCount(), 1);
    EXPECT_TRUE(pruefung.Befunde().topLevelItem(0)->text(0).startsWith(
        QStringLiteral("„Hat es Fell?“ wird auf einem Weg zweimal gefragt")));
    wissen.Rueckgaengig();
    EXPECT_EQ(pruefung.Befunde().topLevelItemCount(), 2);

    K<QAction>("M_Neu").trigger();
    EXPECT_EQ(pruefung.Befunde().topLevelItemCount(), 0);
    EXPECT_TRUE(pruefung.Kennzahlen().text().startsWith(QStringLiteral("Tiere: 1\n")));
}
