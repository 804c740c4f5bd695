#include "Hauptfenster.h"

#include <QAccessible>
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
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>

TEST_F(Hauptfenster, StartsIdle)
{
    EXPECT_EQ(fenster.windowTitle(),
              QStringLiteral("Expertensystem Faunadrom, Version 2.0  (OOP)"));
    EXPECT_EQ(K<QLabel>("L_Start").text(),
              QStringLiteral("Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."));
    EXPECT_EQ(K<QListWidget>("Li_Protokoll").count(), 0);
    EXPECT_FALSE(K<QListWidget>("Li_Protokoll").isEnabled());
    ErwarteLeerlauf();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
}

TEST_F(Hauptfenster, MenuCaptionsCarryTheirAccessKeys)
{
    QStringList texte;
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
    EXPECT_EQ(regie.fragen.first(), QStringLiteral("Ist das Tier ein(e) Amsel?"));
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("Ich bin gut...")});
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
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));

    TRegie zweites(fenster);
    zweites.Antworte(Ja).Antworte(Nein).Lerne(QStringLiteral("Katze"), QStringLiteral("Miaut es"));
    zweites.Spiele();
    EXPECT_EQ(zweites.fragen.first(), QStringLiteral("Bellt es?"));
    EXPECT_EQ(Protokoll(), (QStringList{QStringLiteral("Bellt es? |ja"),
                                        QStringLiteral("Ist das Tier ein(e) Hund? |nein")}));
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Miaut es(Katze,Hund),Amsel)"));
}

TEST_F(Hauptfenster, NoSelectionCountsAsNeinAndAnswersCarryOver)
{
    TRegie regie(fenster);
    regie.Weiter().Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es")).Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});

    // "nein" was the last answer: it stands for the first question of the next game...
    TRegie zweites(fenster);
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

TEST_F(Hauptfenster, RefusedInputKeepsThePanelAndTheTree)
{
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Lerne(QString(), QStringLiteral("Bellt es"))
        .SchliesseBox()
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es 🐕"))
        .SchliesseBox()
        .Tue([&] {
            EXPECT_TRUE(K<QFrame>("Panel_Lernen").isVisible());
            EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
        })
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es"))
        .Spiele();
    ASSERT_EQ(regie.boxen.size(), 2);
    EXPECT_TRUE(regie.boxen[0].contains(QStringLiteral("Namen des neuen Tieres")));
    EXPECT_TRUE(regie.boxen[1].contains(QStringLiteral("🐕")));
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}

TEST_F(Hauptfenster, MissingSubtreeAsksOnlyForTheAnimal)
{
    Setze(QStringLiteral("Amsel(,Hund)"));
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Tue([&] { EXPECT_FALSE(K<QLineEdit>("E_Frage").isEnabled()); })
        .Lerne(QStringLiteral("Spatz"), QString())
        .Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Amsel? |ja")});
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel(Spatz,Hund)"));
}

TEST_F(Hauptfenster, EnterClicksWeiterAndEscapeDoesNot)
{
    TRegie regie(fenster);
    regie.Tue([&] { QTest::keyClick(&K<QPushButton>("B_Weiter"), Qt::Key_Escape); })
        .Antworte(Nein)
        .Tue([&] {
            K<QLineEdit>("E_Tier").setText(QStringLiteral("Hund"));
            QTest::keyClicks(&K<QLineEdit>("E_Frage"), QStringLiteral("Bellt es"));
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Return, Qt::ControlModifier);
        })
        .Tue([&] {
            // None of these clicked "Weiter": the window still learns.
            EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
            QTest::keyClick(&K<QLineEdit>("E_Frage"), Qt::Key_Enter, Qt::KeypadModifier);
        })
        .Spiele();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}

TEST_F(Hauptfenster, EnterInTheIdleStateDoesNothing)
{
    // Enter and Escape wherever they may land between games...
    for (QWidget* ziel :
         {static_cast<QWidget*>(&fenster), static_cast<QWidget*>(&K<QPushButton>("B_Weiter")),
          static_cast<QWidget*>(&K<QListWidget>("Li_Protokoll"))}) {
        QTest::keyClick(ziel, Qt::Key_Return);
        QTest::keyClick(ziel, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(ziel, Qt::Key_Escape);
    }
    ErwarteLeerlauf();
    // ...leave no click behind that the next game's first wait would take as an answer.
    TRegie regie(fenster);
    regie.Antworte(Ja).SchliesseBox().Spiele();
    EXPECT_EQ(regie.fragen.first(), QStringLiteral("Ist das Tier ein(e) Amsel?"));
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("Ich bin gut...")});
}

