#include "Wissen.h"

#include "Aenderung.h"
#include "Dateiname.h"
#include "Eingabe.h"
#include "Ersetzung.h"
#include "Fehler.h"
#include "Ratedialog.h"
#include "Satzschreiber.h"
#include "Wissensbaum.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

namespace {

const QString StartTier = QStringLiteral("Amsel");

// Tells the way of a game on, as the knowledge's signal.
class TSpielmelder : public TSpielbeobachter
{
public:
    explicit TSpielmelder(TWissen& wissen) : FWissen(wissen) {}
    void Fragt(const std::vector<const TWissensbaum*>& weg) override
    {
        emit FWissen.SpielFragt(weg);
    }

private:
    TWissen& FWissen;
};

} // namespace

TWissen::TWissen(const TEigenerOrdner& rettungsordner, const TEigenerOrdner& fassungsordner,
                 QObject* parent)
    : QObject(parent), FBaum(std::make_unique<TWissensbaum>(StartTier)),
      FVerlauf([this](const TWissensbaum* zeigen) { NachDemSchritt(zeigen); },
               [this] { ZeigeNeu(); }),
      FRettungsort(rettungsordner), FRettung(rettungsordner), FFassungen(fassungsordner)
{
    connect(&FRettung, &TRettung::Gescheitert, this, &TWissen::Hinweis);
}

TWissen::~TWissen() = default;

void TWissen::PruefeFrei() const
{
    // Nothing may change the tree under a running game: its walk stands on a node of it.
    if (FSpielLaeuft)
        throw std::logic_error("Während eines Spiels ändert sich das Wissen nicht.");
}

void TWissen::Neu()
{
    Ersetze(std::make_unique<TWissensbaum>(StartTier), {});
}

void TWissen::Oeffne(const QString& datei)
{
    PruefeFrei();
    // As the file is before it is read: a change meanwhile counts as one from elsewhere.
    const std::optional<TDateistand> stand = TDateistand::An(datei);
    auto gelesen = std::make_unique<TWissensbaum>();
    gelesen->Laden(datei);
    // A file that begins with an empty record leaves the knowledge as it was, and says so.
    if (gelesen->Inhalt().IstLeer())
        throw OhneWissen();
    Ersetze(std::move(gelesen), datei);
    FStand = stand;
}

void TWissen::Speichere(const QString& datei, const TFassungen::TFortschritt& fortschritt)
{
    PruefeZiel(datei);
    TErsetzung ersetzung(FFassungen, datei, FStand, fortschritt);
    TSatzschreiber ziel = TSatzschreiber::ZumSchreiben(
        datei, TSatzfolge::Groesse(FBaum.get()),
        [&](bool anDerStelle) { ersetzung.VorDemSchreiben(anDerStelle); });
    TWissensbaum::KnotenSchreiben(FBaum.get(), ziel);
    ziel.Schliesse([&](int deskriptor, const TDateistand& stand) {
        return ersetzung.Bewahre(deskriptor, stand);
    });
    const QString name = QFileInfo(datei).fileName();
    // The file this knowledge came from, changed by someone else since it was read or saved
    // here: what they saved is not lost, but they are to know where it is.
    const bool anderswo = GleicheDatei(datei, FHerkunft) && ersetzung.Anderswo();
    if (const std::optional<EInOutError>& nichtBewahrt = ersetzung.NichtBewahrt()) {
        SageNichtBewahrt(name, *nichtBewahrt, NameAusBytes(ziel.Beiseite()), anderswo);
    } else if (anderswo) {
        emit Hinweis(QStringLiteral("„%1“ ist gespeichert. Die Datei war aber inzwischen anderswo "
                                    "geändert worden, vielleicht in einem anderen Fenster oder an "
                                    "einem anderen Rechner. Was dort gespeichert war, ist "
                                    "aufbewahrt als „%2“. Sie öffnen es mit „Öffnen...“: links im "
                                    "Dialog steht „Frühere Fassungen“.")
                         .arg(name, QFileInfo(ersetzung.Fassung()).fileName()));
    }
    if (!ersetzung.NichtBewahrt())
        FFassungGescheitert = false;
    // A device or a FIFO keeps nothing: the knowledge stays unsaved, and rescued. Said, so that
    // nobody takes it for saved.
    if (!ziel.IstDatei()) {
        emit Hinweis(QStringLiteral("„%1“ ist keine Datei: das Wissen ist dort nicht "
                                    "gespeichert. Speichern Sie es mit „Speichern unter...“ "
                                    "in eine Datei.")
                         .arg(name));
        return;
    }
    FFassungen.Raeume(datei);
    // The file is whole: a save of it that was killed before needs no word any more.
    for (const TFassungen::TUnterbrochen& unterbrochen : FFassungen.Unterbrochene(datei))
        FFassungen.Erledige(unterbrochen);
    // Another program may have put its file there since: the kept knowledge goes only while the
    // file there is this save's.
    const std::optional<TDateistand> jetzt = TDateistand::An(datei);
    if (jetzt && *jetzt == ziel.Stand())
        FRettung.Gespeichert(datei);
    FHerkunft = datei;
    FStand = ziel.Stand();
    FVerlauf.SetzeSauber();
}

