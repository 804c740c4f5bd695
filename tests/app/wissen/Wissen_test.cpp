#include "Aenderung.h"
#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Dateiname.h"
#include "Eingabe.h"
#include "Eingriff.h"
#include "Fassungen.h"
#include "Fehlernummer.h"
#include "Gliederung.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "Modellpruefung.h"
#include "Satzschreiber.h"
#include "Skript.h"
#include "Wissen.h"
#include "Wissensbaum.h"
#include "Zeitname.h"
#include "Zielart.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr bool Ja = true;
constexpr bool Nein = false;

// The knowledge with the outline that shows it, as the window "Wissenstruktur" holds it, and a
// folder for its files.
class Wissen : public ::testing::Test
{
protected:
    QString Pfad(const QString& name) const { return FOrdner.filePath(name); }
    // The bytes of a tree's knowledge file.
    QByteArray Bytes(const TWissensbaum& baum)
    {
        const QString pfad = Pfad(QStringLiteral("bytes.dat"));
        baum.Speichern(pfad);
        return Inhalt(pfad);
    }
    // The tree the outline shows, read row by row as a user would: each row's text and the side
    // it says it stands on.
    QString Gezeigt(const QModelIndex& index = {})
    {
        TGliederung& modell = FBefehle.Modell();
        if (!index.isValid())
            return modell.rowCount() ? Gezeigt(modell.index(0, 0)) : QString();
        const QString text = index.data(Qt::EditRole).toString();
        const int anzahl = modell.rowCount(index);
        if (anzahl == 0)
            return text;
        QString ja, nein;
        for (int zeile = 0; zeile < anzahl; ++zeile) {
            const QModelIndex kind = modell.index(zeile, 0, index);
            (kind.data().toString().startsWith(QStringLiteral("ja: ")) ? ja : nein) = Gezeigt(kind);
        }
        return text + u'(' + ja + u',' + nein + u')';
    }
    std::vector<TWissensbaum*> Knoten()
    {
        std::vector<TWissensbaum*> alle;
        Durchlaufe(wissen.Wurzel(), [&](const TBinBaum& knoten, int, TSeite) {
            alle.push_back(const_cast<TWissensbaum*>(static_cast<const TWissensbaum*>(&knoten)));
        });
        return alle;
    }

    QTemporaryDir FOrdner{Arbeitsordner()};
    TWissen wissen{Pfad(QStringLiteral("Gerettet")), Pfad(QStringLiteral("Frühere Fassungen"))};
    QWidget FFenster;
    TGliederungsansicht FAnsicht{&FFenster};
    QLineEdit FSuchfeld{&FFenster};
    QLabel FHinweis{&FFenster};
    TGliederungsbefehle FBefehle{wissen, FAnsicht, FSuchfeld, FHinweis, FFenster};
};

// A game played by a script, each answer or step back from the random source. Where it guesses
// wrong it learns an animal never seen before, with a question of the tree, which is refused
// where it was asked on the way, or else a new one. Afterwards the protocol holds a line for
// each question on the way the game ended with, and the question learned is none of those.
void Spiele(TWissen& wissen, std::mt19937& zufall, int nummer, const QStringList& fragen)
{
    using Z = TSkript::TZug;
    std::deque<Z> zuege;
    for (int i = 0; i < 64; ++i)
        zuege.push_back(zufall() % 5 == 0 ? Z::Zurueck : zufall() % 2 == 0 ? Z::Ja : Z::Nein);
    TSkript skript(zuege);
    const QString tier = QStringLiteral("Tier %1").arg(nummer);
    if (!fragen.isEmpty())
        skript.Lerne(tier, fragen[qsizetype(zufall() % fragen.size())]);
    skript.Lerne(tier, QStringLiteral("Frage %1").arg(nummer));
    // The script follows the way the knowledge says the game takes.
    const QMetaObject::Connection weg = QObject::connect(
        &wissen, &TWissen::SpielFragt,
        [&skript](const std::vector<const TWissensbaum*>& bisher) { skript.Fragt(bisher); });
    const TWissensbaum* gelernt = wissen.Raten(skript);
    QObject::disconnect(weg);
    ASSERT_EQ(std::size_t(skript.protokoll.size()),
              skript.wegLaenge - (skript.meldungen.isEmpty() ? 0 : 1))
        << skript.protokoll.join(u'|').toStdString();
    if (!gelernt)
        return;
    // The question the animal was learned with, or the one that lacked its side.
    const TWissensbaum* gelerntAn = gelernt->Frage();
    ASSERT_NE(gelerntAn, nullptr);
    const std::vector<const TWissensbaum*> oben = Weg(*gelerntAn);
    for (std::size_t i = 0; i + 1 < oben.size(); ++i)
        EXPECT_FALSE(SagtDasselbe(oben[i]->Inhalt(), gelerntAn->Inhalt()))
            << gelerntAn->GibInhalt().toStdString() << " asked twice on one way";
}