// Enter clicks "Weiter" from every control that can have the focus, and only without Shift,
// Ctrl or Alt; the keypad's Enter is Enter. "Weiter" itself is the window's default button, which
// would take Enter with any of them.
TEST_F(Hauptfenster, OnlyAPlainEnterClicksWeiterWhereverTheFocusIs)
{
    struct Taste
    {
        const char* name;
        Qt::Key taste;
        Qt::KeyboardModifiers umschalter;
        bool schlicht;
    };
    const Taste tasten[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, false},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, false},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, false},
        {"Alt+keypad Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::AltModifier, false},
    };
    auto& weiter = K<QPushButton>("B_Weiter");
    // Every key on every control that can take the focus now; Enter clicks while "Weiter" is
    // enabled. The clicks of one state end its wait once.
    const auto pruefe = [&](const char* zustand, const QStringList& fokusnehmer) {
        SCOPED_TRACE(zustand);
        QStringList moeglich;
        for (QWidget* kind : fenster.findChildren<QWidget*>())
            if (kind->isVisible() && kind->isEnabled() && kind->focusPolicy() != Qt::NoFocus)
                moeglich.append(kind->objectName());
        moeglich.sort();
        QStringList erwartet = fokusnehmer;
        erwartet.sort();
        EXPECT_EQ(moeglich, erwartet) << "the table misses a control that takes the focus";
        for (const QString& name : fokusnehmer) {
            auto& ziel = K<QWidget>(name.toLatin1().constData());
            for (const Taste& taste : tasten) {
                SCOPED_TRACE(name.toStdString() + ", " + taste.name);
                ziel.setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), &ziel);
                QSignalSpy klicks(&weiter, &QPushButton::clicked);
                QTest::keyClick(&ziel, taste.taste, taste.umschalter);
                EXPECT_EQ(klicks.count(), taste.schlicht && weiter.isEnabled() ? 1 : 0);
            }
        }
    };
    pruefe("idle", {"L_Start"});
    TRegie regie(fenster);
    regie.Tue([&] {
             pruefe("asking", {"B_Weiter", "RB_ja", "RB_nein"});
         })
        .Tue([&] {
            // No answer stood: the guess was wrong.
            K<QLineEdit>("E_Tier").setText(QStringLiteral("Hund"));
            K<QLineEdit>("E_Frage").setText(QStringLiteral("Bellt es"));
            pruefe("learning", {"E_Tier", "E_Frage", "B_Weiter"});
        })
        .Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    ErwarteLeerlauf();
}

// The picture opens on a double click of the left button on "Protokoll:"; the other buttons
// leave it closed.
TEST_F(Hauptfenster, OnlyALeftDoubleClickOnProtokollShowsThePicture)
{
    struct Fall
    {
        const char* name;
        Qt::MouseButton knopf;
        bool zeigt;
    };
    for (const Fall& fall :
         {Fall{"right", Qt::RightButton, false}, Fall{"middle", Qt::MiddleButton, false},
          Fall{"left", Qt::LeftButton, true}}) {
        SCOPED_TRACE(fall.name);
        programm.F_Ausgabe.hide();
        QTest::mouseDClick(&K<QLabel>("L_Protokoll"), fall.knopf);
        EXPECT_EQ(programm.F_Ausgabe.isVisible(), fall.zeigt);
    }
}

TEST_F(Hauptfenster, NeuStartsAgainWithAmselAndKeepsTheProtocolUntilTheNextGame)
{
    LerneHund();
    K<QAction>("M_Neu").trigger();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});

    TRegie regie(fenster);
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
    // Put in behind the knowledge's back: nothing else makes such a tree.
    Setze(QStringLiteral("Amsel(,Hund)"));
    wissen.Wurzel()->SetzeLinks(std::make_unique<TFremd>());
    TRegie regie(fenster);
    regie.Antworte(Ja).SchliesseBox().Spiele();
    ASSERT_EQ(regie.boxen.size(), 1);
    EXPECT_TRUE(regie.boxen.first().endsWith(u'.'));
    ErwarteLeerlauf();
}

TEST_F(Hauptfenster, ClosingDuringAWaitEndsTheGameAndTheMainLoop)
{
    bool spielVorbei = false;
    QTimer::singleShot(0, &fenster, [&] {
        TRegie regie(fenster);
        regie.Antworte(Ja).Tue([&] { fenster.close(); }).Spiele();
        spielVorbei = true;
    });
    // A safety net: a hang fails here instead of blocking the whole run.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(10'000);

    // A fresh tree with a question, so that the close comes while the game waits.
    Setze(QStringLiteral("Amsel(Hund,Katze)"));
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(spielVorbei);
    EXPECT_TRUE(programm.Interakt.IstProgrammEnde());
    EXPECT_FALSE(fenster.isVisible());
}

