#include "Gliederung.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "Gliederungssuche.h"
#include "Hauptfenster.h"
#include "Modellpruefung.h"
#include "U_ausg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// The outline of "Wissenstruktur" right after start, changed with the keys.
class Gliederungsfenster : public Hauptfenster
{
protected:
    void SetUp() override
    {
        Hauptfenster::SetUp();
        Vorher();
        QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
        ausgabe.Gliederung();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ausgabe));
        // Qt's model tester follows every edit.
        FPruefung = std::make_unique<TModellpruefung>();
        FTester = std::make_unique<QAbstractItemModelTester>(
            &Modell(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    void TearDown() override
    {
        FTester.reset();
        EXPECT_EQ(TModellpruefung::Befunde(), QStringList{});
        FPruefung.reset();
        Hauptfenster::TearDown();
    }
    TGliederung& Modell() { return ausgabe.Gliederungsbefehle().Modell(); }
    QTreeView& Ansicht() { return ausgabe.Gliederungsansicht(); }
    // Makes the row of the first node with this text the current one.
    void Waehle(const QString& text)
    {
        const QModelIndex index = ausgabe.Gliederungsbefehle().Suche().Finde(text, {}, false);
        ASSERT_TRUE(index.isValid()) << text.toStdString();
        Ansicht().setCurrentIndex(index);
    }
    QString Aktuell() { return Ansicht().currentIndex().data().toString(); }
    // The user turns to the picture window, as from a game in the main window.
    void ZurGliederung()
    {
        ausgabe.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ausgabe));
    }
    void Taste(QKeySequence taste) { QTest::keySequence(&Ansicht(), taste); }
    // Renames the current row by F2, typing text over it and pressing Enter; a text that is
    // taken closes the field.
    void Benenne(const QString& text, bool genommen = true)
    {
        Taste(Qt::Key_F2);
        auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(feld, nullptr) << "no field to edit in";
        feld->selectAll();
        // A tab or line break can only be pasted.
        if (text.contains(u'\t'))
            feld->insert(text);
        else
            Tippe(*feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
        // The field hands its text over once the key has been handled.
        if (genommen) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != feld; }));
        }
    }
    // Closes every message box that opens from now on, as a user would, and notes the text
    // of the last.
    void SchliesseBoxSpaeter(QString& text)
    {
        auto* nutzer = new QTimer(&ausgabe);
        nutzer->setInterval(1);
        QObject::connect(nutzer, &QTimer::timeout, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        nutzer->start();
        FNutzer.reset(nutzer);
    }
    QAction* Befehl(const QString& anfang)
    {
        for (QAction* befehl : ausgabe.Gliederungsbefehle().Befehle())
            if (befehl->text().startsWith(anfang))
                return befehl;
        throw std::logic_error(anfang.toStdString());
    }

    // What happens before the outline opens.
    virtual void Vorher() {}

    TF_Ausgabe& ausgabe = programm.F_Ausgabe;
    std::unique_ptr<TModellpruefung> FPruefung;
    std::unique_ptr<QTimer> FNutzer;
    std::unique_ptr<QAbstractItemModelTester> FTester;
};

// The outline after a game taught the dog.
class Gliederung : public Gliederungsfenster
{
protected:
    void Vorher() override { LerneHund(); }
};

} // namespace

// The outline can be changed from the first moment: right after start, after Öffnen and after
// Neu, before any game.
TEST_F(Gliederungsfenster, ChangesFromTheFirstMomentBeforeAnyGame)
{
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("tiere.dat"));
    Baue(QStringLiteral("Miaut es(Katze,Maus)"))->Speichern(datei);
    struct Fall
    {
        const char* wann;
        std::function<void()> vorher;
        const char* zeile;
        const char* danach;
    };
    const Fall faelle[] = {
        {"right after start", [] {}, "Amsel", "Drossel"},
        {"after Öffnen",
         [&] {
             TRegie regie(fenster);
             regie.WaehleDatei(datei).Waehle("M_Oeffnen");
         },
         "Katze", "Miaut es(Drossel,Maus)"},
        {"after Neu", [&] { K<QAction>("M_Neu").trigger(); }, "Amsel", "Drossel"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wann);
        fall.vorher();
        ZurGliederung();
        const QString vorher = Baumtext(&wissen.Baum());
        Waehle(QString::fromUtf8(fall.zeile));
        Benenne(QStringLiteral("Drossel"));
        EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.danach));
        Taste(QKeySequence::Undo);
        EXPECT_EQ(Baumtext(&wissen.Baum()), vorher);
    }
}

