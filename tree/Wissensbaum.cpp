#include "Wissensbaum.h"

#include "Eingabe.h"
#include "Knotenspeicher.h"
#include "Ratedialog.h"
#include "Satzleser.h"
#include "Satzschreiber.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

const QString Ratefrage = QStringLiteral("Ist das Tier ein(e) ");

struct TNeuesWissen
{
    TInhalt tier;
    TInhalt frage;
};

QString SchonGeraten(const TInhalt& tier)
{
    return QStringLiteral("„%1“ ist das Tier, das ich geraten habe. Bitte geben Sie das Tier "
                          "an, an das Sie gedacht haben.")
        .arg(tier.Text());
}

QString SchonGefragt(const TInhalt& frage)
{
    return QStringLiteral("„%1?“ wurde in diesem Spiel schon gefragt und kann das neue Tier "
                          "nicht unterscheiden. Bitte geben Sie eine andere "
                          "Unterscheidungsfrage an.")
        .arg(frage.Text());
}

QString GehoertZumLetzten(const TInhalt& tier)
{
    return QStringLiteral("Die Frage gehört noch zum letzten Tier. Bitte geben Sie eine Frage für "
                          "„%1“ an.")
        .arg(tier.Text());
}

// Asks on the learning panel until the input can be taken. Nothing when the program ends
// meanwhile: it is ending, so nothing is learned; nothing either after a step back. With a guess,
// the new animal must be another, and the question none of those asked on the way, which would
// send the game past the new animal for good. A question left standing from the last lesson is
// that lesson's.
std::optional<TNeuesWissen> ErfrageNeuesWissen(TRatedialog& dialog, bool mitFrage,
                                               const TInhalt* geraten,
                                               const std::vector<TInhalt>& gefragt, bool& zurueck)
{
    dialog.ZeigeLernen(mitFrage);
    for (;;) {
        const TRatedialog::TSchritt schritt = dialog.WarteAufEingabe();
        zurueck = schritt == TRatedialog::TSchritt::Zurueck;
        if (schritt != TRatedialog::TSchritt::Weiter)
            return std::nullopt;
        const TEingabe tier = PruefeTier(dialog.GibTier());
        const TEingabe frage = mitFrage ? PruefeFrage(dialog.GibNeueFrage()) : TEingabe{};
        const auto schonGefragt =
            std::find_if(gefragt.begin(), gefragt.end(),
                         [&](const TInhalt& f) { return SagtDasselbe(f, frage.inhalt); });
        if (!tier.Gut())
            dialog.Warne(tier.fehler, TRatedialog::TFeld::Tier);
        else if (geraten && SagtDasselbe(tier.inhalt, *geraten))
            dialog.Warne(SchonGeraten(*geraten), TRatedialog::TFeld::Tier);
        else if (!frage.Gut())
            dialog.Warne(frage.fehler, TRatedialog::TFeld::Frage);
        else if (mitFrage && dialog.FrageWieZuletzt())
            dialog.Warne(GehoertZumLetzten(tier.inhalt), TRatedialog::TFeld::Frage);
        else if (mitFrage && schonGefragt != gefragt.end())
            dialog.Warne(SchonGefragt(*schonGefragt), TRatedialog::TFeld::Frage);
        else
            return TNeuesWissen{tier.inhalt, frage.inhalt};
    }
}

} // namespace

namespace {
TKnotenspeicher& Knotenspeicher()
{
    // No more alignment than a node needs: a slot of 88 bytes, not 96.
    static TKnotenspeicher speicher(sizeof(TWissensbaum), alignof(TWissensbaum));
    return speicher;
}
} // namespace

// A node's text fills the room its fields leave: a million nodes take 88 MB.
static_assert(sizeof(TWissensbaum) <= 88);

void* TWissensbaum::operator new(std::size_t groesse)
{
    if (groesse == sizeof(TWissensbaum))
        return Knotenspeicher().Hole();
    return ::operator new(groesse);
}