// However deep the game has gone, and with "Wissenstruktur" following it, closing ends it at
// once: the game stops at the question it asks instead of walking on to a leaf.
TEST_F(Hauptfenster, ClosingDeepInAGameEndsItAtOnce)
{
    // 20,000 questions, each with an animal on "ja" and the next question on "nein"; built from
    // below.
    auto kette = std::make_unique<TWissensbaum>(QStringLiteral("Frage 20000"));
    for (int i = 20'000; i-- > 0;) {
        auto oben = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(i));
        oben->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("Tier %1").arg(i)));
        oben->SetzeRechts(std::move(kette));
        kette = std::move(oben);
    }
    wissen.Uebernimm(std::move(kette));
    QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
    programm.F_Ausgabe.Uebersichtlich();
    // The user answers "nein" to each question as it shows, and closes at the fourth.
    QStringList gefragt;
    QTimer nutzer;
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        const QString frage = K<QLabel>("L_Frage").text();
        if (!fenster.isVisible() || !K<QPushButton>("B_Weiter").isEnabled() ||
            gefragt.contains(frage))
            return;
        gefragt.append(frage);
        if (gefragt.size() == 4) {
            fenster.close();
            return;
        }
        QTest::mouseClick(&K<QRadioButton>("RB_nein"), Qt::LeftButton);
        QTest::mouseClick(&K<QPushButton>("B_Weiter"), Qt::LeftButton);
    });
    nutzer.start(1);
    QTimer::singleShot(0, &fenster, [&] { K<QAction>("M_Raten").trigger(); });
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    notbremse.start(10'000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(gefragt.mid(0, 4).join(u'|'), QStringLiteral("Frage 0?|Frage 1?|Frage 2?|Frage 3?"));
    // The game went no further than the question it asked.
    EXPECT_EQ(Protokoll().size(), 3);
    EXPECT_FALSE(fenster.isVisible());
}

TEST_F(Hauptfenster, BeendenClosesTheWindow)
{
    K<QAction>("M_Beenden").trigger();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(programm.Interakt.IstProgrammEnde());
}

TEST_F(Hauptfenster, InfoNamesTheProgramAndItsVersion)
{
    TRegie regie(fenster);
    regie.SchliesseBox().Waehle("M_Info");
    ASSERT_EQ(regie.boxen.size(), 1);
    EXPECT_TRUE(regie.boxen.first().contains(QStringLiteral("Expertensystem Faunadrom")));
    EXPECT_TRUE(regie.boxen.first().contains(QStringLiteral("Version 2.0")));
}

TEST_F(Hauptfenster, ProtocolShowsElevenLinesInFullAndTheTopOfTheTwelfth)
{
    // Twelve questions down the "ja" side, then the guess.
    QString baum = QStringLiteral("Tier");
    for (int i = 12; i > 0; --i)
        baum = QStringLiteral("Frage %1(%2,Sonst %1)").arg(i).arg(baum);
    Setze(QStringLiteral("Amsel(%1,)").arg(baum));
    TRegie regie(fenster);
    regie.Antworte(Ja);
    for (int i = 0; i < 12; ++i)
        regie.Antworte(Ja);
    regie.Antworte(Ja).SchliesseBox().Spiele();

    // At its stored size, lines of 16 pixels: eleven in full and the top of the twelfth.
    auto& liste = K<QListWidget>("Li_Protokoll");
    ASSERT_EQ(liste.count(), 13);
    EXPECT_EQ(liste.geometry(), QRect(8, 144, 585, 185));
    EXPECT_EQ(liste.visualItemRect(liste.item(0)).height(), 16);
    const QRect sichtbar = liste.viewport()->rect();
    EXPECT_TRUE(sichtbar.contains(liste.visualItemRect(liste.item(10))));
    const QRect zwoelfte = liste.visualItemRect(liste.item(11));
    EXPECT_TRUE(sichtbar.intersects(zwoelfte));
    EXPECT_FALSE(sichtbar.contains(zwoelfte));
    EXPECT_FALSE(sichtbar.intersects(liste.visualItemRect(liste.item(12))));
    EXPECT_EQ(liste.verticalScrollBar()->isVisible(), false);
}

TEST_F(Hauptfenster, OuterSizeIsTheClientSizeWithoutAFrameAndCentred)
{
    // No window manager draws a frame here, so the client area is the outer size.
    EXPECT_EQ(fenster.frameGeometry().size(), QSize(610, 382));
    EXPECT_EQ(fenster.frameGeometry().center(), fenster.screen()->availableGeometry().center());
}

TEST_F(Hauptfenster, CommandsThatMustNotRunInAGameDoNothingThere)
{
    struct Fall
    {
        const char* befehl;
        const char* name;
    };
    for (const Fall fall :
         {Fall{"M_Neu", "Neu"}, Fall{"M_Oeffnen", "Öffnen"}, Fall{"M_Speichern", "Speichern"},
          Fall{"M_Beenden", "Beenden"}, Fall{"M_Raten", "Raten"}}) {
        SCOPED_TRACE(fall.name);
        Setze(QStringLiteral("Amsel(Hund,Katze)"));
        const auto versuche = [&] {
            EXPECT_FALSE(K<QAction>(fall.befehl).isEnabled());
            // Triggered all the same, as a shortcut or new code could: nothing happens, no
            // dialog opens and the tree under the running walk stays.
            K<QAction>(fall.befehl).trigger();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(fenster.isVisible());
        };
        TRegie regie(fenster);
        regie.Tue(versuche).Antworte(Nein).Antworte(Nein).Tue(versuche).Lerne(
            QStringLiteral("Maus"), QStringLiteral("Piept es"));
        regie.Spiele();
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel(Hund,Piept es(Maus,Katze))"));
        ErwarteLeerlauf();
    }
}

