/*
 * Feeds input to a program that blocks in its own event loops. The chained calls only queue
 * closures; Waehle starts the timer and triggers a menu command, and while that command waits in a
 * nested loop each tick lets Schritt play one step. When the command returns, the timer stops and
 * steps left over fail the test. A script is therefore queued before Waehle or Spiele is called.
 */
#include "Regie.h"

#include "Tiere_u.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

void Tippe(QWidget& feld, const QString& text)
{
    // Key by key as a keyboard would send them; QTest::keyClicks knows only ASCII.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character made of two surrogates has to travel in one event. For "a🐕", size 3, i = 0
        // sends "a", i = 1 sends both halves and moves on to 2, and the loop's own increment ends
        // it at 3.
        const qsizetype breite = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, &feld, Qt::Key_unknown, text.mid(i, breite),
                            Qt::NoModifier);
        i += breite - 1;
    }
}

TRegie::TRegie(TF_Tiere& fenster) : FFenster(fenster)
{
    // Set up but not started, so several TRegie objects can live in one test and just the one
    // inside Waehle ticks.
    FTakt.setInterval(1);
    connect(&FTakt, &QTimer::timeout, this, [this] { Schritt(); });
}

TRegie& TRegie::Antworte(bool ja)
{
    return Tue([this, ja] {
        QTest::mouseClick(FFenster.findChild<QRadioButton*>(ja ? "RB_ja" : "RB_nein"),
                          Qt::LeftButton);
        QTest::mouseClick(FFenster.findChild<QPushButton*>("B_Weiter"), Qt::LeftButton);
    });
}

TRegie& TRegie::Weiter()
{
    return Tue([this] {
        QTest::mouseClick(FFenster.findChild<QPushButton*>("B_Weiter"), Qt::LeftButton);
    });
}

TRegie& TRegie::Zurueck()
{
    return Tue([this] {
        QWidget* fokus = FFenster.focusWidget();
        QTest::keyClick(fokus ? fokus : &FFenster, Qt::Key_Backspace);
    });
}

TRegie& TRegie::Lerne(const QString& tier, const QString& frage)
{
    return Tue([this, tier, frage] {
        for (const auto& [name, text] : {std::pair{"E_Tier", tier}, std::pair{"E_Frage", frage}}) {
            auto* feld = FFenster.findChild<QLineEdit*>(name);
            if (!feld->isEnabled())
                continue;
            // A second try after refused input must not be appended to text still in the field.
            feld->clear();
            Tippe(*feld, text);
        }
        QTest::mouseClick(FFenster.findChild<QPushButton*>("B_Weiter"), Qt::LeftButton);
    });
}

TRegie& TRegie::SchliesseBox()
{
    return Tue([this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is open";
            return;
        }
        boxen.append(box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

TRegie& TRegie::WaehleDatei(const QString& name)
{
    return Tue([this, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Qt's own widget dialog gives its name field this object name; a native dialog would end
        // in the failure below.
        auto* feld = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!feld) {
            ADD_FAILURE() << "no file dialog is open";
            return;
        }
        vorschlaege.append(feld->text());
        if (name.isEmpty()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        feld->setText(name);
        QTest::keyClick(feld, Qt::Key_Return);
    });
}

TRegie& TRegie::Tue(std::function<void()> schritt)
{
    FSchritte.push_back(std::move(schritt));
    return *this;
}

void TRegie::Waehle(const char* befehl)
{
    FTakt.start();
    FFenster.findChild<QAction*>(befehl)->trigger();
    FTakt.stop();
    EXPECT_TRUE(FSchritte.empty()) << FSchritte.size() << " steps were not played";
}

void TRegie::Schritt()
{
    if (FSchritte.empty()) {
        // A game that runs out after the window closed needs nobody.
        if (!FFenster.isVisible())
            return;
        // The game still waits for a user who has nothing left to do: end it, so that the
        // test fails instead of hanging.
        ADD_FAILURE() << "the game waits for more than the script gives";
        FFenster.close();
        return;
    }
    fragen.append(FFenster.findChild<QLabel*>("L_Frage")->text());
    // The step leaves the queue before it runs, so it may queue further steps or lead back into
    // Schritt without being played twice.
    auto schritt = std::move(FSchritte.front());
    FSchritte.pop_front();
    schritt();
}