// Each edit by its keys, undone and done again by theirs: the knowledge of the main window
// changes at once, and the edited row stays selected.
TEST_F(Gliederung, EachEditByItsKeysUndoneAndRedone)
{
    struct Fall
    {
        const char* was;
        const char* zeile; // the row to start on
        std::function<void()> tue;
        const char* baum;
        const char* danach;  // the row selected after the edit
        const char* zurueck; // the row selected after the undo
    };
    const Fall faelle[] = {
        {"F2 renames an animal", "Hund", [&] { Benenne(QStringLiteral("Dogge")); },
         "Bellt es(Dogge,Amsel)", "ja: Dogge", "ja: Hund"},
        {"F2 renames a question, its ? dropped", "Bellt es",
         [&] { Benenne(QStringLiteral("Knurrt es?")); }, "Knurrt es(Hund,Amsel)", "Knurrt es?",
         "Bellt es?"},
        {"Entf deletes an animal", "Hund", [&] { Taste(Qt::Key_Delete); }, "Amsel", "Amsel",
         "ja: Hund"},
        {"Strg+T swaps", "Bellt es", [&] { Taste(QKeySequence(Qt::CTRL | Qt::Key_T)); },
         "Bellt es(Amsel,Hund)", "Bellt es?", "Bellt es?"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Waehle(QString::fromUtf8(fall.zeile));
        fall.tue();
        EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.baum));
        EXPECT_EQ(Aktuell(), QString::fromUtf8(fall.danach));
        EXPECT_TRUE(Befehl(QStringLiteral("Rückgängig"))
                        ->text()
                        .startsWith(QStringLiteral("Rückgängig: ")));
        Taste(QKeySequence::Undo);
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
        EXPECT_EQ(Aktuell(), QString::fromUtf8(fall.zurueck));
        Taste(QKeySequence(Qt::CTRL | Qt::Key_Y));
        EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.baum));
        Taste(QKeySequence::Undo);
        Taste(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.baum));
        Taste(QKeySequence::Undo);
        ASSERT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    }
    // The menu names the edit.
    EXPECT_EQ(Befehl(QStringLiteral("Wiederholen"))->text(),
              QStringLiteral("Wiederholen: Ja und Nein bei „Bellt es?“ tauschen"));
}

// A text that cannot be taken is refused with the message of learning; the field stays open
// with it, and the knowledge stays as it was.
TEST_F(Gliederung, ARefusedTextKeepsTheFieldOpen)
{
    for (const auto& [text, grund] :
         {std::pair{QStringLiteral("Hund 🐕"), QStringLiteral("🐕")},
          std::pair{QStringLiteral("   "), QStringLiteral("Namen")},
          std::pair{QStringLiteral("Hu\tnd"), QStringLiteral("Tabulator")},
          std::pair{QStringLiteral("amsel"), QStringLiteral("andere Antwort")}}) {
        SCOPED_TRACE(grund.toStdString());
        ZurGliederung();
        Waehle(QStringLiteral("Hund"));
        QString meldung;
        SchliesseBoxSpaeter(meldung);
        Benenne(text, false);
        EXPECT_TRUE(meldung.contains(grund)) << meldung.toStdString();
        auto* feld = Ansicht().viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(feld && feld->isVisible()) << "the field was closed";
        EXPECT_EQ(feld->text(), text);
        QTest::keyClick(feld, Qt::Key_Escape);
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    }
}

