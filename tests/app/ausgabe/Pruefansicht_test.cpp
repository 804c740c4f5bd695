#include "Gliederungsbefehle.h"
#include "Gliederungssuche.h"
#include "Hauptfenster.h"
#include "Pruefansicht.h"
#include "Pruefung.h"
#include "U_ausg.h"
#include "Verteilungsbild.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <random>

namespace {

// A chain of so many questions down the "nein" side, each with an animal on its "ja" side.
std::unique_ptr<TWissensbaum> Kette(int ebenen)
{
    // Built from below, each question hung on one that is a root still.
    auto wurzel = std::make_unique<TWissensbaum>(QStringLiteral("Letztes Tier"));
    for (int e = ebenen; e >= 1; --e) {
        auto frage = std::make_unique<TWissensbaum>(QStringLiteral("Frage %1").arg(e - 1));
        frage->SetzeLinks(std::make_unique<TWissensbaum>(QStringLiteral("Tier %1").arg(e)));
        frage->SetzeRechts(std::move(wurzel));
        wurzel = std::move(frage);
    }
    return wurzel;
}

// Deep enough for many steps.
constexpr int Ebenen = 50'000;

// "Wissen prüfen" as a user comes to it: Strg+B in the main window, then the command of the
// context menu of "Wissenstruktur".
class Pruefansicht : public Hauptfenster
{
protected:
    TPruefansicht& Oeffne()
    {
        QTest::keySequence(&fenster, QKeySequence(Qt::CTRL | Qt::Key_B));
        for (QAction* befehl : ausgabe.Befehle())
            if (befehl->text() == QStringLiteral("Wissen prüfen"))
                befehl->trigger();
        if (!ausgabe.Pruefansicht())
            throw std::logic_error("no check");
        return *ausgabe.Pruefansicht();
    }
    // Opens a knowledge file with "Öffnen...".
    void Oeffne(const QString& datei)
    {
        TRegie regie(fenster);
        regie.WaehleDatei(datei).Waehle("M_Oeffnen");
    }
    void OeffneKette()
    {
        const QString datei = ordner.filePath(QStringLiteral("kette.dat"));
        Kette(Ebenen)->Speichern(datei);
        Oeffne(datei);
    }
    static bool WarteAufPruefung(const TPruefansicht& pruefung)
    {
        return QTest::qWaitFor([&] { return !pruefung.Prueft(); }, 600'000);
    }
    static QString Beschreibung(QWidget& widget)
    {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description);
    }
    // What the check shows is the check of the knowledge as it is now.
    void ErwarteDieGanzePruefung(TPruefansicht& pruefung)
    {
        const TPruefung erwartet = Pruefe(wissen.Wurzel());
        EXPECT_EQ(pruefung.Kennzahlen().text(), Kennzahlen(erwartet).join(u'\n'));
        QStringList befunde, gezeigt;
        for (const TPruefung::TBefund& befund : erwartet.befunde)
            befunde.append(befund.text);
        for (int i = 0;
             i < pruefung.Befunde().topLevelItemCount() && i < int(erwartet.befunde.size()); ++i)
            gezeigt.append(pruefung.Befunde().topLevelItem(i)->text(0));
        EXPECT_EQ(gezeigt, befunde);
        TVerteilungsbild vergleich;
        vergleich.Zeige(erwartet.verteilung, erwartet.verteilung.size() > 1 ? 1 : 0);
        EXPECT_EQ(Beschreibung(pruefung.Verteilung()), Beschreibung(vergleich));
    }

    QTemporaryDir ordner;
    TF_Ausgabe& ausgabe = programm.F_Ausgabe;
};

} // namespace