// Answers and separating questions from a random source, or none.
class TZufallsfrager : public THinzunahmeFrager
{
public:
    TZufallsfrager(std::mt19937& zufall, const QStringList& fragen)
        : FZufall(zufall), FFragen(fragen)
    {}
    std::optional<bool> Antwort(const TInhalt&, const TInhalt&, THerkunft) override
    {
        const unsigned wahl = FZufall() % 3;
        return wahl == 2 ? std::nullopt : std::optional<bool>(wahl == 0);
    }
    std::optional<QString> Trennfrage(const TInhalt&, const TInhalt&, const QString&) override
    {
        if (FZufall() % 3 == 0)
            return std::nullopt;
        return FFragen[qsizetype(FZufall() % FFragen.size())];
    }

private:
    std::mt19937& FZufall;
    const QStringList& FFragen;
};

} // namespace

// Thousands of random steps of everything that touches the knowledge: games that learn and step
// back, the outline's changes (some of them refused), undo and redo, Neu, Öffnen of good and bad
// files, Speichern unter, taking in the animals of other files. After each step the outline shows
// exactly the tree, Qt's model tester finds nothing, and a save loads back equal; undoing
// everything at the end gives the bytes the history began with, and the rescued file holds what was
// not saved.
TEST_F(Wissen, RandomStepsKeepTreeOutlineHistoryAndFilesInStep)
{
    const int schritte = qEnvironmentVariableIntValue("FAUNADROM_SCHRITTE") > 0
                             ? qEnvironmentVariableIntValue("FAUNADROM_SCHRITTE")
                             : 3000;
    const QString gut = Pfad(QStringLiteral("gut.dat"));
    Baue(QStringLiteral("Fliegt es(Kann es singen(Amsel,Huhn),Bellt es(Hund,Katze))"))
        ->Speichern(gut);
    // A file from elsewhere may lack a side: a game there learns only the animal.
    const QString luecke = Pfad(QStringLiteral("luecke.dat"));
    Baue(QStringLiteral("Hat es Fell(Hund,)"))->Speichern(luecke);
    const QString kurz = Pfad(QStringLiteral("kurz.dat"));
    Schreibe(kurz, "abc");
    const QString fehlt = Pfad(QStringLiteral("fehlt.dat"));
    const QString ziel = Pfad(QStringLiteral("ziel.dat"));
    const QStringList namen = {QStringLiteral("Amsel"),     QStringLiteral("Hund"),
                               QStringLiteral("Fliegt es"), QStringLiteral("Bellt es?"),
                               QStringLiteral("Neu"),       QStringLiteral("  "),
                               QStringLiteral("Tier 3")};

    TModellpruefung pruefung;
    QAbstractItemModelTester tester(&FBefehle.Modell(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    for (const unsigned saat : {1U, 2U, 3U, 4U, 5U}) {
        SCOPED_TRACE(saat);
        std::mt19937 zufall(saat);
        wissen.Neu();
        QByteArray anfang = Bytes(wissen.Baum());
        for (int schritt = 0; schritt < schritte; ++schritt) {
            SCOPED_TRACE(schritt);
            const std::vector<TWissensbaum*> knoten = Knoten();
            TWissensbaum& irgendeiner = *knoten[zufall() % knoten.size()];
            const QByteArray vorher = Bytes(wissen.Baum());
            const int verlauf = wissen.Verlauf().count();
            switch (zufall() % 13) {
            case 0:
            case 1: {
                QStringList fragen;
                for (const TWissensbaum* k : knoten)
                    if (!k->IstBlatt())
                        fragen.append(k->GibInhalt());
                Spiele(wissen, zufall, schritt, fragen);
                break;
            }
            case 2:
                wissen.Benenne(irgendeiner, namen[qsizetype(zufall() % namen.size())]);
                break;
            case 3:
                wissen.Loesche(irgendeiner);
                break;
            case 4:
                wissen.Tausche(irgendeiner);
                break;
            case 5:
            case 6:
                wissen.Rueckgaengig();
                break;
            case 7:
                wissen.Wiederhole();
                break;
            case 8:
                if (zufall() % 4 == 0) {
                    wissen.Neu();
                    anfang = Bytes(wissen.Baum());
                }
                break;
            case 9: {
                const QString datei = zufall() % 2 ? gut : luecke;
                wissen.Oeffne(datei);
                anfang = Inhalt(datei);
                break;
            }
            case 10:
                // A file that cannot be read changes nothing, the history included.
                EXPECT_THROW(wissen.Oeffne(zufall() % 2 ? kurz : fehlt), EInOutError);
                EXPECT_EQ(Bytes(wissen.Baum()), vorher);
                EXPECT_EQ(wissen.Verlauf().count(), verlauf);
                break;
            case 11:
                wissen.Speichere(ziel);
                EXPECT_FALSE(wissen.Veraendert());
                EXPECT_EQ(Inhalt(ziel), Bytes(wissen.Baum()));
                break;
            case 12: {
                // Another file's animals, with answers and questions from the random source.
                TZufallsfrager frager(zufall, namen);
                const QString datei = std::array{gut, luecke, ziel, kurz}[zufall() % 4];
                if (datei == kurz || !QFile::exists(datei)) {
                    EXPECT_THROW(wissen.Hinzunehmen(datei, frager), EInOutError);
                    EXPECT_EQ(Bytes(wissen.Baum()), vorher);
                    EXPECT_EQ(wissen.Verlauf().count(), verlauf);
                    break;
                }
                const THinzunahme ergebnis = wissen.Hinzunehmen(datei, frager);
                if (ergebnis.aufgenommen > 0)
                    EXPECT_TRUE(
                        wissen.Verlauf().undoText().endsWith(QStringLiteral("hinzunehmen")));
                else
                    EXPECT_EQ(wissen.Verlauf().count(), verlauf);
                break;
            }
            }
            // The rescue goes on while the windows would.
            QCoreApplication::processEvents();
            ASSERT_EQ(Gezeigt(), Baumtext(&wissen.Baum()));
            ASSERT_EQ(FalscheEltern(wissen.Baum()), QStringList());
            Bytes(wissen.Baum());
            TWissensbaum geladen;
            geladen.Laden(Pfad(QStringLiteral("bytes.dat")));
            ASSERT_EQ(Baumtext(&geladen), Baumtext(&wissen.Baum()));
            ASSERT_EQ(TModellpruefung::Befunde(), QStringList{});
        }
        // What is not saved is rescued: one of the rescued files holds the knowledge as it is.
        // Which one is found by what it holds: the times of two rescues less than a
        // millisecond apart do not say which came last.
        wissen.Rette();
        if (wissen.Veraendert()) {
            const QDir gerettet(Pfad(QStringLiteral("Gerettet")));
            const QStringList dateien = gerettet.entryList({QStringLiteral("*.dat")}, QDir::Files);
            const QByteArray jetzt = Bytes(wissen.Baum());
            EXPECT_TRUE(std::any_of(
                dateien.begin(), dateien.end(),
                [&](const QString& name) { return Inhalt(gerettet.filePath(name)) == jetzt; }))
                << "none of " << dateien.size() << " rescued files holds the knowledge";
        }
        while (wissen.Verlauf().canUndo())
            wissen.Rueckgaengig();
        EXPECT_EQ(Bytes(wissen.Baum()), anfang);
        EXPECT_EQ(Gezeigt(), Baumtext(&wissen.Baum()));
    }
}

// Öffnen takes a file over only when it is read completely: a missing file, one cut short or
// one that begins with an empty record fails and leaves the knowledge, its origin and its
// history as they were; nobody hears of a replacement.
TEST_F(Wissen, AFailedOeffnenChangesNothing)
{
    wissen.Uebernimm(Baue(QStringLiteral("Bellt es(Hund,Amsel)")), Pfad(QStringLiteral("a.dat")));
    wissen.Benenne(*wissen.Wurzel()->Links(), QStringLiteral("Dogge"));
    const QString kurz = Pfad(QStringLiteral("kurz.dat"));
    Schreibe(kurz, "abc");
    const QString leer = Pfad(QStringLiteral("leer.dat"));
    Schreibe(leer, QByteArray(3 * 51, '\0'));
    QSignalSpy ersetzt(&wissen, &TWissen::WirdErsetzt);
    for (const QString& datei : {Pfad(QStringLiteral("fehlt.dat")), kurz, leer}) {
        SCOPED_TRACE(datei.toStdString());
        EXPECT_THROW(wissen.Oeffne(datei), EInOutError);
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Dogge,Amsel)"));
        EXPECT_EQ(wissen.Herkunft(), Pfad(QStringLiteral("a.dat")));
        EXPECT_TRUE(wissen.Veraendert());
        EXPECT_EQ(ersetzt.count(), 0);
    }
    wissen.Rueckgaengig();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}

// The sequence that once undid into freed nodes: a learned animal, a rename, a deletion that
// makes the renamed animal the root, a game that learns at the root; every step goes back and
// comes again in order.
TEST_F(Wissen, UndoAndRedoGoThroughLearningAndChangesInTheirOrder)
{
    const auto lerne = [&](std::deque<bool> antworten, const char* tier, const char* frage) {
        TSkript skript(std::move(antworten));
        skript.Lerne(QString::fromUtf8(tier), QString::fromUtf8(frage));
        wissen.Raten(skript);
    };
    lerne({Nein}, "Hund", "Bellt es");
    ASSERT_EQ(wissen.Benenne(*wissen.Wurzel()->Rechts(), QStringLiteral("Drossel")), QString());
    ASSERT_EQ(wissen.Loesche(*wissen.Wurzel()->Links()), QString());
    lerne({Nein}, "Katze", "Miaut es");
    const QStringList baeume = {QStringLiteral("Amsel"), QStringLiteral("Bellt es(Hund,Amsel)"),
                                QStringLiteral("Bellt es(Hund,Drossel)"), QStringLiteral("Drossel"),
                                QStringLiteral("Miaut es(Katze,Drossel)")};
    EXPECT_EQ(wissen.Verlauf().undoText(), QStringLiteral("„Katze“ lernen"));
    for (qsizetype i = baeume.size() - 1; i > 0; --i) {
        ASSERT_EQ(Baumtext(&wissen.Baum()), baeume[i]);
        wissen.Rueckgaengig();
    }
    ASSERT_EQ(Baumtext(&wissen.Baum()), baeume.first());
    for (qsizetype i = 1; i < baeume.size(); ++i) {
        wissen.Wiederhole();
        EXPECT_EQ(Baumtext(&wissen.Baum()), baeume[i]);
    }
    EXPECT_EQ(Gezeigt(), baeume.last());
}

// Nothing changes the knowledge while a game stands on a node of it: every change asked for
// meanwhile is refused, and the tree and its history stay.
TEST_F(Wissen, NothingChangesTheKnowledgeDuringAGame)
{
    wissen.Uebernimm(Baue(QStringLiteral("Bellt es(Hund,Amsel)")));
    wissen.Benenne(*wissen.Wurzel()->Links(), QStringLiteral("Dogge"));
    const QString datei = Pfad(QStringLiteral("a.dat"));
    wissen.Baum().Speichern(datei);
    // Tries each change at the first question, as a handler running inside the game would.
    struct TVersuch : TSkript
    {
        TVersuch(TWissen& wissen, QString datei)
            : TSkript({Ja, Ja}), FWissen(wissen), FDatei(std::move(datei))
        {}
        void SetzeFrage(const QString& frage) override
        {
            TSkript::SetzeFrage(frage);
            if (fragen.size() > 1)
                return;
            TWissensbaum& wurzel = *FWissen.Wurzel();
            EXPECT_TRUE(FWissen.SpielLaeuft());
            const std::pair<const char*, std::function<void()>> versuche[] = {
                {"Neu", [&] { FWissen.Neu(); }},
                {"Öffnen", [&] { FWissen.Oeffne(FDatei); }},
                {"Übernehmen", [&] { FWissen.Uebernimm(Baue(QStringLiteral("Katze"))); }},
                {"Umbenennen", [&] { FWissen.Benenne(wurzel, QStringLiteral("Knurrt es")); }},
                {"Löschen", [&] { FWissen.Loesche(*wurzel.Rechts()); }},
                {"Tauschen", [&] { FWissen.Tausche(wurzel); }},
                {"Rückgängig", [&] { FWissen.Rueckgaengig(); }},
                {"Beenden", [&] { FWissen.Beende(); }},
            };
            for (const auto& [was, versuch] : versuche) {
                SCOPED_TRACE(was);
                EXPECT_THROW(versuch(), std::logic_error);
            }
        }
        TWissen& FWissen;
        QString FDatei;
    } versuch(wissen, datei);
    wissen.Raten(versuch);
    EXPECT_FALSE(wissen.SpielLaeuft());
    EXPECT_EQ(versuch.meldungen, QStringList{QStringLiteral("Ich bin gut...")});
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Dogge,Amsel)"));
    EXPECT_EQ(wissen.Verlauf().count(), 1);
}