TEST_F(Gliederung, TheLastAnimalAndQuestionsAreNotDeleted)
{
    Waehle(QStringLiteral("Bellt es"));
    EXPECT_FALSE(Befehl(QStringLiteral("Löschen"))->isEnabled());
    Taste(Qt::Key_Delete);
    Waehle(QStringLiteral("Hund"));
    Taste(Qt::Key_Delete);
    ASSERT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
    // The last animal: not offered, and refused with a reason where it is asked for.
    Waehle(QStringLiteral("Amsel"));
    EXPECT_FALSE(Befehl(QStringLiteral("Löschen"))->isEnabled());
    Taste(Qt::Key_Delete);
    EXPECT_EQ(wissen.Loesche(*wissen.Wurzel()),
              QStringLiteral("Das letzte Tier kann nicht gelöscht werden."));
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
}

// While a game runs, the outline is read only; the history stays, and the next game asks and
// guesses what the outline shows.
TEST_F(Gliederung, NothingIsEditedDuringAGameAndTheNextGameFollowsTheEdits)
{
    Waehle(QStringLiteral("Hund"));
    Benenne(QStringLiteral("Dogge"));
    TRegie regie(fenster);
    regie
        .Tue([&] {
            ZurGliederung();
            for (const char* befehl : {"Umbenennen", "Löschen", "Rückgängig"})
                EXPECT_FALSE(Befehl(QString::fromUtf8(befehl))->isEnabled()) << befehl;
            EXPECT_FALSE(Modell().flags(Ansicht().currentIndex()) & Qt::ItemIsEditable);
            Taste(QKeySequence::Undo);
            Taste(Qt::Key_Delete);
            EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Dogge,Amsel)"));
        })
        .Antworte(Ja)
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    EXPECT_EQ(regie.fragen.last(), QStringLiteral("Ist das Tier ein(e) Dogge?"));
    EXPECT_TRUE(Befehl(QStringLiteral("Rückgängig"))->isEnabled());
    ZurGliederung();
    Taste(QKeySequence::Undo);
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}

// A learned animal is a step of the same history: undo goes back through it and the edits in
// the order they happened, and the menu names it.
TEST_F(Gliederung, UndoGoesBackThroughLearnedAnimalsAndEditsInTheirOrder)
{
    Waehle(QStringLiteral("Hund"));
    Benenne(QStringLiteral("Dogge"));
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Antworte(Nein)
        .Lerne(QStringLiteral("Pudel"), QStringLiteral("Hat es Locken"))
        .Spiele();
    ASSERT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Amsel)"));
    // The outline shows what was learned.
    EXPECT_EQ(Aktuell(), QStringLiteral("ja: Pudel"));
    EXPECT_EQ(Befehl(QStringLiteral("Rückgängig"))->text(),
              QStringLiteral("Rückgängig: „Pudel“ lernen"));
    ZurGliederung();
    Taste(QKeySequence::Undo);
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Dogge,Amsel)"));
    EXPECT_EQ(Aktuell(), QStringLiteral("ja: Dogge"));
    Taste(QKeySequence::Undo);
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    Taste(QKeySequence(Qt::CTRL | Qt::Key_Y));
    Taste(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Bellt es(Hat es Locken(Pudel,Dogge),Amsel)"));
}

TEST_F(Gliederung, NeuAndOeffnenStartANewHistory)
{
    Waehle(QStringLiteral("Hund"));
    Taste(Qt::Key_Delete);
    ASSERT_TRUE(wissen.Verlauf().canUndo());
    K<QAction>("M_Neu").trigger();
    EXPECT_FALSE(wissen.Verlauf().canUndo());
    EXPECT_EQ(Modell().index(0, 0).data().toString(), QStringLiteral("Amsel"));
}