void TWissensbaum::operator delete(void* knoten, std::size_t groesse) noexcept
{
    if (groesse == sizeof(TWissensbaum))
        return Knotenspeicher().Gib(knoten);
    ::operator delete(knoten);
}

TWissensbaum::TWissensbaum(const QString& text)
{
    const auto inhalt = TInhalt::AusText(text);
    if (!inhalt)
        throw std::invalid_argument("text outside Windows-1252");
    FInhalt = *inhalt;
}

TWissensbaum* TWissensbaum::Als(TBinBaum* knoten)
{
    if (IstLeer(knoten))
        return nullptr;
    return &dynamic_cast<TWissensbaum&>(*knoten);
}

std::optional<TLektion> TWissensbaum::Raten(TRatedialog& dialog, TSpielbeobachter* beobachter)
{
    // A walk from the root to one leaf; written as a loop so that a deep tree costs no stack.
    // The way so far, for a step back and as the followers are told it; the questions on it have
    // been asked, and a new one must be another.
    std::vector<TWissensbaum*> weg{this};
    std::vector<const TWissensbaum*> gezeigt{this};
    for (;;) {
        TWissensbaum* knoten = weg.back();
        const bool blatt = knoten->IstBlatt();
        if (beobachter)
            beobachter->Fragt(gezeigt);
        dialog.SetzeFrage(blatt ? Ratefrage + knoten->GibInhalt() + u'?'
                                : knoten->GibInhalt() + u'?');
        // At the first question there is nothing to go back to.
        TRatedialog::TSchritt schritt = dialog.WarteAufAntwort();
        while (schritt == TRatedialog::TSchritt::Zurueck && weg.size() == 1)
            schritt = dialog.WarteAufAntwort();
        // Nobody is left to answer: the game ends here, however deep it is.
        if (schritt == TRatedialog::TSchritt::Ende)
            return std::nullopt;
        if (schritt == TRatedialog::TSchritt::Zurueck) {
            weg.pop_back();
            gezeigt.pop_back();
            dialog.NimmProtokollZurueck();
            dialog.WaehleAntwort(weg.back()->Links() == knoten);
            continue;
        }
        const bool ja = dialog.JaGewaehlt();
        if (blatt && ja) {
            dialog.Melde(QStringLiteral("Ich bin gut..."));
            return std::nullopt;
        }
        dialog.Protokolliere(dialog.GibFrage() +
                             (ja ? QStringLiteral(" |ja") : QStringLiteral(" |nein")));
        TWissensbaum* weiter = blatt ? nullptr : ja ? knoten->Links() : knoten->Rechts();
        if (!weiter) {
            TLernausgang ausgang;
            if (blatt) {
                std::vector<TInhalt> gefragt;
                gefragt.reserve(weg.size() - 1);
                for (auto it = weg.begin(); it + 1 != weg.end(); ++it)
                    gefragt.push_back((*it)->FInhalt);
                ausgang = knoten->Lernen(dialog, gefragt);
            } else {
                ausgang = knoten->LerneTeilbaum(dialog, ja ? TSeite::Ja : TSeite::Nein);
            }
            if (!ausgang.zurueck)
                return ausgang.lektion;
            // Back to what was answered last, as a step back from a question goes: its
            // protocol line goes, its answer stands.
            dialog.NimmProtokollZurueck();
            dialog.ZeigeRaten();
            continue;
        }
        weg.push_back(weiter);
        gezeigt.push_back(weiter);
    }
}

TWissensbaum::TLernausgang TWissensbaum::Lernen(TRatedialog& dialog,
                                                const std::vector<TInhalt>& gefragt)
{
    TLernausgang ausgang;
    if (const auto neu = ErfrageNeuesWissen(dialog, true, &FInhalt, gefragt, ausgang.zurueck))
        ausgang.lektion = TLektion{this, TSeite::Ja, neu->tier, neu->frage};
    return ausgang;
}