namespace {

// Passes each step of a change on to the outline, until the n-th, where memory runs out instead,
// as it may in a model's signals.
class TStoerer : public TAenderungsbeobachter
{
public:
    TStoerer(TAenderungsbeobachter& ziel, int n) : FZiel(ziel), FRest(n) {}

    void NimmtSeite(const TBinBaum& k, TSeite s) override
    {
        Zaehle();
        FZiel.NimmtSeite(k, s);
    }
    void SeiteGenommen() override
    {
        Zaehle();
        FZiel.SeiteGenommen();
    }
    void FuelltSeite(const TBinBaum& k, TSeite s, const TBinBaum& t) override
    {
        Zaehle();
        FZiel.FuelltSeite(k, s, t);
    }
    void SeiteGefuellt() override
    {
        Zaehle();
        FZiel.SeiteGefuellt();
    }
    void TextGeaendert(const TBinBaum& k) override
    {
        Zaehle();
        FZiel.TextGeaendert(k);
    }
    void TauschtSeiten(const TBinBaum& f) override
    {
        Zaehle();
        FZiel.TauschtSeiten(f);
    }
    void SeitenGetauscht() override
    {
        Zaehle();
        FZiel.SeitenGetauscht();
    }
    bool Gestoert() const { return FRest <= 0; }

private:
    void Zaehle()
    {
        if (--FRest == 0)
            throw std::bad_alloc();
    }
    TAenderungsbeobachter& FZiel;
    int FRest;
};

} // namespace

