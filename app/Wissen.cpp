#include "Wissen.h"

#include "Aenderung.h"
#include "Anwendung.h"
#include "Eingabe.h"
#include "Ratedialog.h"
#include "Wissensbaum.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <utility>

// One step of the history: a change of the tree, done and undone as the history goes. A step
// that fails leaves the history and says why, with the tree as it was.
class TVerlaufsschritt : public QUndoCommand
{
public:
    // The change is done already when it enters the history.
    TVerlaufsschritt(std::unique_ptr<TAenderung> aenderung, TWissen& wissen)
        : QUndoCommand(aenderung->Name()), FAenderung(std::move(aenderung)), FWissen(wissen)
    {}

    void redo() override
    {
        if (!std::exchange(FErstesMal, false) &&
            !Aendere([this] { FAenderung->Tue(Beobachter()); }))
            return;
        Berichte(FAenderung->NachDemTun());
    }
    void undo() override
    {
        if (Aendere([this] { FAenderung->Zurueck(Beobachter()); }))
            Berichte(FAenderung->NachDemZurueck());
    }

private:
    TAenderungsbeobachter* Beobachter() const { return FWissen.FBeobachter; }
    // Nothing unwinds through the history. A change that fails has changed nothing: it leaves
    // the history, and the caller hears why.
    template <class Aenderung> bool Aendere(Aenderung aenderung)
    {
        try {
            aenderung();
            return true;
        } catch (...) {
            FWissen.FSchrittfehler = std::current_exception();
            FWissen.FSchrittGescheitert = true;
            setObsolete(true);
            return false;
        }
    }
    // What follows a change that was made: the step stays in the history.
    void Berichte(const TWissensbaum* zeigen)
    {
        try {
            FWissen.NachDemSchritt(zeigen);
        } catch (...) {
            FWissen.FSchrittfehler = std::current_exception();
        }
    }

    std::unique_ptr<TAenderung> FAenderung;
    TWissen& FWissen;
    bool FErstesMal = true;
};

namespace {

const QString StartTier = QStringLiteral("Amsel");

// Hands a game's dialogue on as it is and reports what the game learns to the knowledge, before
// the dialogue hears of it, and the way of the game.
class TLernmelder : public TRatedialog
{
public:
    TLernmelder(TRatedialog& dialog, std::function<void(TWissensbaum&, TSeite, bool)> gelernt,
                std::function<void(const std::vector<const TWissensbaum*>&)> fragt)
        : FDialog(dialog), FGelernt(std::move(gelernt)), FFragt(std::move(fragt))
    {}

    void SetzeFrage(const QString& frage) override { FDialog.SetzeFrage(frage); }
    QString GibFrage() const override { return FDialog.GibFrage(); }
    bool JaGewaehlt() const override { return FDialog.JaGewaehlt(); }
    void Protokolliere(const QString& zeile) override { FDialog.Protokolliere(zeile); }
    void Melde(const QString& text) override { FDialog.Melde(text); }
    void Warne(const QString& text, TFeld feld) override { FDialog.Warne(text, feld); }
    void ZeigeLernen(bool mitFrage) override { FDialog.ZeigeLernen(mitFrage); }
    void Gelernt(TWissensbaum& knoten, TSeite seite, bool neueFrage) override
    {
        FGelernt(knoten, seite, neueFrage);
        FDialog.Gelernt(knoten, seite, neueFrage);
    }
    QString GibTier() const override { return FDialog.GibTier(); }
    QString GibNeueFrage() const override { return FDialog.GibNeueFrage(); }
    bool WarteAufWeiter() override { return FDialog.WarteAufWeiter(); }
    void Fragt(const std::vector<const TWissensbaum*>& weg) override
    {
        FFragt(weg);
        FDialog.Fragt(weg);
    }
    TSchritt WarteAufAntwort() override { return FDialog.WarteAufAntwort(); }
    void NimmProtokollZurueck() override { FDialog.NimmProtokollZurueck(); }
    void WaehleAntwort(bool ja) override { FDialog.WaehleAntwort(ja); }

private:
    TRatedialog& FDialog;
    std::function<void(TWissensbaum&, TSeite, bool)> FGelernt;
    std::function<void(const std::vector<const TWissensbaum*>&)> FFragt;
};

} // namespace