TWissensbaum::TLernausgang TWissensbaum::LerneTeilbaum(TRatedialog& dialog, TSeite seite)
{
    TLernausgang ausgang;
    if (const auto neu = ErfrageNeuesWissen(dialog, false, nullptr, {}, ausgang.zurueck))
        ausgang.lektion = TLektion{this, seite, neu->tier, std::nullopt};
    return ausgang;
}

void TWissensbaum::Speichern(const QString& Dateiname) const
{
    TSatzschreiber datei = TSatzschreiber::ZumSchreiben(Dateiname, TSatzfolge::Groesse(this));
    KnotenSchreiben(this, datei);
    datei.Schliesse();
}

void TWissensbaum::Laden(const QString& Dateiname)
{
    // Read into a tree of its own first, so that a failure part-way changes nothing.
    TSatzleser datei(Dateiname);
    TWissensbaum gelesen;
    gelesen.KnotenLesen(datei);
    datei.Schliesse();
    if (gelesen.FInhalt.IstLeer())
        return;
    FInhalt = gelesen.FInhalt;
    SetzeLinks(gelesen.NimmLinks());
    SetzeRechts(gelesen.NimmRechts());
}

void TWissensbaum::KnotenSchreiben(const TWissensbaum* knoten, TSatzschreiber& datei)
{
    TSatzfolge folge(knoten);
    TSatz satz{};
    while (folge.Naechster(satz))
        datei.Schreibe(satz);
}

void TWissensbaum::KnotenLesen(TSatzleser& datei)
{
    if (datei.Vorrat()[0] == 0) {
        datei.Weiter(1);
        return;
    }
    FInhalt = TInhalt::AusSatz(datei.Vorrat().data());
    datei.Weiter(1);
    SetzeLinks(nullptr);
    SetzeRechts(nullptr);
    // The places still to be filled, in the order the records fill them, the next one last: a
    // node's record opens its "nein" side and above it its "ja" side; an empty record leaves
    // its place empty. The tree is read when no place is left.
    struct TPlatz
    {
        std::unique_ptr<TBinBaum>* seite;
        TWissensbaum* eltern;
    };
    std::vector<TPlatz> offen{{&RechtsPlatz(), this}, {&LinksPlatz(), this}};
    while (!offen.empty()) {
        const QByteArrayView vorrat = datei.Vorrat();
        qsizetype gelesen = 0;
        for (const char* satz = vorrat.data(); gelesen < vorrat.size() && !offen.empty();
             satz += SatzGroesse, gelesen += SatzGroesse) {
            const TPlatz platz = offen.back();
            offen.pop_back();
            if (satz[0] == 0)
                continue;
            auto* knoten = new TWissensbaum(TAusSatz{satz}, platz.eltern);
            platz.seite->reset(knoten);
            offen.push_back({&knoten->RechtsPlatz(), knoten});
            offen.push_back({&knoten->LinksPlatz(), knoten});
        }
        datei.Weiter(gelesen / SatzGroesse);
    }
    ZaehleAenderung();
}

bool TSatzfolge::Naechster(TSatz& satz)
{
    if (FOffen.empty())
        return false;
    const TWissensbaum* knoten = FOffen.back();
    FOffen.pop_back();
    satz.fill(0);
    if (knoten) {
        const QByteArrayView text = knoten->Inhalt().Bytes();
        satz[0] = static_cast<char>(text.size());
        std::copy(text.begin(), text.end(), satz.begin() + 1);
        FOffen.push_back(knoten->Rechts());
        FOffen.push_back(knoten->Links());
    }
    return true;
}

qint64 TSatzfolge::Groesse(const TWissensbaum* wurzel)
{
    // A tree of k nodes has k + 1 missing sides.
    qint64 knoten = 0;
    Durchlaufe(wurzel, [&](const TBinBaum&, int, TSeite) { ++knoten; });
    return (2 * knoten + 1) * SatzGroesse;
}