namespace {

// A change of each kind on the tree Vorher, with the tree it leaves.
struct TAenderungsfall
{
    const char* wozu;
    std::function<void(TWissen&)> aenderung;
    const char* danach;
};
const QString Vorher = QStringLiteral("F(Q(A,R(X,Y)),C)");
const std::vector<TAenderungsfall>& Aenderungsfaelle()
{
    static const std::vector<TAenderungsfall> faelle = {
        {"a delete below a question", [](TWissen& w) { w.Loesche(*w.Wurzel()->Links()->Links()); },
         "F(R(X,Y),C)"},
        {"a delete at the root", [](TWissen& w) { w.Loesche(*w.Wurzel()->Rechts()); },
         "Q(A,R(X,Y))"},
        {"a swap", [](TWissen& w) { w.Tausche(*w.Wurzel()); }, "F(C,Q(A,R(X,Y)))"},
        {"a rename", [](TWissen& w) { w.Benenne(*w.Wurzel()->Rechts(), QStringLiteral("D")); },
         "F(Q(A,R(X,Y)),D)"},
        {"learning",
         [](TWissen& w) {
             TSkript skript({Ja, Ja, Nein}, {{QStringLiteral("Hund"), QStringLiteral("Bellt es")}});
             w.Raten(skript);
         },
         "F(Q(Bellt es(Hund,A),R(X,Y)),C)"},
    };
    return faelle;
}

} // namespace