TEST_F(Hauptfenster, TabVisitsOnlyTheVisibleControlsOfEachState)
{
    // Where the focus goes from the control that has it on Tab, until it comes round again.
    const auto runde = [&] {
        QStringList namen{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString jetzt = QApplication::focusWidget()->objectName();
            if (jetzt == namen.first())
                break;
            namen.append(jetzt);
        }
        return namen;
    };
    EXPECT_EQ(runde(), QStringList{"L_Start"});
    TRegie regie(fenster);
    // "Weiter" has the focus at each question; the radio buttons are one stop: "ja" before any
    // answer was given, then the answer selected.
    regie.Tue([&] {
             EXPECT_EQ(runde(), (QStringList{"B_Weiter", "RB_ja"}));
         })
        .Antworte(Nein)
        .Tue([&] {
            EXPECT_EQ(runde(), (QStringList{"E_Tier", "E_Frage", "B_Weiter"}));
        })
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es"))
        .Spiele();
    EXPECT_EQ(runde(), QStringList{"L_Start"});
    TRegie zweites(fenster);
    zweites.Tue([&] {
               EXPECT_EQ(runde(), (QStringList{"B_Weiter", "RB_nein"}));
           })
        .Antworte(Ja)
        .Tue([&] {
            EXPECT_EQ(runde(), (QStringList{"B_Weiter", "RB_ja"}));
        })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
}

TEST_F(Hauptfenster, WeiterKeepsTheFocusAndSpaceOnItGoesOn)
{
    LerneHund();
    TRegie regie(fenster);
    regie
        .Tue([&] {
            auto& weiter = K<QPushButton>("B_Weiter");
            EXPECT_EQ(fenster.focusWidget(), &weiter);
            QTest::keyClick(&weiter, Qt::Key_Space);
        })
        .Tue([&] {
            EXPECT_EQ(K<QLabel>("L_Frage").text(), QStringLiteral("Ist das Tier ein(e) Amsel?"));
            EXPECT_EQ(fenster.focusWidget(), &K<QPushButton>("B_Weiter"));
            // Enter on an answer goes on, and the next question finds the focus on "Weiter".
            K<QRadioButton>("RB_ja").setFocus();
            QTest::keyClick(&K<QRadioButton>("RB_ja"), Qt::Key_Space);
            QTest::keyClick(&K<QRadioButton>("RB_ja"), Qt::Key_Return);
        })
        .SchliesseBox()
        .Spiele();
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Bellt es? |nein")});
}

TEST_F(Hauptfenster, AfterARefusalTheFocusIsInTheFieldTheMessageIsAbout)
{
    struct Fall
    {
        QString tier, frage;
        const char* feld;
    };
    for (const Fall& fall :
         {Fall{QString(), QStringLiteral("Bellt es"), "E_Tier"},
          Fall{QStringLiteral("Hund"), QStringLiteral(" "), "E_Frage"},
          Fall{QStringLiteral("Hund 🐕"), QStringLiteral("Bellt es"), "E_Tier"}}) {
        SCOPED_TRACE(fall.feld);
        TRegie regie(fenster);
        regie.Antworte(Nein)
            .Tue([&] {
                K<QLineEdit>("E_Tier").setText(fall.tier);
                K<QLineEdit>("E_Frage").setText(fall.frage);
                // The focus is in the other field when Enter is pressed.
                const char* anderes = QByteArray(fall.feld) == "E_Tier" ? "E_Frage" : "E_Tier";
                K<QLineEdit>(anderes).setFocus();
                QTest::keyClick(&K<QLineEdit>(anderes), Qt::Key_Return);
            })
            .SchliesseBox()
            .Tue([&] {
                auto& feld = K<QLineEdit>(fall.feld);
                // It has the focus as soon as the window is active again.
                EXPECT_EQ(fenster.focusWidget(), &feld);
                // Typing replaces what was refused.
                EXPECT_EQ(feld.selectedText(), feld.text());
            })
            .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es"))
            .Spiele();
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
        K<QAction>("M_Neu").trigger();
    }
}