// Typing in the outline and Strg+F find anything, also inside collapsed questions.
TEST_F(Gliederung, FindsInsideCollapsedQuestions)
{
    Ansicht().collapseAll();
    Ansicht().setCurrentIndex(Modell().index(0, 0));
    QTest::keyClicks(&Ansicht(), QStringLiteral("am"));
    EXPECT_EQ(Aktuell(), QStringLiteral("nein: Amsel"));

    Ansicht().collapseAll();
    Taste(QKeySequence::Find);
    auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->accessibleName(), QStringLiteral("Suchen"));
    QTest::keyClicks(feld, QStringLiteral("und"));
    EXPECT_EQ(Aktuell(), QStringLiteral("ja: Hund"));
    EXPECT_TRUE(Ansicht().isExpanded(Modell().index(0, 0)));
    QTest::keyClick(feld, Qt::Key_Escape);
    EXPECT_FALSE(feld->isVisible());
}

// The outline opens no more levels than it can lay out: a node deeper down is found and
// reported, and nothing breaks; "*" opens a bounded number of levels. What it says, it says
// below the outline, where a screen reader hears it, and no box stops the typing: every key
// reaches the field or the outline, as does a search that finds nothing.
TEST_F(Gliederung, ANodeTooDeepToOpenIsReportedNotShown)
{
    // Built from below: each question with an animal on "ja" and the next on "nein".
    auto baum = Baue(QStringLiteral("Frage(Ganz unten,Daneben)"));
    for (int e = TGliederungsansicht::MaxTiefe + 500; e-- > 0;) {
        auto oben = Baue(e == 0 ? QStringLiteral("Amsel") : QStringLiteral("Frage"));
        oben->SetzeLinks(Baue(QStringLiteral("Tier %1").arg(e)));
        oben->SetzeRechts(std::move(baum));
        baum = std::move(oben);
    }
    wissen.Uebernimm(std::move(baum));
    ZurGliederung();
    QString box;
    SchliesseBoxSpaeter(box);
    auto* hinweis = ausgabe.findChild<QLabel*>(QStringLiteral("Hinweis"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_FALSE(hinweis->isVisible());
    struct Fall
    {
        const char* wozu;
        bool imFeld; // typed into the search field, else into the outline itself
        QString text;
        QString gesagt;
    };
    const Fall faelle[] = {
        {"too deep, in the field", true, QStringLiteral("ganz unten"),
         QStringLiteral("Ebenen tief")},
        {"nothing found, in the field", true, QStringLiteral("elefant"),
         QStringLiteral("„elefant“ kommt in der Gliederung nicht vor.")},
        {"too deep, typed in the outline", false, QStringLiteral("ganz"),
         QStringLiteral("Ebenen tief")},
        {"nothing found, typed in the outline", false, QStringLiteral("elef"),
         QStringLiteral("„elef“ kommt in der Gliederung nicht vor.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        Ansicht().setCurrentIndex(Modell().index(0, 0));
        hinweis->hide();
        if (fall.imFeld) {
            Taste(QKeySequence::Find);
            auto* feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(feld, nullptr);
            feld->clear();
            QTest::keyClicks(feld, fall.text);
            EXPECT_EQ(feld->text(), fall.text);
        } else {
            Ansicht().setFocus();
            QTest::keyClicks(&Ansicht(), fall.text);
        }
        EXPECT_TRUE(hinweis->isVisible());
        EXPECT_TRUE(hinweis->text().contains(fall.gesagt)) << hinweis->text().toStdString();
        EXPECT_EQ(hinweis->accessibleName(), hinweis->text());
        EXPECT_NE(Aktuell(), QStringLiteral("ja: Ganz unten"));
        if (fall.imFeld)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The typing goes on: the next word starts afresh a moment later.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }
    EXPECT_EQ(box, QString()) << "a box opened: " << box.toStdString();

    Ansicht().setCurrentIndex(Modell().index(0, 0));
    QTest::keyClick(&Ansicht(), Qt::Key_Asterisk);
    int offen = 0;
    for (QModelIndex index = Modell().index(0, 0); Ansicht().isExpanded(index);
         index = Modell().index(1, 0, index))
        ++offen;
    EXPECT_GT(offen, 10);
    EXPECT_LE(offen, TGliederungsansicht::MaxTiefe);
}