// Memory that runs out in the outline's signals, at any step of a change, stops neither the
// change nor its place in the history: the tree is changed whole, nothing it took out is lost,
// the outline shows it anew, and undo brings back the tree as it was.
TEST_F(Wissen, AViewThatCannotFollowAChangeLosesNothing)
{
    const QString& vorher = Vorher;
    for (const TAenderungsfall& fall : Aenderungsfaelle()) {
        // Each step of the change in turn is the one that fails, until none is left.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << fall.wozu << ", failing at step " << n);
            wissen.Uebernimm(Baue(vorher));
            TStoerer stoerer(FBefehle.Modell(), n);
            wissen.SetzeBeobachter(&stoerer);
            EXPECT_NO_THROW(fall.aenderung(wissen));
            wissen.SetzeBeobachter(&FBefehle.Modell());
            EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.danach));
            EXPECT_EQ(Gezeigt(), QString::fromUtf8(fall.danach));
            ASSERT_TRUE(wissen.Verlauf().canUndo());
            wissen.Rueckgaengig();
            EXPECT_EQ(Baumtext(&wissen.Baum()), vorher);
            EXPECT_EQ(Gezeigt(), vorher);
            wissen.Wiederhole();
            EXPECT_EQ(Gezeigt(), QString::fromUtf8(fall.danach));
            if (!stoerer.Gestoert())
                break;
        }
    }
}

// Memory that runs out even when the outline is shown anew leaves the change made whole and in
// the history, and the caller hears of it.
TEST_F(Wissen, AChangeStaysWhenShowingItAnewFails)
{
    const QString& vorher = Vorher;
    for (const TAenderungsfall& fall : Aenderungsfaelle()) {
        SCOPED_TRACE(fall.wozu);
        wissen.Uebernimm(Baue(vorher));
        TStoerer stoerer(FBefehle.Modell(), 1);
        wissen.SetzeBeobachter(&stoerer);
        bool geworfen = false;
        const QMetaObject::Connection neu = QObject::connect(&wissen, &TWissen::Ersetzt, [&] {
            if (!std::exchange(geworfen, true))
                throw std::bad_alloc();
        });
        EXPECT_THROW(fall.aenderung(wissen), std::bad_alloc);
        QObject::disconnect(neu);
        wissen.SetzeBeobachter(&FBefehle.Modell());
        EXPECT_TRUE(geworfen);
        EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.danach));
        // The outline heard of the tree shown anew before the slot that failed.
        EXPECT_EQ(Gezeigt(), QString::fromUtf8(fall.danach));
        ASSERT_TRUE(wissen.Verlauf().canUndo());
        wissen.Rueckgaengig();
        EXPECT_EQ(Baumtext(&wissen.Baum()), vorher);
        wissen.Wiederhole();
        EXPECT_EQ(Baumtext(&wissen.Baum()), QString::fromUtf8(fall.danach));
    }
}

