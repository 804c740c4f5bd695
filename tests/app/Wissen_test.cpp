#include "Arbeitsordner.h"
#include "Baumtext.h"
#include "Dateien.h"
#include "Eingabe.h"
#include "Gliederung.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "Modellpruefung.h"
#include "Satzdatei.h"
#include "Skript.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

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
    TGliederungsbefehle FBefehle{wissen, FAnsicht, FSuchfeld, FFenster};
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
    wissen.Raten(skript);
    ASSERT_EQ(std::size_t(skript.protokoll.size()),
              skript.wegLaenge - (skript.meldungen.isEmpty() ? 0 : 1))
        << skript.protokoll.join(u'|').toStdString();
    if (!skript.gelerntAn || skript.gelerntAn->IstBlatt())
        return;
    const std::vector<const TWissensbaum*> weg = wissen.Weg(*skript.gelerntAn);
    for (std::size_t i = 0; i + 1 < weg.size(); ++i)
        EXPECT_FALSE(SagtDasselbe(weg[i]->Inhalt(), skript.gelerntAn->Inhalt()))
            << skript.gelerntAn->GibInhalt().toStdString() << " asked twice on one way";
}

} // namespace

// Thousands of random steps of everything that touches the knowledge: games that learn and step
// back, the outline's changes (some of them refused), undo and redo, Neu, Öffnen of good and bad
// files, Speichern unter. After each step the outline shows exactly the tree, Qt's model tester
// finds nothing, and a save loads back equal; undoing everything at the end gives the bytes the
// history began with, and the rescued file holds what was not saved.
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
            switch (zufall() % 12) {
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
            }
            // The rescue goes on while the windows would.
            QCoreApplication::processEvents();
            ASSERT_EQ(Gezeigt(), Baumtext(&wissen.Baum()));
            Bytes(wissen.Baum());
            TWissensbaum geladen;
            geladen.Laden(Pfad(QStringLiteral("bytes.dat")));
            ASSERT_EQ(Baumtext(&geladen), Baumtext(&wissen.Baum()));
            ASSERT_EQ(TModellpruefung::Befunde(), QStringList{});
        }
        // What is not saved is rescued: the newest rescued file holds it.
        wissen.Rette();
        if (wissen.Veraendert()) {
            const QFileInfoList gerettet =
                QDir(Pfad(QStringLiteral("Gerettet")))
                    .entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Time);
            ASSERT_FALSE(gerettet.isEmpty());
            EXPECT_EQ(Inhalt(gerettet.first().absoluteFilePath()), Bytes(wissen.Baum()));
        }
        while (wissen.Verlauf().canUndo())
            wissen.Rueckgaengig();
        EXPECT_EQ(Bytes(wissen.Baum()), anfang);
        EXPECT_EQ(Gezeigt(), Baumtext(&wissen.Baum()));
    }
}

// Öffnen takes a file over only when it is read completely: a missing file, one cut short or
// one that begins with an empty record leaves the knowledge, its origin and its history as they
// were; nobody hears of a replacement.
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
        if (datei == leer)
            EXPECT_NO_THROW(wissen.Oeffne(datei));
        else
            EXPECT_THROW(wissen.Oeffne(datei), EInOutError);
        EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Dogge,Amsel)"));
        EXPECT_EQ(wissen.Herkunft(), Pfad(QStringLiteral("a.dat")));
        EXPECT_TRUE(wissen.Veraendert());
        EXPECT_EQ(ersetzt.count(), 0);
    }
    wissen.Rueckgaengig();
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
}