TWissen::TWissen(const TEigenerOrdner& rettungsordner, const TEigenerOrdner& fassungsordner,
                 QObject* parent)
    : QObject(parent), FBaum(std::make_unique<TWissensbaum>(StartTier)),
      FRettungsort(rettungsordner), FRettung(rettungsordner), FFassungen(fassungsordner)
{
    connect(&FRettung, &TRettung::Gescheitert, this, &TWissen::NichtBewahrt);
}

TWissen::~TWissen()
{
    // The steps hold parts of the tree and report to the views: they go first.
    FVerlauf.clear();
}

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
    auto gelesen = std::make_unique<TWissensbaum>();
    gelesen->Laden(datei);
    // A file that begins with an empty record leaves the knowledge as it was.
    if (gelesen->Inhalt().IstLeer())
        return;
    Ersetze(std::move(gelesen), datei);
}

void TWissen::Speichere(const QString& datei, const TFassungen::TFortschritt& fortschritt)
{
    PruefeZiel(datei);
    // What the file holds now is kept first: another copy of the program may have saved into
    // it, or it is another file of the same name.
    std::optional<EInOutError> nichtBewahrt;
    try {
        FFassungen.Bewahre(datei, fortschritt);
        FFassungGescheitert = false;
    } catch (const EInOutError& fehler) {
        nichtBewahrt = fehler;
    }
    const QString wo = FFassungen.Ordner().isEmpty()
                           ? QString()
                           : QStringLiteral(" in „%1“").arg(FFassungen.Ordner());
    TSatzdatei ziel = TSatzdatei::ZumSchreiben(datei, TSatzfolge::Groesse(FBaum.get()), [&] {
        // Written in place, a killed save would leave the file half written, with nothing to
        // get it back from.
        if (nichtBewahrt)
            throw EInOutError(nichtBewahrt->Nummer(),
                              QStringLiteral("Die Datei bleibt, wie sie war: ihr bisheriger "
                                             "Inhalt kann nicht%1 aufbewahrt werden (%2). "
                                             "Speichern Sie unter einem anderen Namen")
                                  .arg(wo, QString::fromUtf8(nichtBewahrt->what())));
    });
    TWissensbaum::KnotenSchreiben(FBaum.get(), ziel);
    ziel.Schliesse();
    if (nichtBewahrt && !std::exchange(FFassungGescheitert, true))
        emit NichtBewahrt(QStringLiteral("„%1“ ist gespeichert, aber was die Datei vorher "
                                         "enthielt, kann nicht%2 aufbewahrt werden: %3")
                              .arg(QFileInfo(datei).fileName(), wo,
                                   MitPunkt(QString::fromUtf8(nichtBewahrt->what()))));
    // A device or a FIFO keeps nothing: the knowledge stays unsaved, and rescued. Said, so that
    // nobody takes it for saved.
    if (!ziel.IstDatei()) {
        emit NichtBewahrt(QStringLiteral("„%1“ ist keine Datei: das Wissen ist dort nicht "
                                         "gespeichert. Speichern Sie es mit „Speichern unter...“ "
                                         "in eine Datei.")
                              .arg(QFileInfo(datei).fileName()));
        return;
    }
    FFassungen.Raeume(datei);
    FRettung.Gespeichert(datei);
    FHerkunft = datei;
    FVerlauf.setClean();
}