// Right after start, and after opening the starter knowledge, the check is there at once, with
// nothing to wait for.
TEST_F(Pruefansicht, RightAfterStartAtOnce)
{
    TPruefansicht& pruefung = Oeffne();
    EXPECT_FALSE(pruefung.Prueft());
    EXPECT_FALSE(pruefung.Fortschritt().isVisible());
    EXPECT_EQ(pruefung.Kennzahlen().text(),
              QStringLiteral("Tiere: 1\nFragen: 0\nLängster Weg zu einem Tier: 0 Fragen "
                             "(ausgewogener Baum: 0)\nMittlerer Weg zu einem Tier: 0,0 Fragen "
                             "(ausgewogener Baum: 0,0)"));
    EXPECT_EQ(Beschreibung(pruefung.Verteilung()), QStringLiteral("0 Fragen: 1 Tier"));
    EXPECT_EQ(pruefung.Befunde().topLevelItemCount(), 0);

    Oeffne(QStringLiteral(FAUNADROM_STARTWISSEN));
    EXPECT_FALSE(pruefung.Prueft());
    EXPECT_TRUE(pruefung.Kennzahlen().text().startsWith(QStringLiteral("Tiere: 65\n")));
    // The starter knowledge checks clean.
    EXPECT_EQ(pruefung.Befunde().topLevelItemCount(), 0);
    ErwarteDieGanzePruefung(pruefung);
}

