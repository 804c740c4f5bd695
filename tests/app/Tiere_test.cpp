/*
 * Plays whole games in the real window and checks what the user sees before, during and after
 * them. A test queues the answers in a TRegie, and Spiele returns when the game is over; checks
 * that need a running game sit in Tue steps between the answers. The results are the tree as text,
 * written question(ja side,nein side), the protocol lines and the recorded box texts. Tests that
 * need another start than the single node "Amsel" change the tree directly or play a game first.
 */
#include "Hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST_F(Hauptfenster, StartsIdle)
{
    EXPECT_EQ(fenster.windowTitle(),
              QStringLiteral("Expertensystem Faunadrom, Version 2.0  (OOP)"));
    EXPECT_EQ(K<QLabel>("L_Start").text(),
              QStringLiteral("Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."));
    EXPECT_EQ(K<QListWidget>("Li_Protokoll").count(), 0);
    EXPECT_FALSE(K<QListWidget>("Li_Protokoll").isEnabled());
    ErwarteLeerlauf();
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Amsel"));
}

TEST_F(Hauptfenster, MenuCaptionsCarryTheirAccessKeys)
{
    QStringList texte;
    // A separator is an action as well; it is written as "-" so that its place is checked too.
    for (const QAction* eintrag : K<QMenu>("M_Datei").actions())
        texte.append(eintrag->isSeparator() ? QStringLiteral("-") : eintrag->text());
    EXPECT_EQ(texte, (QStringList{"&Neu", "Ö&ffnen...", "&Speichern unter...", "-", "&Beenden"}));
    EXPECT_EQ(K<QAction>("M_Info").text(), QStringLiteral("&Info"));
    EXPECT_EQ(K<QMenu>("M_Fragezeichen").title(), QStringLiteral("?"));
}

TEST_F(Hauptfenster, RightGuessOnAmsel)
{
    TRegie regie(fenster);
    regie
        .Tue([&] {
            EXPECT_TRUE(K<QFrame>("Panel_Raten").isVisible());
            EXPECT_FALSE(K<QFrame>("Panel_Start").isVisible());
            EXPECT_FALSE(K<QAction>("M_Raten").isEnabled());
            EXPECT_FALSE(K<QMenu>("M_Datei").menuAction()->isEnabled());
            EXPECT_TRUE(K<QPushButton>("B_Weiter").hasFocus());
        })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    // fragen has an entry for each step played, three here, so the first is the question that
    // stood there at the start.
    EXPECT_EQ(regie.fragen.first(), QStringLiteral("Ist das Tier ein(e) Amsel?"));
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("Ich bin gut...")});
    // A right guess writes no protocol line; a wrong one does, with "|nein".
    EXPECT_TRUE(Protokoll().isEmpty());
    ErwarteLeerlauf();
}

TEST_F(Hauptfenster, WrongGuessLearnsAndTheNextGameAsksTheNewQuestion)
{
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Tue([&] {
            EXPECT_TRUE(K<QFrame>("Panel_Lernen").isVisible());
            EXPECT_FALSE(K<QFrame>("Panel_Raten").isVisible());
            EXPECT_TRUE(K<QLineEdit>("E_Tier").hasFocus());
            EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});
        })
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es"))
        .Spiele();
    ErwarteLeerlauf();
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));

    TRegie zweites(fenster);
    // Ja to "Bellt es?" leads to Hund, and nein there opens the learning panel. The leaf Hund
    // gives way to the question "Miaut es", with the new Katze on its ja side and Hund on its nein
    // side.
    zweites.Antworte(Ja).Antworte(Nein).Lerne(QStringLiteral("Katze"), QStringLiteral("Miaut es"));
    zweites.Spiele();
    EXPECT_EQ(zweites.fragen.first(), QStringLiteral("Bellt es?"));
    EXPECT_EQ(Protokoll(), (QStringList{QStringLiteral("Bellt es? |ja"),
                                        QStringLiteral("Ist das Tier ein(e) Hund? |nein")}));
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Miaut es(Katze,Hund),Amsel)"));
}