TEST_F(Hauptfenster, TheLearningPanelSelectsWhatTheAnimalFieldKept)
{
    LerneHund();
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Antworte(Nein)
        .Tue([&] {
            EXPECT_TRUE(K<QLineEdit>("E_Tier").hasFocus());
            EXPECT_EQ(K<QLineEdit>("E_Tier").selectedText(), QStringLiteral("Hund"));
            // Typed over, as a user would, without clearing first.
            Tippe(K<QLineEdit>("E_Tier"), QStringLiteral("Wolf"));
            QTest::keyClick(&K<QLineEdit>("E_Tier"), Qt::Key_Tab);
            EXPECT_EQ(K<QLineEdit>("E_Frage").selectedText(), QStringLiteral("Bellt es"));
            Tippe(K<QLineEdit>("E_Frage"), QStringLiteral("Heult es"));
            K<QPushButton>("B_Weiter").click();
        })
        .Spiele();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Heult es(Wolf,Hund),Amsel)"));
}

TEST_F(Hauptfenster, LearnedTextIsShownAsText)
{
    TRegie lernen(fenster);
    lernen.Antworte(Nein).Lerne(QStringLiteral("<b>Hund</b>"), QStringLiteral("Bellt es"));
    lernen.Spiele();
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Tue([&] {
            // What a screen reader gets, and so what the label shows: the tags as text.
            QAccessibleInterface* label =
                QAccessible::queryAccessibleInterface(&K<QLabel>("L_Frage"));
            EXPECT_EQ(label->text(QAccessible::Name),
                      QStringLiteral("Ist das Tier ein(e) <b>Hund</b>?"));
        })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
}

TEST_F(Hauptfenster, EveryLabelShowsItsWholeText)
{
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Tue([&] {
            for (const char* name : {"L_Protokoll", "L_EingabeTier", "L_EingabeFrage"}) {
                const QLabel& label = K<QLabel>(name);
                EXPECT_GE(label.width(), label.sizeHint().width()) << name;
                EXPECT_TRUE(label.parentWidget()->rect().contains(label.geometry())) << name;
            }
            // The animal's label ends before its field begins.
            EXPECT_LT(K<QLabel>("L_EingabeTier").geometry().right(), K<QLineEdit>("E_Tier").x());
        })
        .Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es"))
        .Spiele();
}

TEST_F(Hauptfenster, TheLongestGuessWrapsInsideItsPanel)
{
    // One word of 50 wide letters: wider than the panel on its own.
    Setze(QStringLiteral("Amsel(%1,Katze)").arg(QStringLiteral("W").repeated(50)));
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Tue([&] {
            QLabel& label = K<QLabel>("L_Frage");
            ASSERT_EQ(label.text().size(), 71);
            EXPECT_TRUE(label.parentWidget()->rect().contains(label.geometry()));
            const int zeilen = label.height() / label.fontMetrics().lineSpacing();
            const int noetig =
                label.fontMetrics().horizontalAdvance(label.text()) / label.width() + 1;
            EXPECT_GE(zeilen, noetig);
            // The last line, with the question mark, is painted.
            const QImage bild = label.grab().toImage();
            const QRgb grund = bild.pixel(bild.width() - 1, bild.height() - 1);
            bool tinte = false;
            for (int y = label.height() - label.fontMetrics().lineSpacing(); y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    tinte |= bild.pixel(x, y) != grund;
            EXPECT_TRUE(tinte);
        })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
}

TEST_F(Hauptfenster, BoxesAreCentredOnTheScreen)
{
    const QPoint mitte = fenster.screen()->availableGeometry().center();
    fenster.move(0, 0);
    const auto mittig = [&] {
        auto* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_LE((box->frameGeometry().center() - mitte).manhattanLength(), 1);
    };
    TRegie info(fenster);
    info.Tue(mittig).SchliesseBox().Waehle("M_Info");
    TRegie regie(fenster);
    regie.Antworte(Ja).Tue(mittig).SchliesseBox().Spiele();
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("Ich bin gut...")});
}

TEST_F(Hauptfenster, TheFieldsTakeWhatANodeHolds)
{
    const QString tier = QStringLiteral("Riesenschildkröte").repeated(4);
    const QString frage = QStringLiteral("Lebt es ").repeated(8);
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Tue([&] {
            // Typing stops at 50 characters: what the field shows is what is stored.
            for (const auto& [name, text] :
                 {std::pair{"E_Tier", tier}, std::pair{"E_Frage", frage}}) {
                auto& feld = K<QLineEdit>(name);
                feld.clear();
                Tippe(feld, text);
                EXPECT_EQ(feld.text(), text.left(50)) << name;
            }
            K<QPushButton>("B_Weiter").click();
        })
        .Spiele();
    EXPECT_EQ(wissen.Baum().GibInhalt(), frage.left(50).trimmed());
    EXPECT_EQ(wissen.Baum().GibLinks()->GibInhalt(), tier.left(50));
}