void TWissen::SageNichtBewahrt(const QString& name, const EInOutError& fehler,
                               const QString& beiseite, bool anderswo)
{
    // A run of the same failure is said once; a file set aside or changed elsewhere each time.
    if (beiseite.isEmpty() && !anderswo && std::exchange(FFassungGescheitert, true))
        return;
    FFassungGescheitert = true;
    const QString wo = FFassungen.Ordner().isEmpty()
                           ? QString()
                           : QStringLiteral(" in „%1“").arg(FFassungen.Ordner());
    QString meldung = QStringLiteral("„%1“ ist gespeichert, aber was die Datei vorher enthielt, "
                                     "kann nicht%2 aufbewahrt werden: %3")
                          .arg(name, wo, MitPunkt(QString::fromUtf8(fehler.what())));
    if (anderswo)
        meldung += QStringLiteral(" Die Datei war inzwischen anderswo geändert worden, vielleicht "
                                  "in einem anderen Fenster oder an einem anderen Rechner.");
    if (!beiseite.isEmpty())
        meldung +=
            QStringLiteral(" Es liegt daneben als „%1“.").arg(QFileInfo(beiseite).fileName());
    emit Hinweis(meldung);
}

bool TWissen::GleicheDatei(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return Eindeutig(a) == Eindeutig(b);
}

void TWissen::PruefeZiel(const QString& datei) const
{
    // The folder the file goes in, by the name given and, through a link, where it leads.
    QStringList ordner{QFileInfo(Absolut(datei)).path()};
    const QString ziel = Aufgeloest(datei);
    if (!ziel.isEmpty())
        ordner.append(QFileInfo(ziel).absolutePath());
    for (const TEigenerOrdner* eigen : {&FRettungsort, &FFassungen.Ort()}) {
        bool gleich = false;
        try {
            const std::optional<TOrdner> offen = TOrdner::Oeffne(*eigen, false);
            if (!offen)
                continue;
            const struct stat info = offen->Info();
            for (const QString& pfad : ordner) {
                struct stat dort
                {
                };
                gleich = gleich || (::stat(BytesAusName(pfad).constData(), &dort) == 0 &&
                                    dort.st_dev == info.st_dev && dort.st_ino == info.st_ino);
            }
        } catch (const EInOutError&) {
            // A folder that cannot be used holds nothing of the program's.
        }
        if (gleich)
            throw EInOutError(EACCES, QStringLiteral("In „%1“ räumt Faunadrom selbst auf. "
                                                     "Speichern Sie bitte in einem anderen Ordner")
                                          .arg(QFileInfo(eigen->Pfad()).fileName()));
    }
}

void TWissen::Uebernimm(std::unique_ptr<TWissensbaum> baum, const QString& herkunft)
{
    Ersetze(std::move(baum), herkunft);
}

void TWissen::Beende()
{
    Ersetze(nullptr, {});
}

void TWissen::Rette()
{
    if (FBaum)
        FRettung.SchreibeAus();
}

void TWissen::Ersetze(std::unique_ptr<TWissensbaum> baum, const QString& herkunft)
{
    PruefeFrei();
    Rette();
    emit WirdErsetzt();
    FVerlauf.Leere();
    FBaum = std::move(baum);
    FHerkunft = herkunft;
    FStand.reset();
    FRettung.SetzeHerkunft(herkunft);
    emit Ersetzt();
}

const TWissensbaum* TWissen::Raten(TRatedialog& dialog)
{
    PruefeFrei();
    const auto ende = qScopeGuard([this] {
        FSpielLaeuft = false;
        emit SpielWechselt(false);
    });
    FSpielLaeuft = true;
    emit SpielWechselt(true);
    TSpielmelder melder(*this);
    const std::optional<TLektion> lektion = FBaum->Raten(dialog, &melder);
    if (!lektion)
        return nullptr;
    // The game has learned; the tree learns it as a step of the history, as any change.
    std::unique_ptr<TAenderung> lernen = Lernen(*lektion);
    const TWissensbaum* tier = lernen->NachDemTun();
    FVerlauf.Fuehreaus(std::move(lernen));
    return tier;
}