void TWissen::PruefeZiel(const QString& datei) const
{
    // The folder the file goes in, by the name given and, through a link, where it leads.
    QStringList ordner{QFileInfo(datei).absolutePath()};
    const QString ziel = QFileInfo(datei).canonicalFilePath();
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
                gleich = gleich || (::stat(QFile::encodeName(pfad).constData(), &dort) == 0 &&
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
    FVerlauf.clear();
    FBaum = std::move(baum);
    FHerkunft = herkunft;
    FRettung.SetzeHerkunft(herkunft);
    emit Ersetzt();
}

void TWissen::Raten(TRatedialog& dialog)
{
    PruefeFrei();
    const auto ende = qScopeGuard([this] {
        FSpielLaeuft = false;
        emit SpielWechselt(false);
    });
    FSpielLaeuft = true;
    emit SpielWechselt(true);
    TLernmelder melder(
        dialog,
        [this](TWissensbaum& knoten, TSeite seite, bool neueFrage) {
            std::unique_ptr<TAenderung> gelernt = Gelerntes(knoten, seite, neueFrage);
            // Learning changed the tree by itself, unseen by the views; taken back at once, it
            // is done again as a step of the history, which they follow row by row.
            gelernt->Zurueck(nullptr);
            try {
                Fuehreaus(gelernt);
            } catch (...) {
                // The animal stays learned, whatever the views could not follow.
                if (gelernt)
                    BehalteGelerntes(*gelernt);
                throw;
            }
        },
        [this](const std::vector<const TWissensbaum*>& weg) { emit SpielFragt(weg); });
    FBaum->Raten(melder);
}

QString TWissen::Einwand(const TWissensbaum& knoten, const QString& text) const
{
    const std::vector<const TWissensbaum*> weg = Weg(knoten);
    if (weg.empty())
        return {};
    return PruefeNamen(text, weg).fehler;
}

QString TWissen::Benenne(TWissensbaum& knoten, const QString& text)
{
    PruefeFrei();
    const std::vector<const TWissensbaum*> weg = Weg(knoten);
    if (weg.empty())
        return {};
    const TEingabe eingabe = PruefeNamen(text, weg);
    if (!eingabe.Gut())
        return eingabe.fehler;
    if (!(eingabe.inhalt == knoten.Inhalt())) {
        std::unique_ptr<TAenderung> umbenennen = Umbenennen(knoten, eingabe.inhalt);
        Fuehreaus(umbenennen);
    }
    return {};
}

QString TWissen::Loesche(TWissensbaum& tier)
{
    PruefeFrei();
    const std::vector<const TWissensbaum*> weg = Weg(tier);
    if (weg.empty())
        return {};
    // The tree is this object's own: the way through it may change it.
    const auto oben = [&weg](std::size_t stufen) {
        return weg.size() > stufen ? const_cast<TWissensbaum*>(weg[weg.size() - 1 - stufen])
                                   : nullptr;
    };
    TLoeschbar loeschen = Loeschen(oben(2), oben(1), tier);
    if (!loeschen.aenderung)
        return loeschen.grund;
    Fuehreaus(loeschen.aenderung);
    return {};
}

void TWissen::Tausche(TWissensbaum& frage)
{
    PruefeFrei();
    if (frage.IstBlatt() || Weg(frage).empty())
        return;
    std::unique_ptr<TAenderung> tauschen = ::Tauschen(frage);
    Fuehreaus(tauschen);
}

template <class Aufruf> void TWissen::ImVerlauf(Aufruf aufruf)
{
    FSchrittfehler = nullptr;
    FSchrittGescheitert = false;
    aufruf();
    const std::exception_ptr fehler = std::exchange(FSchrittfehler, nullptr);
    if (!fehler)
        return;
    if (!std::exchange(FSchrittGescheitert, false))
        std::rethrow_exception(fehler);
    // The step that failed has left the history with the nodes it held, which other steps may
    // name: the history begins anew from the tree as it is.
    FVerlauf.clear();
    try {
        std::rethrow_exception(fehler);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& grund) {
        throw std::runtime_error(std::string(grund.what()) +
                                 " Rückgängig und Wiederholen beginnen von hier an neu.");
    }
}

void TWissen::BehalteGelerntes(TAenderung& gelernt)
{
    emit WirdErsetzt();
    FVerlauf.clear();
    try {
        gelernt.Tue(nullptr);
    } catch (const std::logic_error&) {
        // It was done, as far as it got.
    }
    emit Ersetzt();
    FRettung.Behalte(*FBaum);
}

void TWissen::Rueckgaengig()
{
    PruefeFrei();
    ImVerlauf([this] { FVerlauf.undo(); });
}

void TWissen::Wiederhole()
{
    PruefeFrei();
    ImVerlauf([this] { FVerlauf.redo(); });
}

std::vector<const TWissensbaum*> TWissen::Weg(const TWissensbaum& knoten) const
{
    std::vector<const TWissensbaum*> weg;
    bool gefunden = false;
    Durchlaufe(FBaum.get(), [&](const TBinBaum& k, int ebene, TSeite) {
        weg.resize(std::size_t(ebene));
        weg.push_back(static_cast<const TWissensbaum*>(&k));
        gefunden = &k == &knoten;
        return !gefunden;
    });
    if (!gefunden)
        weg.clear();
    return weg;
}

void TWissen::Fuehreaus(std::unique_ptr<TAenderung>& aenderung)
{
    // Done before it enters the history, so that a change that fails is not kept.
    aenderung->Tue(FBeobachter);
    ImVerlauf([&] { FVerlauf.push(new TVerlaufsschritt(std::move(aenderung), *this)); });
}

void TWissen::NachDemSchritt(const TWissensbaum* zeigen)
{
    FRettung.Behalte(*FBaum);
    emit Geaendert(zeigen);
}