namespace {

QAccessibleInterface* Zugang(QObject& objekt)
{
    return QAccessible::queryAccessibleInterface(&objekt);
}

QString Name(QObject& objekt)
{
    return Zugang(objekt)->text(QAccessible::Name);
}

} // namespace

// What a screen reader is told of each new question: either "Weiter" takes the focus, and
// readers say its description, or the announcement, a notification, is shown anew, which
// readers say at once.
class THoerer : public QObject
{
public:
    THoerer(QPushButton& weiter, QWidget& ansage) : FWeiter(weiter), FAnsage(ansage)
    {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&ansage)->role(),
                  QAccessible::Notification);
        weiter.installEventFilter(this);
        ansage.installEventFilter(this);
    }

    // What was told since the last call. The description of "Weiter" is read once the focus
    // has arrived, so its text as it is now counts.
    QStringList Nimm()
    {
        QStringList gehoert;
        for (const QObject* objekt : std::exchange(FGehoert, {}))
            gehoert.append(objekt == &FWeiter
                               ? QStringLiteral("Weiter: ") + FWeiter.accessibleDescription()
                               : QStringLiteral("Ansage: ") + FAnsage.accessibleName());
        return gehoert;
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if ((objekt == &FWeiter && ereignis->type() == QEvent::FocusIn) ||
            (objekt == &FAnsage && ereignis->type() == QEvent::Show))
            FGehoert.append(objekt);
        return false;
    }

private:
    QPushButton& FWeiter;
    QWidget& FAnsage;
    QList<const QObject*> FGehoert;
};

TEST_F(Hauptfenster, ScreenReadersHearEachQuestionOnceWhileWeiterHasTheFocus)
{
    Setze(QStringLiteral("Amsel(Ist es klein(Dackel,Hund),Katze)"));
    auto& weiter = K<QPushButton>("B_Weiter");
    THoerer hoerer(weiter, K<QWidget>("Ansage"));
    const auto erwarte = [&](const QString& wie) {
        EXPECT_EQ(hoerer.Nimm(), QStringList{wie});
        EXPECT_EQ(fenster.focusWidget(), &weiter);
    };
    const auto antwort = [&](const char* name) {
        auto& knopf = K<QRadioButton>(name);
        knopf.setChecked(true);
        return &knopf;
    };
    TRegie regie(fenster);
    regie
        .Tue([&] {
            // The game begins: the focus moves to "Weiter".
            erwarte(QStringLiteral("Weiter: Amsel? Antwort: keine, gilt als nein"));
            // The answers are a group that carries the question.
            QAccessibleInterface* gruppe = Zugang(K<QFrame>("Panel_Antwort"));
            EXPECT_EQ(gruppe->role(), QAccessible::Grouping);
            EXPECT_EQ(gruppe->text(QAccessible::Name), QStringLiteral("Amsel?"));
            EXPECT_EQ(Name(K<QLabel>("L_Frage")), QStringLiteral("Amsel?"));
            // Enter on an answer: the focus moves back to "Weiter".
            antwort("RB_ja")->setFocus();
            QTest::keyClick(&K<QRadioButton>("RB_ja"), Qt::Key_Return);
        })
        .Tue([&] {
            erwarte(QStringLiteral("Weiter: Ist es klein? Antwort: ja"));
            // Space on "Weiter": the focus stays, so the question is announced.
            QTest::keyClick(&weiter, Qt::Key_Space);
        })
        .Tue([&] {
            erwarte(QStringLiteral("Ansage: Ist das Tier ein(e) Dackel? Antwort: ja"));
            // A changed answer is told on "Weiter".
            antwort("RB_nein");
            EXPECT_EQ(Zugang(weiter)->text(QAccessible::Description),
                      QStringLiteral("Ist das Tier ein(e) Dackel? Antwort: nein"));
            QTest::keyClick(&weiter, Qt::Key_Return);
        })
        .Tue([&] {
            EXPECT_TRUE(hoerer.Nimm().isEmpty());
            EXPECT_TRUE(K<QLineEdit>("E_Tier").hasFocus());
            EXPECT_EQ(Name(K<QLineEdit>("E_Tier")),
                      QStringLiteral("Geben Sie den neuen Tiernamen an:"));
            EXPECT_EQ(Zugang(K<QFrame>("Panel_Lernen"))->role(), QAccessible::Grouping);
        })
        .Lerne(QStringLiteral("Pudel"), QStringLiteral("Hat es Locken"))
        .Spiele();
    // Back at the welcome text, read after what was learned; the label shows the welcome only.
    const QString willkommen =
        QStringLiteral("Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier.");
    EXPECT_EQ(fenster.focusWidget(), &K<QLabel>("L_Start"));
    EXPECT_EQ(Name(K<QLabel>("L_Start")),
              QStringLiteral("Ich habe „Pudel“ gelernt. ") + willkommen);
    EXPECT_EQ(K<QLabel>("L_Start").text(), willkommen);

    // The click that ended the learning took the focus too.
    hoerer.Nimm();
    TRegie zweites(fenster);
    zweites
        .Tue([&] {
            erwarte(QStringLiteral("Weiter: Amsel? Antwort: nein"));
            // A click with the mouse takes the focus as the button goes down, before the click:
            // the next question is announced all the same.
            QTest::mouseClick(antwort("RB_ja"), Qt::LeftButton);
            QTest::mouseClick(&weiter, Qt::LeftButton);
        })
        .Tue([&] {
            QStringList gehoert = hoerer.Nimm();
            ASSERT_FALSE(gehoert.isEmpty());
            EXPECT_EQ(gehoert.last(), QStringLiteral("Ansage: Ist es klein? Antwort: ja"));
        })
        .Antworte(Nein)
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    // Said once: a game that learns nothing says nothing of it.
    EXPECT_EQ(Name(K<QLabel>("L_Start")), willkommen);
}