// A step that finds the tree otherwise than it left it, which only a fault elsewhere can cause,
// changes nothing, says so, and the history begins anew: no later step reaches for the nodes
// the failed one held.
TEST_F(Wissen, AStepThatFailsLeavesAHistoryThatBeginsAnew)
{
    wissen.Uebernimm(Baue(QStringLiteral("Bellt es(Hund,Amsel)")));
    wissen.Benenne(*wissen.Wurzel()->Links(), QStringLiteral("Dogge"));
    wissen.Loesche(*wissen.Wurzel()->Links());
    ASSERT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Amsel"));
    // Behind the history's back.
    wissen.Wurzel()->SetzeInhalt(*TInhalt::AusText(QStringLiteral("Spatz")));
    try {
        wissen.Rueckgaengig();
        ADD_FAILURE() << "the undo went ahead";
    } catch (const std::runtime_error& fehler) {
        EXPECT_TRUE(
            QString::fromUtf8(fehler.what())
                .endsWith(QStringLiteral("Rückgängig und Wiederholen beginnen von hier an neu.")))
            << fehler.what();
    }
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Spatz"));
    EXPECT_FALSE(wissen.Verlauf().canUndo());
    EXPECT_FALSE(wissen.Verlauf().canRedo());
    // No file holds the tree as it is: it is still to be saved.
    EXPECT_TRUE(wissen.Veraendert());
    wissen.Rueckgaengig();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Spatz"));
}

namespace {

// Every copy within the kernel finds the disk full.
std::unique_ptr<TEingriff> KopieVoll()
{
    return std::make_unique<TEingriff>(TAufruf::Kopiere, 1, TEingriff::FehlerFortan(ENOSPC));
}

} // namespace

