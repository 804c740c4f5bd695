#pragma once

#include "Baumtext.h"
#include "Programm.h"
#include "Regie.h"
#include "Tiere_u.h"
#include "Wissensbaum.h"

#include <QAction>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// The real windows, made and wired as the program does at start and shown on the offscreen
// platform, with what a user sees of them.
inline constexpr bool Ja = true;
inline constexpr bool Nein = false;

class Hauptfenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenster.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }

    template <class T> T& K(const char* name)
    {
        auto* kind = fenster.findChild<T*>(name);
        if (!kind)
            throw std::logic_error(name);
        return *kind;
    }
    QStringList Protokoll()
    {
        QStringList zeilen;
        for (int i = 0; i < K<QListWidget>("Li_Protokoll").count(); ++i)
            zeilen.append(K<QListWidget>("Li_Protokoll").item(i)->text());
        return zeilen;
    }
    void ErwarteLeerlauf()
    {
        EXPECT_TRUE(K<QFrame>("Panel_Start").isVisible());
        EXPECT_FALSE(K<QFrame>("Panel_Raten").isVisible());
        EXPECT_FALSE(K<QFrame>("Panel_Lernen").isVisible());
        EXPECT_FALSE(K<QPushButton>("B_Weiter").isEnabled());
        EXPECT_TRUE(K<QAction>("M_Raten").isEnabled());
        EXPECT_TRUE(K<QMenu>("M_Datei").menuAction()->isEnabled());
    }
    // Teaches the initial tree "Bellt es(Hund,Amsel)".
    void LerneHund()
    {
        TRegie regie(fenster);
        regie.Antworte(Nein).Lerne(QStringLiteral("Hund"), QStringLiteral("Bellt es")).Spiele();
        ASSERT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    }

    // Makes a tree in one line ("Amsel(Hund,Katze)") the knowledge, as Öffnen would.
    void Setze(const QString& baum) { wissen.Uebernimm(Baue(baum)); }

    TProgramm programm;
    TF_Tiere& fenster = programm.F_Tiere;
    TWissen& wissen = programm.Wissen;
};