TEST_F(Hauptfenster, WeiterIsTheDefaultButtonAndTheProtocolIsReadable)
{
    EXPECT_TRUE(Zugang(K<QPushButton>("B_Weiter"))->state().defaultButton);

    auto& liste = K<QListWidget>("Li_Protokoll");
    liste.addItem(QStringLiteral("████████"));
    const QImage bild = liste.grab().toImage();
    liste.clear();
    // The darkest text pixel against the background, by the WCAG formula.
    const auto leuchtdichte = [](QRgb farbe) {
        const auto kanal = [](int wert) {
            const double c = wert / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * kanal(qRed(farbe)) + 0.7152 * kanal(qGreen(farbe)) +
               0.0722 * kanal(qBlue(farbe));
    };
    const QRgb grund = bild.pixel(bild.width() - 5, bild.height() - 5);
    double dunkelste = 1.0;
    for (int y = 0; y < bild.height() / 4; ++y)
        for (int x = 0; x < bild.width() / 2; ++x)
            dunkelste = std::min(dunkelste, leuchtdichte(bild.pixel(x, y)));
    const double kontrast = (leuchtdichte(grund) + 0.05) / (dunkelste + 0.05);
    EXPECT_GE(kontrast, 4.5);
    EXPECT_FALSE(liste.isEnabled());
}

// Rücktaste while a question or the guess is asked goes back to the question before: its
// protocol line goes, the answer given to it stands, "Weiter" keeps the focus and a screen reader
// hears the question as it hears a new one. At the first question it does nothing.
TEST_F(Hauptfenster, RuecktasteGoesBackToTheQuestionBefore)
{
    struct Fall
    {
        const char* wozu;
        std::vector<bool> vorher; // the answers before Rücktaste
        const char* antwortFokus; // the answer that has the focus, or none for "Weiter"
        QString frage;            // asked after Rücktaste
        QStringList protokoll;
        const char* gewaehlt;     // the radio button selected after Rücktaste, if any
        std::vector<bool> danach; // the answers to the end of the game
        QStringList ende;         // the protocol at the end
    };
    const Fall faelle[] = {
        {"at the first question",
         {},
         nullptr,
         QStringLiteral("Q?"),
         {},
         nullptr,
         {Nein, Ja},
         {QStringLiteral("Q? |nein")}},
        {"at a middle question, pressed on an answer",
         {Ja},
         "RB_nein",
         QStringLiteral("Q?"),
         {},
         "RB_ja",
         {Nein, Ja},
         {QStringLiteral("Q? |nein")}},
        {"at the guess",
         {Ja, Nein},
         nullptr,
         QStringLiteral("R?"),
         {QStringLiteral("Q? |ja")},
         "RB_nein",
         {Ja, Ja},
         {QStringLiteral("Q? |ja"), QStringLiteral("R? |ja")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        // The window has the keyboard again after the box of the game before.
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        Setze(QStringLiteral("Q(R(A,B),C)"));
        auto& weiter = K<QPushButton>("B_Weiter");
        THoerer hoerer(weiter, K<QWidget>("Ansage"));
        TRegie regie(fenster);
        for (const bool ja : fall.vorher)
            regie.Antworte(ja);
        regie.Tue([&] {
            if (fall.antwortFokus)
                K<QRadioButton>(fall.antwortFokus).setFocus();
            hoerer.Nimm();
            QTest::keyClick(fenster.focusWidget(), Qt::Key_Backspace);
        });
        regie.Tue([&] {
            EXPECT_EQ(K<QLabel>("L_Frage").text(), fall.frage);
            EXPECT_EQ(Protokoll(), fall.protokoll);
            EXPECT_EQ(fenster.focusWidget(), &weiter);
            EXPECT_TRUE(K<QFrame>("Panel_Raten").isVisible());
            if (fall.gewaehlt) {
                EXPECT_TRUE(K<QRadioButton>(fall.gewaehlt).isChecked());
                // Heard as any question: where "Weiter" takes the focus as its description,
                // where it keeps it as the announcement.
                const QString gehoert =
                    (fall.antwortFokus ? QStringLiteral("Weiter: ") : QStringLiteral("Ansage: ")) +
                    fall.frage +
                    (fall.gewaehlt == std::string_view("RB_ja") ? QStringLiteral(" Antwort: ja")
                                                                : QStringLiteral(" Antwort: nein"));
                EXPECT_EQ(hoerer.Nimm(), QStringList{gehoert});
            } else {
                EXPECT_TRUE(hoerer.Nimm().isEmpty()) << "nothing happened to be heard";
            }
        });
        for (const bool ja : fall.danach)
            regie.Antworte(ja);
        regie.SchliesseBox().Spiele();
        EXPECT_EQ(Protokoll(), fall.ende);
        EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("Ich bin gut...")});
        ErwarteLeerlauf();
    }
}

// Escape while learning goes back to the guess, as Rücktaste goes back at a question: the
// guess's protocol line goes, its answer stands, the fields keep their text, "Weiter" has the
// focus, and the guess is answered again.
TEST_F(Hauptfenster, EscapeWhileLearningGoesBackToTheGuess)
{
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Tue([&] {
            Tippe(K<QLineEdit>("E_Tier"), QStringLiteral("Hund"));
            QTest::keyClick(&K<QLineEdit>("E_Tier"), Qt::Key_Escape);
        })
        .Tue([&] {
            EXPECT_TRUE(K<QFrame>("Panel_Raten").isVisible());
            EXPECT_FALSE(K<QFrame>("Panel_Lernen").isVisible());
            EXPECT_EQ(K<QLabel>("L_Frage").text(), QStringLiteral("Ist das Tier ein(e) Amsel?"));
            EXPECT_EQ(Protokoll(), QStringList());
            EXPECT_TRUE(K<QRadioButton>("RB_nein").isChecked());
            EXPECT_EQ(fenster.focusWidget(), &K<QPushButton>("B_Weiter"));
            EXPECT_EQ(K<QLineEdit>("E_Tier").text(), QStringLiteral("Hund"));
        })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("Ich bin gut...")});
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
    ErwarteLeerlauf();
}