// A deep chain is checked in steps: both windows stay live, the window shows how far it is,
// and says when it is done; its chart reads as a summary and goes to its last bar.
TEST_F(Pruefansicht, ADeepChainIsCheckedInSteps)
{
    OeffneKette();
    std::vector<int> fortschritt;
    TPruefansicht& pruefung = Oeffne();
    ASSERT_TRUE(pruefung.Prueft());
    // On the slowest machine, so that it takes many steps on any.
    pruefung.SetzeSchrittdauer(0);
    pruefung.Pruefe();
    // What the main window is given to do while the check runs is done meanwhile.
    bool dazwischen = false;
    QTimer::singleShot(0, &fenster, [&] { dazwischen = pruefung.Prueft(); });
    QObject::connect(&pruefung.Fortschritt(), &QProgressBar::valueChanged,
                     [&](int wert) { fortschritt.push_back(wert); });
    EXPECT_TRUE(pruefung.Fortschritt().isVisible());
    EXPECT_EQ(pruefung.Fortschritt().accessibleName(), QStringLiteral("Das Wissen wird geprüft"));
    EXPECT_EQ(pruefung.Kennzahlen().text(), QStringLiteral("Das Wissen wird geprüft …"));
    EXPECT_EQ(Beschreibung(pruefung.Verteilung()), QStringLiteral("Das Wissen wird geprüft."));

    ASSERT_TRUE(WarteAufPruefung(pruefung));
    EXPECT_TRUE(dazwischen);
    EXPECT_GE(fortschritt.size(), 2u);
    EXPECT_TRUE(std::is_sorted(fortschritt.begin(), fortschritt.end()));
    EXPECT_FALSE(pruefung.Fortschritt().isVisible());
    EXPECT_TRUE(pruefung.Kennzahlen().text().startsWith(
        QStringLiteral("Tiere: 50001\nFragen: 50000\nLängster Weg zu einem Tier: 50000 Fragen")));
    ErwarteDieGanzePruefung(pruefung);
    auto* ansage = pruefung.findChild<QWidget*>(QStringLiteral("Ansage"));
    ASSERT_NE(ansage, nullptr);
    EXPECT_TRUE(ansage->isVisible());
    EXPECT_EQ(ansage->accessibleName(), QStringLiteral("Das Wissen ist geprüft: Keine Befunde."));

    EXPECT_TRUE(Beschreibung(pruefung.Verteilung())
                    .startsWith(QStringLiteral("50000 Balken, von 1 bis 50000 Fragen")));
    QTest::keyClick(&pruefung.Kennzahlen(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &pruefung.Verteilung());
    QTest::keyClick(&pruefung.Verteilung(), Qt::Key_End);
    EXPECT_EQ(Beschreibung(pruefung.Verteilung()), QStringLiteral("50000 Fragen: 2 Tiere"));

    // Closed while it runs, it stops; shown again, it checks anew.
    pruefung.Pruefe();
    ASSERT_TRUE(pruefung.Prueft());
    pruefung.close();
    EXPECT_FALSE(pruefung.Prueft());
    pruefung.show();
    EXPECT_TRUE(pruefung.Prueft());
    ASSERT_TRUE(WarteAufPruefung(pruefung));
    EXPECT_TRUE(pruefung.Kennzahlen().text().startsWith(QStringLiteral("Tiere: 50001\n")));
}

// A change of the knowledge while the check of a deep chain runs, as soon as it has begun to
// check the nodes: the check begins anew on the knowledge as it is, and never reads a node that
// is gone.
TEST_F(Pruefansicht, AChangeWhileTheCheckRuns)
{
    OeffneKette();
    TPruefansicht& pruefung = Oeffne();
    ASSERT_TRUE(WarteAufPruefung(pruefung));
    pruefung.SetzeSchrittdauer(0);
    // The user turns to the outline and its commands; the check stays open beside it.
    ausgabe.Gliederung();
    QTreeView& gliederung = ausgabe.Gliederungsansicht();
    ASSERT_TRUE(pruefung.isVisible());
    const auto befehl = [&](const QString& anfang) {
        for (QAction* befehl : ausgabe.Gliederungsbefehle().Befehle())
            if (befehl->text().startsWith(anfang)) {
                ASSERT_TRUE(befehl->isEnabled()) << anfang.toStdString();
                befehl->trigger();
                return;
            }
        FAIL() << anfang.toStdString();
    };
    const auto waehle = [&](const QString& text) {
        const QModelIndex index = ausgabe.Gliederungsbefehle().Suche().Finde(text, {}, false);
        ASSERT_TRUE(index.isValid());
        gliederung.setCurrentIndex(index);
    };
    struct Fall
    {
        const char* was;
        std::function<void()> tue;
        const char* danach;
    };
    const Fall faelle[] = {
        {"the first animal deleted in the outline",
         [&] {
             waehle(QStringLiteral("Tier 1"));
             befehl(QStringLiteral("Löschen"));
         },
         "Tiere: 50000\nFragen: 49999\n"},
        {"undone", [&] { befehl(QStringLiteral("Rückgängig")); }, "Tiere: 50001\nFragen: 50000\n"},
        {"an animal renamed to another's name",
         [&] {
             TWissensbaum& tier = *wissen.Wurzel()->Rechts()->Links();
             ASSERT_EQ(wissen.Benenne(tier, QStringLiteral("Tier 7")), QString());
         },
         "Tiere: 50001\nFragen: 50000\n"},
        {"Neu", [&] { K<QAction>("M_Neu").trigger(); }, "Tiere: 1\nFragen: 0\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        pruefung.Pruefe();
        bool getan = false;
        // As soon as the check has begun to check the nodes, between two of its steps.
        const QMetaObject::Connection bald =
            QObject::connect(&pruefung.Fortschritt(), &QProgressBar::valueChanged, [&](int wert) {
                if (wert > 0 && !std::exchange(getan, true))
                    QTimer::singleShot(0, &gliederung, fall.tue);
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return getan || !pruefung.Prueft(); }, 600'000));
        ASSERT_TRUE(getan) << "the check ran in one step";
        ASSERT_TRUE(WarteAufPruefung(pruefung));
        QObject::disconnect(bald);
        EXPECT_TRUE(pruefung.Kennzahlen().text().startsWith(QString::fromUtf8(fall.danach)))
            << pruefung.Kennzahlen().text().toStdString();
        ErwarteDieGanzePruefung(pruefung);
    }
}

namespace {

// A random tree of so many nodes from few texts, so that animals and questions repeat.
std::unique_ptr<TWissensbaum> Zufallsbaum(std::mt19937& zufall, int knoten)
{
    static const QStringList Texte{"Igel",      "Hund",      "Katze", "Bellt es",
                                   "bellt es?", "Fliegt es", "Maus",  "Hat es Fell"};
    const auto text = [&] {
        return zufall() % 4 == 0 ? Texte[int(zufall() % Texte.size())]
                                 : QStringLiteral("T%1").arg(zufall() % 100'000);
    };
    auto wurzel = std::make_unique<TWissensbaum>(text());
    // Each question has two sides; a side of n nodes, n odd, is split into two odd parts.
    struct TOffen
    {
        TWissensbaum* knoten;
        int anzahl;
    };
    std::vector<TOffen> offen{{wurzel.get(), knoten | 1}};
    while (!offen.empty()) {
        const TOffen o = offen.back();
        offen.pop_back();
        if (o.anzahl < 3)
            continue;
        const int links = 1 + 2 * int(zufall() % unsigned((o.anzahl - 1) / 2));
        auto ja = std::make_unique<TWissensbaum>(text());
        auto nein = std::make_unique<TWissensbaum>(text());
        offen.push_back({ja.get(), links});
        offen.push_back({nein.get(), o.anzahl - 1 - links});
        o.knoten->SetzeLinks(std::move(ja));
        o.knoten->SetzeRechts(std::move(nein));
    }
    return wurzel;
}

} // namespace

// Changes of every kind, undone and done again, and the window closed and shown, at random
// moments of the check of a random tree: at the end it shows the check of the knowledge as it is.
TEST_F(Pruefansicht, RandomChangesWhileTheCheckRuns)
{
    std::mt19937 zufall(4711);
    wissen.Uebernimm(Zufallsbaum(zufall, 10'000));
    TPruefansicht& pruefung = Oeffne();
    const auto irgendein = [&](bool blatt) {
        std::vector<TWissensbaum*> knoten;
        Durchlaufe(wissen.Wurzel(), [&](const TBinBaum& k, int, TSeite) {
            if (k.IstBlatt() == blatt)
                knoten.push_back(const_cast<TWissensbaum*>(static_cast<const TWissensbaum*>(&k)));
        });
        return knoten.empty() ? nullptr : knoten[zufall() % knoten.size()];
    };
    const auto aendere = [&] {
        switch (zufall() % 5) {
        case 0:
            if (TWissensbaum* tier = irgendein(true))
                (void)wissen.Loesche(*tier);
            break;
        case 1:
            if (TWissensbaum* knoten = irgendein(zufall() % 2 == 0))
                (void)wissen.Benenne(*knoten, QStringLiteral("Igel"));
            break;
        case 2:
            if (TWissensbaum* frage = irgendein(false))
                wissen.Tausche(*frage);
            break;
        case 3:
            if (zufall() % 2 == 0 && wissen.Verlauf().canUndo())
                wissen.Rueckgaengig();
            else if (wissen.Verlauf().canRedo())
                wissen.Wiederhole();
            break;
        case 4:
            if (pruefung.isVisible())
                pruefung.close();
            else
                pruefung.show();
            break;
        }
    };
    for (int runde = 0; runde < 60; ++runde) {
        // The check under way goes on for a few steps, as the window's events come.
        for (unsigned i = zufall() % 3; i > 0; --i)
            QApplication::processEvents();
        aendere();
    }
    pruefung.show();
    QApplication::processEvents();
    (void)wissen.Benenne(*irgendein(true), QStringLiteral("Hund"));
    ASSERT_TRUE(WarteAufPruefung(pruefung));
    ErwarteDieGanzePruefung(pruefung);
}

// An animal that occurs many times shows its first hundred places, which lead to the outline,
// and says how many more there are.
TEST_F(Pruefansicht, AnAnimalOfManyPlacesShowsTheFirstHundred)
{
    QString text = QStringLiteral("Igel");
    for (int i = 150; i > 0; --i)
        text = QStringLiteral("F%1(Igel,%2)").arg(i).arg(text);
    Setze(text);
    TPruefansicht& pruefung = Oeffne();
    ASSERT_EQ(pruefung.Befunde().topLevelItemCount(), 1);
    QTreeWidgetItem& befund = *pruefung.Befunde().topLevelItem(0);
    EXPECT_EQ(befund.text(0), QStringLiteral("„Igel“ kommt 151-mal vor."));
    ASSERT_EQ(befund.childCount(), 101);
    EXPECT_TRUE(befund.child(99)->text(0).endsWith(QStringLiteral("nein → F100? ja → Igel")));
    EXPECT_EQ(befund.child(100)->text(0), QStringLiteral("… und 51 weitere Stellen"));
    // That line leads nowhere; the places do.
    const TWissensbaum* gewaehlt = nullptr;
    QObject::connect(&pruefung, &TPruefansicht::StelleGewaehlt,
                     [&](const TWissensbaum* knoten) { gewaehlt = knoten; });
    emit pruefung.Befunde().itemActivated(befund.child(100), 0);
    EXPECT_EQ(gewaehlt, nullptr);
    emit pruefung.Befunde().itemActivated(befund.child(1), 0);
    EXPECT_EQ(gewaehlt, wissen.Wurzel()->Rechts()->Links());
}