THinzunahme TWissen::Hinzunehmen(const QString& datei, THinzunahmeFrager& frager)
{
    PruefeFrei();
    return Hinzunehmen(*Lies(datei), QFileInfo(datei).fileName(), frager);
}

std::unique_ptr<TWissensbaum> TWissen::Lies(const QString& datei)
{
    auto quelle = std::make_unique<TWissensbaum>();
    quelle->Laden(datei);
    if (quelle->Inhalt().IstLeer())
        throw OhneWissen();
    return quelle;
}

THinzunahme TWissen::Hinzunehmen(const TWissensbaum& quelle, const QString& name,
                                 THinzunahmeFrager& frager)
{
    PruefeFrei();
    // A rescue under way reads the tree between events, and the questions let events run: it
    // is written out first.
    Rette();
    // While the user is asked, the tree holds what is taken in so far, which the views were not
    // told of: they let go of the tree at the first question and show it anew at the end.
    class TVorDerErstenFrage : public THinzunahmeFrager
    {
    public:
        TVorDerErstenFrage(TWissen& wissen, THinzunahmeFrager& frager)
            : FWissen(wissen), FFrager(frager)
        {}
        std::optional<bool> Antwort(const TInhalt& tier, const TInhalt& frage,
                                    THerkunft herkunft) override
        {
            Gefragt();
            return FFrager.Antwort(tier, frage, herkunft);
        }
        std::optional<QString> Trennfrage(const TInhalt& tier, const TInhalt& anderes,
                                          const QString& einwand) override
        {
            Gefragt();
            return FFrager.Trennfrage(tier, anderes, einwand);
        }
        bool gefragt = false;

    private:
        void Gefragt()
        {
            // Set first: Ersetzt follows, even where a view cannot let go.
            if (!std::exchange(gefragt, true))
                emit FWissen.WirdErsetzt();
        }
        TWissen& FWissen;
        THinzunahmeFrager& FFrager;
    } vorDerErstenFrage(*this, frager);
    THinzunahme ergebnis;
    try {
        ergebnis = ::Hinzunehmen(*FBaum, quelle, vorDerErstenFrage, name);
    } catch (...) {
        if (vorDerErstenFrage.gefragt)
            emit Ersetzt();
        throw;
    }
    if (vorDerErstenFrage.gefragt)
        emit Ersetzt();
    if (ergebnis.aenderung)
        FVerlauf.Fuehreaus(std::move(ergebnis.aenderung));
    return ergebnis;
}

bool TWissen::Enthaelt(const TWissensbaum& knoten) const
{
    return FBaum && &knoten.Wurzel() == FBaum.get();
}

QString TWissen::Einwand(const TWissensbaum& knoten, const QString& text) const
{
    if (!Enthaelt(knoten))
        return {};
    return PruefeNamen(text, Weg(knoten)).fehler;
}

QString TWissen::Benenne(TWissensbaum& knoten, const QString& text)
{
    PruefeFrei();
    if (!Enthaelt(knoten))
        return {};
    const TEingabe eingabe = PruefeNamen(text, Weg(knoten));
    if (!eingabe.Gut())
        return eingabe.fehler;
    if (!(eingabe.inhalt == knoten.Inhalt()))
        FVerlauf.Fuehreaus(Umbenennen(knoten, eingabe.inhalt));
    return {};
}

QString TWissen::Loesche(TWissensbaum& tier)
{
    PruefeFrei();
    if (!Enthaelt(tier))
        return {};
    TLoeschbar loeschen = Loeschen(tier);
    if (!loeschen.aenderung)
        return loeschen.grund;
    FVerlauf.Fuehreaus(std::move(loeschen.aenderung));
    return {};
}

void TWissen::Tausche(TWissensbaum& frage)
{
    PruefeFrei();
    if (frage.IstBlatt() || !Enthaelt(frage))
        return;
    FVerlauf.Fuehreaus(Tauschen(frage));
}

void TWissen::Rueckgaengig()
{
    PruefeFrei();
    FVerlauf.Rueckgaengig();
}

void TWissen::Wiederhole()
{
    PruefeFrei();
    FVerlauf.Wiederhole();
}

void TWissen::NachDemSchritt(const TWissensbaum* zeigen)
{
    FRettung.Behalte(*FBaum);
    emit Geaendert(zeigen);
}

void TWissen::ZeigeNeu()
{
    emit WirdErsetzt();
    emit Ersetzt();
}