// A lesson whose question field still holds, untouched, the question of the last lesson is
// refused: that question belongs to the last animal. The focus goes to the question, selected;
// typed anew, the same question is taken.
TEST_F(Hauptfenster, AQuestionLeftFromTheLastLessonIsRefused)
{
    Setze(QStringLiteral("Fliegt es(Amsel,Hund)"));
    const QString frage = QStringLiteral("Hat es ganz kurze Beine");
    TRegie(fenster).Antworte(Nein).Antworte(Nein).Lerne(QStringLiteral("Dackel"), frage).Spiele();
    TRegie regie(fenster);
    regie.Antworte(Ja)
        .Antworte(Nein)
        .Tue([&] {
            auto& tier = K<QLineEdit>("E_Tier");
            Tippe(tier, QStringLiteral("Möwe"));
            QTest::keyClick(&tier, Qt::Key_Return);
        })
        .SchliesseBox()
        .Tue([&] {
            auto& feld = K<QLineEdit>("E_Frage");
            EXPECT_EQ(fenster.focusWidget(), &feld);
            EXPECT_EQ(feld.selectedText(), frage);
            Tippe(feld, frage);
            QTest::keyClick(&feld, Qt::Key_Return);
        })
        .Spiele();
    EXPECT_EQ(regie.boxen,
              QStringList{QStringLiteral("Die Frage gehört noch zum letzten Tier. "
                                         "Bitte geben Sie eine Frage für „Möwe“ an.")});
    EXPECT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Fliegt es(Hat es ganz kurze Beine(Möwe,Amsel),Hat es ganz kurze "
                             "Beine(Dackel,Hund))"));
}

// While learning, Rücktaste belongs to the fields, and on "Weiter" it does nothing.
TEST_F(Hauptfenster, RuecktasteWhileLearningBelongsToTheFields)
{
    TRegie regie(fenster);
    regie.Antworte(Nein)
        .Tue([&] {
            auto& tier = K<QLineEdit>("E_Tier");
            Tippe(tier, QStringLiteral("Hunde"));
            QTest::keyClick(&tier, Qt::Key_Backspace);
            K<QPushButton>("B_Weiter").setFocus();
            QTest::keyClick(&K<QPushButton>("B_Weiter"), Qt::Key_Backspace);
        })
        .Tue([&] {
            EXPECT_EQ(K<QLineEdit>("E_Tier").text(), QStringLiteral("Hund"));
            EXPECT_TRUE(K<QFrame>("Panel_Lernen").isVisible());
            EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});
            K<QLineEdit>("E_Frage").setText(QStringLiteral("Bellt es"));
            K<QPushButton>("B_Weiter").click();
        })
        .Spiele();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}