TEST_F(Hauptfenster, NoSelectionCountsAsNeinAndAnswersCarryOver)
{
    TRegie regie(fenster);
    regie.Weiter().Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es")).Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});

    // "nein" was the last answer: it stands for the first question of the next game...
    TRegie zweites(fenster);
    // The carried "nein" leads to Amsel, where ja is a right guess and so adds no line to the
    // protocol.
    zweites.Weiter().Antworte(Ja).SchliesseBox().Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Bellt es? |nein")});
    EXPECT_EQ(zweites.boxen, QStringList{QStringLiteral("Ich bin gut...")});

    // ...and "ja" from the end of that game for the first question of the one after.
    TRegie drittes(fenster);
    drittes.Weiter().Antworte(Nein).Lerne(QStringLiteral("Wolf"), QStringLiteral("Heult es"));
    drittes.Spiele();
    EXPECT_EQ(Protokoll(), (QStringList{QStringLiteral("Bellt es? |ja"),
                                        QStringLiteral("Ist das Tier ein(e) Hund? |nein")}));
}

TEST_F(Hauptfenster, LongInputIsStoredAsItsFirstFiftyCharacters)
{
    // 68 characters cut to 60, ten more than are kept. The first 50 hold three ö, so a limit
    // counted in UTF-8 bytes would keep a shorter text and fail here.
    const QString tier = QStringLiteral("Riesenschildkröte").repeated(4).left(60);
    const QString frage = QStringLiteral("Lebt es ").repeated(8).left(60);
    TRegie regie(fenster);
    regie.Antworte(Nein).Lerne(tier, frage).Spiele();
    EXPECT_EQ(fenster.Baum().GibInhalt(), frage.left(50));
    EXPECT_EQ(fenster.Baum().GibLinks()->GibInhalt(), tier.left(50));
}

TEST_F(Hauptfenster, RefusedInputKeepsThePanelAndTheTree)
{
    // Each refusal leaves the game waiting in the panel, so the script closes the box and types
    // both fields again. The first try lacks the animal, the second has a character that is
    // refused, the third is taken.
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Lerne(QString(), QStringLiteral("Bellt es"))
        .SchliesseBox()
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es 🐕"))
        .SchliesseBox()
        .Tue([&] {
            EXPECT_TRUE(K<QFrame>("Panel_Lernen").isVisible());
            EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Amsel"));
        })
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es"))
        .Spiele();
    ASSERT_EQ(regie.boxen.size(), 2);
    EXPECT_TRUE(regie.boxen[0].contains(QStringLiteral("Namen des neuen Tieres")));
    EXPECT_TRUE(regie.boxen[1].contains(QStringLiteral("🐕")));
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}

TEST_F(Hauptfenster, MissingSubtreeAsksOnlyForTheAnimal)
{
    // With a child the root counts as a question and is asked as "Amsel?". Its ja side is empty,
    // so the new animal fills the gap and no question is needed to tell two animals apart.
    fenster.Baum().SetzeLinks(nullptr);
    fenster.Baum().SetzeRechts(Baue(QStringLiteral("Hund")));
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Tue([&] { EXPECT_FALSE(K<QLineEdit>("E_Frage").isEnabled()); })
        .Lerne(QStringLiteral("Spatz"), QString())
        .Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Amsel? |ja")});
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Amsel(Spatz,Hund)"));
}

TEST_F(Hauptfenster, EnterClicksWeiterAndEscapeDoesNot)
{
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Tue([&] {
            K<QLineEdit>("E_Tier").setText(QStringLiteral("Hund"));
            QTest::keyClicks(&K<QLineEdit>("E_Frage"), QStringLiteral("Bellt es"));
            // Had one of these three keys clicked "Weiter", the game would have ended with both
            // fields filled, and Waehle would report the next step as not played.
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Escape);
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Return, Qt::ControlModifier);
        })
        .Tue([&] {
            // None of these clicked "Weiter": the window still learns.
            EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Amsel"));
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Enter, Qt::KeypadModifier);
        })
        .Spiele();
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}

TEST_F(Hauptfenster, EnterInTheIdleStateDoesNothing)
{
    bool geklickt = false;
    QObject::connect(&K<QPushButton>("B_Weiter"), &QPushButton::clicked, [&] { geklickt = true; });
    QTest::keyClick(&fenster, Qt::Key_Return);
    QTest::keyClick(&fenster, Qt::Key_Escape);
    EXPECT_FALSE(geklickt);
    ErwarteLeerlauf();
}