// Where the copy of what a file held fails, a file that would be written in place stays as it
// was and the error says why: a save killed part way would leave it torn with nothing to get it
// back from. Any other file is saved, since its old contents stay whole until the new ones are;
// what it held is set aside beside it unless this knowledge wrote it, and what was not kept is
// said once for a run of such failures.
TEST_F(Wissen, AFailedCopyOfTheEarlierVersionStopsOnlyASaveInPlace)
{
    wissen.Uebernimm(Baue(QStringLiteral("Bellt es(Hund,Amsel)")));
    wissen.Benenne(*wissen.Wurzel()->Links(), QStringLiteral("Dogge"));
    const QString geteilt = Pfad(QStringLiteral("geteilt.dat"));
    Schreibe(geteilt, "alt");
    ASSERT_EQ(::link(QFile::encodeName(geteilt).constData(),
                     QFile::encodeName(Pfad(QStringLiteral("zweiter.dat"))).constData()),
              0);
    const QString einfach = Pfad(QStringLiteral("einfach.dat"));
    Schreibe(einfach, "alt");
    QSignalSpy gesagt(&wissen, &TWissen::Hinweis);
    const QString fassungen = Pfad(QStringLiteral("Frühere Fassungen"));

    auto voll = KopieVoll();
    try {
        wissen.Speichere(geteilt);
        ADD_FAILURE() << "saved in place without the earlier version";
    } catch (const EInOutError& fehler) {
        EXPECT_EQ(QString::fromUtf8(fehler.what()),
                  QStringLiteral("Die Datei bleibt, wie sie war: ihr bisheriger Inhalt kann nicht "
                                 "in „%1“ aufbewahrt werden (Disk full). Speichern Sie unter einem "
                                 "anderen Namen")
                      .arg(fassungen));
    }
    EXPECT_EQ(Inhalt(geteilt), "alt");
    EXPECT_TRUE(wissen.Veraendert());

    for (int mal = 0; mal < 2; ++mal) {
        wissen.Speichere(einfach);
        EXPECT_EQ(Inhalt(einfach), Bytes(wissen.Baum()));
        EXPECT_FALSE(wissen.Veraendert());
        wissen.Tausche(*wissen.Wurzel());
    }
    ASSERT_EQ(gesagt.count(), 1);
    EXPECT_EQ(gesagt.first().first().toString(),
              QStringLiteral("„einfach.dat“ ist gespeichert, aber was die Datei vorher enthielt, "
                             "kann nicht in „%1“ aufbewahrt werden: Disk full. Es liegt daneben "
                             "als „einfach (vorher).dat“.")
                  .arg(fassungen));
    // What another program had saved is not lost: it lies beside the file. What this knowledge
    // saved itself before goes.
    EXPECT_EQ(Inhalt(Pfad(QStringLiteral("einfach (vorher).dat"))), "alt");
    EXPECT_FALSE(QFileInfo::exists(Pfad(QStringLiteral("einfach (vorher 2).dat"))));
    EXPECT_TRUE(QDir(fassungen).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // A copy that succeeds ends the run.
    voll.reset();
    wissen.Speichere(einfach);
    wissen.Tausche(*wissen.Wurzel());
    voll = KopieVoll();
    wissen.Speichere(einfach);
    EXPECT_EQ(gesagt.count(), 2);
}

// A save that fails pushes out no earlier version: three saves failing with a full disk leave
// the last twenty versions as they were, beside at most one of the file as it still is, kept
// before the save began to replace it.
TEST_F(Wissen, FailedSavesPushOutNoEarlierVersion)
{
    const QString ziel = Pfad(QStringLiteral("ziel.dat"));
    const TFassungen fassungen(Pfad(QStringLiteral("Frühere Fassungen")));
    for (int i = 0; i < TFassungen::Hoechstens; ++i) {
        Schreibe(ziel, QByteArray::number(i));
        ASSERT_FALSE(fassungen.Bewahre(ziel).isEmpty());
    }
    const QDir kopien(fassungen.Ordner());
    const QStringList vorher = kopien.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(vorher.size(), TFassungen::Hoechstens);
    Schreibe(ziel, "jetzt");
    {
        const TEingriff voll(TAufruf::Schreibe, 1, TEingriff::FehlerFortan(ENOSPC));
        for (int mal = 0; mal < 3; ++mal)
            EXPECT_EQ(Fehlernummer([&] { wissen.Speichere(ziel); }), 101);
    }
    EXPECT_EQ(Inhalt(ziel), "jetzt");
    QStringList neu = kopien.entryList(QDir::Files, QDir::Name);
    for (const QString& alt : vorher)
        EXPECT_TRUE(neu.removeOne(alt)) << alt.toStdString() << " was pushed out";
    EXPECT_LE(neu.size(), 1);
    for (const QString& kopie : neu)
        EXPECT_EQ(Inhalt(kopien.filePath(kopie)), "jetzt");

    // A save that goes through keeps the last twenty: the oldest goes.
    const auto aeltester = *std::min_element(vorher.begin(), vorher.end(), [](auto& a, auto& b) {
        const auto x = *TZeitname::Lies(QFile::encodeName(a));
        const auto y = *TZeitname::Lies(QFile::encodeName(b));
        return std::tie(x.zeit, x.nummer) < std::tie(y.zeit, y.nummer);
    });
    wissen.Speichere(ziel);
    const QStringList danach = kopien.entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(danach.size(), TFassungen::Hoechstens);
    EXPECT_FALSE(danach.contains(aeltester));
}

// Another file's animals are taken in as one step of the history, named so, and rescued like
// anything learned; undone, the knowledge is the exact bytes it was, and done again as before.
// A file that cannot be read changes nothing, the history included.
TEST_F(Wissen, TakingInAnotherFilesAnimalsIsOneStepUndoneToTheExactBytes)
{
    // Nobody to ask: these animals need nobody.
    THinzunahmeFrager niemand;
    wissen.Uebernimm(Baue(QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)")));
    const QByteArray vorher = Bytes(wissen.Baum());
    const QString kind = Pfad(QStringLiteral("kind2.dat"));
    Baue(QStringLiteral("Fliegt es(Amsel,Miaut es(Katze,Bellt es(Hund,Maus)))"))->Speichern(kind);

    EXPECT_EQ(Fehlernummer([&] { wissen.Hinzunehmen(Pfad(QStringLiteral("fehlt.dat")), niemand); }),
              2);
    EXPECT_EQ(wissen.Verlauf().count(), 0);
    EXPECT_EQ(Bytes(wissen.Baum()), vorher);

    const THinzunahme ergebnis = wissen.Hinzunehmen(kind, niemand);
    EXPECT_EQ(ergebnis.aufgenommen, 2);
    EXPECT_EQ(ergebnis.bekannt, 2);
    const QString danach = QStringLiteral(
        "Fliegt es(Hat es Krallen(Adler,Amsel),Miaut es(Katze,Bellt es(Hund,Maus)))");
    EXPECT_EQ(Baumtext(&wissen.Baum()), danach);
    EXPECT_EQ(Gezeigt(), danach);
    EXPECT_EQ(wissen.Verlauf().count(), 1);
    EXPECT_EQ(wissen.Verlauf().undoText(), QStringLiteral("2 Tiere aus „kind2.dat“ hinzunehmen"));
    EXPECT_TRUE(wissen.Veraendert());
    wissen.Rueckgaengig();
    EXPECT_EQ(Bytes(wissen.Baum()), vorher);
    EXPECT_EQ(Gezeigt(), QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)"));
    wissen.Wiederhole();
    EXPECT_EQ(Baumtext(&wissen.Baum()), danach);

    // All known: no step.
    EXPECT_EQ(wissen.Hinzunehmen(kind, niemand).bekannt, 4);
    EXPECT_EQ(wissen.Verlauf().count(), 1);
}

// A file whose name holds bytes that are no UTF-8, as a name on the command line brings it, is
// opened and saved over under that very name, and its earlier version is kept where the file
// dialog lists it, and opens again.
TEST_F(Wissen, AFileNamedInBytesThatAreNoUtf8IsOpenedSavedAndKept)
{
    const QByteArray bytes = BytesAusName(Pfad(QStringLiteral("lat"))) + "\xe4.dat";
    const QString ziel = NameAusBytes(bytes);
    {
        TWissen anderes{Pfad(QStringLiteral("Gerettet")),
                        Pfad(QStringLiteral("Frühere Fassungen"))};
        anderes.Uebernimm(Baue(QStringLiteral("Bellt es(Hund,Amsel)")));
        anderes.Speichere(ziel);
    }
    struct stat info
    {
    };
    ASSERT_EQ(::stat(bytes.constData(), &info), 0) << "not written under the name given";
    wissen.Oeffne(ziel);
    ASSERT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    wissen.Uebernimm(Baue(QStringLiteral("Katze")));
    wissen.Speichere(ziel);
    const QString fassung = TFassungen(Pfad(QStringLiteral("Frühere Fassungen"))).Neueste(ziel);
    ASSERT_FALSE(fassung.isEmpty()) << "no earlier version kept";
    // Named so that the file dialog lists it.
    EXPECT_TRUE(fassung.contains(QStringLiteral("/lat\uFFFD "))) << fassung.toStdString();
    wissen.Oeffne(fassung);
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    wissen.Oeffne(ziel);
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Katze"));
    // Qt cannot name it to remove it with the folder.
    ::unlink(bytes.constData());
}

// Written to a device or a FIFO, the knowledge is not saved: it stays changed, from where it
// came, and rescued. What is no file to write says what it is.
TEST_F(Wissen, ADeviceOrAFifoIsNoSave)
{
    wissen.Uebernimm(Baue(QStringLiteral("Bellt es(Hund,Amsel)")), Pfad(QStringLiteral("a.dat")));
    wissen.Benenne(*wissen.Wurzel()->Links(), QStringLiteral("Dogge"));
    wissen.Rette();
    const QDir gerettet(Pfad(QStringLiteral("Gerettet")));
    const QStringList rettung = gerettet.entryList(QDir::Files);
    ASSERT_EQ(rettung.size(), 1);
    const auto erwarteUngespeichert = [&] {
        EXPECT_TRUE(wissen.Veraendert());
        EXPECT_EQ(wissen.Herkunft(), Pfad(QStringLiteral("a.dat")));
        QCoreApplication::processEvents();
        EXPECT_EQ(gerettet.entryList(QDir::Files), rettung);
    };
    // A device of the test's own where root can make one, so that a fault replaces no device
    // of the system's; others cannot replace /dev/null.
    QString geraet = Pfad(QStringLiteral("null"));
    if (::mknod(QFile::encodeName(geraet).constData(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        geraet = QStringLiteral("/dev/null");
    const QSignalSpy gesagt(&wissen, &TWissen::Hinweis);
    wissen.Speichere(geraet);
    erwarteUngespeichert();
    ASSERT_EQ(gesagt.size(), 1);
    EXPECT_TRUE(gesagt.first().first().toString().startsWith(
        QStringLiteral("„%1“ ist keine Datei").arg(QFileInfo(geraet).fileName())));
    EXPECT_EQ(Zielart(geraet), TZielart::Geraet);

    const QString fifo = Pfad(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    try {
        wissen.Speichere(fifo);
        ADD_FAILURE() << "waited for a reader";
    } catch (const EInOutError& fehler) {
        EXPECT_STREQ(fehler.what(), "FIFO ohne Leser");
    }
    erwarteUngespeichert();
    const pid_t leser = ::fork();
    if (leser == 0) {
        QFile rohr(fifo);
        ::_exit(rohr.open(QIODevice::ReadOnly) && rohr.readAll().size() == 7 * 51 ? 0 : 1);
    }
    // The reader has the FIFO open once a writer can open it without waiting.
    for (int versuch = 0; versuch < 500; ++versuch) {
        try {
            wissen.Speichere(fifo);
            break;
        } catch (const EInOutError&) {
            ::usleep(10'000);
        }
    }
    int status = 0;
    ::waitpid(leser, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    erwarteUngespeichert();

    try {
        wissen.Speichere(FOrdner.path());
        ADD_FAILURE() << "saved onto a folder";
    } catch (const EInOutError& fehler) {
        EXPECT_STREQ(fehler.what(), "Ordner statt Datei");
    }
    erwarteUngespeichert();

    // A device that is full, as a full disk would be.
    const QString voll = Pfad(QStringLiteral("voll"));
    if (::mknod(QFile::encodeName(voll).constData(), S_IFCHR | 0600, ::makedev(1, 7)) == 0) {
        EXPECT_EQ(Fehlernummer([&] { wissen.Speichere(voll); }), 101);
        erwarteUngespeichert();
    }
}