TEST_F(Hauptfenster, NeuStartsAgainWithAmselAndKeepsTheProtocolUntilTheNextGame)
{
    LerneHund();
    K<QAction>("M_Neu").trigger();
    EXPECT_EQ(Baumtext(&fenster.Baum()), QStringLiteral("Amsel"));
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});

    TRegie regie(fenster);
    // A right guess writes no line, so an empty protocol shows that the new game cleared the old
    // one.
    regie.Antworte(Ja).SchliesseBox().Spiele();
    EXPECT_EQ(regie.fragen.first(), QStringLiteral("Ist das Tier ein(e) Amsel?"));
    EXPECT_TRUE(Protokoll().isEmpty());
}

TEST_F(Hauptfenster, ErrorInAGameIsShownAndTheWindowGoesBackToIdle)
{
    // A node of a foreign class cannot be taken as knowledge.
    struct TFremd : TBinBaum
    {
        QString GibInhalt() const override { return QStringLiteral("fremd"); }
    };
    // The root becomes a question whose ja side is the foreign node, so the error arises inside
    // the game, after the first answer.
    fenster.Baum().SetzeLinks(std::make_unique<TFremd>());
    fenster.Baum().SetzeRechts(Baue(QStringLiteral("Hund")));
    TRegie regie(fenster);
    regie.Antworte(Ja).SchliesseBox().Spiele();
    ASSERT_EQ(regie.boxen.size(), 1);
    EXPECT_TRUE(regie.boxen.first().endsWith(u'.'));
    ErwarteLeerlauf();
}

TEST_F(Hauptfenster, ClosingDuringAWaitEndsTheGameAndTheMainLoop)
{
    bool spielVorbei = false;
    // Runs once exec() below has started, hence after the tree is set up. Ja to "Amsel?" leads to
    // the guess Hund, and the window closes while that waits; Schritt then ignores further ticks
    // because the window is hidden.
    QTimer::singleShot(0, &fenster, [&] {
        TRegie regie(fenster);
        regie.Antworte(Ja).Tue([&] { fenster.close(); }).Spiele();
        spielVorbei = true;
    });
    // A safety net: a hang fails here instead of blocking the whole run.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    // exec() then returns 99, which the comparison with 0 reports.
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(10'000);

    // A fresh tree with a question, so that the close comes while the game waits.
    fenster.Baum().SetzeLinks(Baue(QStringLiteral("Hund")));
    fenster.Baum().SetzeRechts(Baue(QStringLiteral("Katze")));
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(spielVorbei);
    EXPECT_TRUE(IstProgrammEnde());
    EXPECT_FALSE(fenster.isVisible());
}

TEST_F(Hauptfenster, BeendenClosesTheWindow)
{
    K<QAction>("M_Beenden").trigger();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(IstProgrammEnde());
}

TEST_F(Hauptfenster, InfoNamesTheProgramAndItsVersion)
{
    TRegie regie(fenster);
    // The step is queued first, since the command does not return before its box is closed.
    regie.SchliesseBox().Waehle("M_Info");
    ASSERT_EQ(regie.boxen.size(), 1);
    EXPECT_TRUE(regie.boxen.first().contains(QStringLiteral("Expertensystem Faunadrom")));
    EXPECT_TRUE(regie.boxen.first().contains(QStringLiteral("Version 2.0")));
}

TEST_F(Hauptfenster, ProtocolShowsTheFirstElevenLines)
{
    // Twelve questions down the "ja" side, then the guess.
    QString baum = QStringLiteral("Tier");
    // Built from the inside out: i = 12 gives "Frage 12(Tier,Sonst 12)", and "Frage 1" ends up
    // outermost. The number goes in first because arg() fills the lowest marker, here both %1.
    for (int i = 12; i > 0; --i)
        baum = QStringLiteral("Frage %1(%2,Sonst %1)").arg(i).arg(baum);
    fenster.Baum().SetzeLinks(Baue(baum));
    TRegie regie(fenster);
    regie.Antworte(Ja);
    for (int i = 0; i < 12; ++i)
        regie.Antworte(Ja);
    regie.Antworte(Ja).SchliesseBox().Spiele();

    auto& liste = K<QListWidget>("Li_Protokoll");
    // The root question Amsel and the twelve below it make 13 lines; the right guess at the end
    // adds none.
    ASSERT_EQ(liste.count(), 13);
    const QRect sichtbar = liste.viewport()->rect();
    // Row 10 is the eleventh line and has to be wholly visible, while row 11 must not show even in
    // part.
    EXPECT_TRUE(sichtbar.contains(liste.visualItemRect(liste.item(10))));
    EXPECT_FALSE(sichtbar.intersects(liste.visualItemRect(liste.item(11))));
}
