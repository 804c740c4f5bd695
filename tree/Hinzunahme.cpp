#include "Hinzunahme.h"

#include "Eingabe.h"
#include "Lektion.h"
#include "Wissensbaum.h"

#include <QHash>
#include <QSet>

#include <unordered_map>
#include <utility>

namespace {

// Several changes as one step of the history: done in their order, undone the other way. One
// that cannot be done leaves the tree as the step found it.
class TSammlung : public TAenderung
{
public:
    TSammlung(QString name, std::vector<std::unique_ptr<TAenderung>> schritte)
        : FName(std::move(name)), FSchritte(std::move(schritte))
    {}

    QString Name() const override { return FName; }

    void Tue(TAenderungsbeobachter* b) override
    {
        std::size_t getan = 0;
        try {
            for (; getan < FSchritte.size(); ++getan)
                FSchritte[getan]->Tue(b);
        } catch (...) {
            while (getan > 0)
                FSchritte[--getan]->Zurueck(b);
            throw;
        }
    }

    void Zurueck(TAenderungsbeobachter* b) override
    {
        std::size_t offen = FSchritte.size();
        try {
            for (; offen > 0; --offen)
                FSchritte[offen - 1]->Zurueck(b);
        } catch (...) {
            for (; offen < FSchritte.size(); ++offen)
                FSchritte[offen]->Tue(b);
            throw;
        }
    }

    const TWissensbaum* NachDemTun() const override { return FSchritte.back()->NachDemTun(); }
    const TWissensbaum* NachDemZurueck() const override
    {
        return FSchritte.front()->NachDemZurueck();
    }

private:
    QString FName;
    std::vector<std::unique_ptr<TAenderung>> FSchritte;
};

// One question on an animal's way in the other tree, and the answer that leads on to it.
struct TSchritt
{
    const TWissensbaum* frage;
    bool ja;
    QString form; // the question's text as texts are compared, made once for all below it
};

TWissensbaum* Kind(const TWissensbaum& frage, bool ja)
{
    return ja ? frage.Links() : frage.Rechts();
}

// Why a question given to tell tier from the animal anderes cannot be taken, or nothing: as
// learning refuses it, because it is longer than a node holds (a field of the window takes no
// more), because the way to anderes asks it already (oben, as texts are compared), or because it
// is anderes.
QString Einwand(const QString& text, const TInhalt& tier, const TWissensbaum& anderes,
                const QSet<QString>& oben)
{
    QString eingegeben = text.normalized(QString::NormalizationForm_C).trimmed();
    if (eingegeben.endsWith(u'?'))
        eingegeben.chop(1);
    if (eingegeben.trimmed().size() > TInhalt::MaxLaenge)
        return QStringLiteral("Die Frage ist länger als %1 Zeichen. Bitte geben Sie eine kürzere "
                              "Frage an.")
            .arg(TInhalt::MaxLaenge);
    const TEingabe frage = PruefeFrage(text);
    if (!frage.Gut())
        return frage.fehler;
    if (oben.contains(Vergleichsform(frage.inhalt.Text())))
        return QStringLiteral("„%1?“ wird auf dem Weg zu „%2“ schon gefragt und kann die beiden "
                              "nicht unterscheiden. Bitte geben Sie eine andere Frage an.")
            .arg(frage.inhalt.Text(), anderes.GibInhalt());
    if (SagtDasselbe(frage.inhalt, anderes.Inhalt()))
        return QStringLiteral("„%1“ ist das Tier, von dem „%2“ unterschieden werden soll. Bitte "
                              "geben Sie eine Frage an.")
            .arg(frage.inhalt.Text(), tier.Text());
    return {};
}

// The walk, with what it has found so far. The changes are done to ziel as they are found, so
// that each animal meets those before it, and undone at the end.
class THinzunehmer
{
public:
    THinzunehmer(TWissensbaum& ziel, THinzunahmeFrager& frager) : FZiel(ziel), FFrager(frager)
    {
        std::vector<const TWissensbaum*> offen{&ziel};
        while (!offen.empty()) {
            const TWissensbaum* knoten = offen.back();
            offen.pop_back();
            if (knoten->IstBlatt())
                FTiere.insert(Vergleichsform(knoten->GibInhalt()));
            for (const TWissensbaum* kind : {knoten->Links(), knoten->Rechts()})
                if (kind)
                    offen.push_back(kind);
        }
    }

    // Takes in every animal of quelle, in its order, "ja" before "nein".
    void Nimm(const TWissensbaum& quelle)
    {
        // A node still to visit, the length of its way and the last step of it.
        struct TOffen
        {
            const TWissensbaum* knoten;
            std::size_t tiefe;
            TSchritt dahin;
        };
        std::vector<TOffen> offen{{&quelle, 0, {nullptr, true, {}}}};
        std::vector<TSchritt> weg;
        while (!offen.empty()) {
            const TOffen jetzt = offen.back();
            offen.pop_back();
            weg.resize(jetzt.tiefe);
            if (jetzt.tiefe > 0)
                weg.back() = jetzt.dahin;
            if (jetzt.knoten->IstBlatt()) {
                Nimm(jetzt.knoten->Inhalt(), weg);
                continue;
            }
            const QString form = Vergleichsform(jetzt.knoten->GibInhalt());
            for (const bool ja : {false, true})
                if (const TWissensbaum* kind = Kind(*jetzt.knoten, ja))
                    offen.push_back({kind, jetzt.tiefe + 1, {jetzt.knoten, ja, form}});
        }
    }

    // Undoes what was done and hands it on as one change.
    THinzunahme Ergebnis(const QString& name)
    {
        ZurueckAlles();
        THinzunahme ergebnis;
        ergebnis.aufgenommen = int(FGetan.size());
        ergebnis.bekannt = FBekannt;
        ergebnis.ausgelassen = std::move(FAusgelassen);
        if (ergebnis.aufgenommen > 0)
            ergebnis.aenderung =
                std::make_unique<TSammlung>(QStringLiteral("%1 aus „%2“ hinzunehmen")
                                                .arg(AnzahlTiere(ergebnis.aufgenommen), name),
                                            std::move(FGetan));
        return ergebnis;
    }

    void ZurueckAlles()
    {
        for (std::size_t offen = FGetan.size(); offen > 0; --offen)
            FGetan[offen - 1]->Zurueck(nullptr);
    }

private:
    void Nimm(const TInhalt& tier, const std::vector<TSchritt>& weg)
    {
        const QString name = Vergleichsform(tier.Text());
        if (FTiere.contains(name)) {
            ++FBekannt;
            return;
        }
        QHash<QString, bool> antworten;
        for (const TSchritt& schritt : weg)
            antworten.insert(schritt.form, schritt.ja);
        TWissensbaum* knoten = &FZiel;
        while (!knoten->IstBlatt()) {
            const auto bekannt = antworten.constFind(Form(*knoten));
            const std::optional<bool> ja =
                bekannt != antworten.cend()
                    ? std::optional<bool>(*bekannt)
                    : FFrager.Antwort(tier, knoten->Inhalt(), THinzunahmeFrager::THerkunft::Baum);
            if (!ja) {
                FAusgelassen.push_back({tier, knoten->Inhalt(), false});
                return;
            }
            TWissensbaum* weiter = Kind(*knoten, *ja);
            if (!weiter) {
                // A question that lacks that side: the animal takes it.
                Lerne({knoten, *ja ? TSeite::Ja : TSeite::Nein, tier, std::nullopt}, name);
                return;
            }
            knoten = weiter;
        }
        // An animal of this tree: a question of the newcomer's own way that the way to this one
        // does not ask tells them apart, the nearest to the newcomer first.
        QSet<QString> oben;
        for (const TWissensbaum* frage = knoten->Frage(); frage; frage = frage->Frage())
            oben.insert(Form(*frage));
        for (std::size_t stufe = weg.size(); stufe > 0; --stufe) {
            const TSchritt& schritt = weg[stufe - 1];
            if (oben.contains(schritt.form))
                continue;
            Lerne({knoten, schritt.ja ? TSeite::Ja : TSeite::Nein, tier, schritt.frage->Inhalt()},
                  name);
            return;
        }
        // None does: somebody may give one, with the checks of learning, asked again until it
        // can be taken.
        QString einwand;
        while (const std::optional<QString> text =
                   FFrager.Trennfrage(tier, knoten->Inhalt(), einwand)) {
            einwand = Einwand(*text, tier, *knoten, oben);
            if (!einwand.isEmpty())
                continue;
            const TInhalt frage = PruefeFrage(*text).inhalt;
            const std::optional<bool> ja =
                FFrager.Antwort(tier, frage, THinzunahmeFrager::THerkunft::Gegeben);
            if (!ja)
                break;
            Lerne({knoten, *ja ? TSeite::Ja : TSeite::Nein, tier, frage}, name);
            return;
        }
        FAusgelassen.push_back({tier, knoten->Inhalt(), true});
    }

    // A question of this tree as texts are compared, made once: a question keeps its text while
    // animals are taken in, only animals become questions.
    const QString& Form(const TWissensbaum& frage)
    {
        auto form = FFormen.find(&frage);
        if (form == FFormen.end())
            form = FFormen.emplace(&frage, Vergleichsform(frage.GibInhalt())).first;
        return form->second;
    }

    void Lerne(const TLektion& lektion, const QString& name)
    {
        std::unique_ptr<TAenderung> lernen = Lernen(lektion);
        // Room first: a change done must be kept, to be undone.
        if (FGetan.size() == FGetan.capacity())
            FGetan.reserve(2 * FGetan.size() + 16);
        lernen->Tue(nullptr);
        FGetan.push_back(std::move(lernen));
        FTiere.insert(name);
    }

    TWissensbaum& FZiel;
    THinzunahmeFrager& FFrager;
    QSet<QString> FTiere; // the animals' names as they are compared
    std::unordered_map<const TWissensbaum*, QString> FFormen;
    std::vector<std::unique_ptr<TAenderung>> FGetan;
    int FBekannt = 0;
    std::vector<THinzunahme::TAusgelassen> FAusgelassen;
};

} // namespace

THinzunahme Hinzunehmen(TWissensbaum& ziel, const TWissensbaum& quelle, THinzunahmeFrager& frager,
                        const QString& name)
{
    THinzunehmer hinzunehmer(ziel, frager);
    try {
        hinzunehmer.Nimm(quelle);
    } catch (...) {
        // Nothing is taken in: the tree is as it was.
        hinzunehmer.ZurueckAlles();
        throw;
    }
    return hinzunehmer.Ergebnis(name);
}

QString THinzunahme::TAusgelassen::Grund() const
{
    return beiTier ? QStringLiteral("keine Frage unterscheidet es von „%1“").arg(bei.Text())
                   : QStringLiteral("keine Antwort auf „%1?“").arg(bei.Text());
}

QString AnzahlTiere(int anzahl)
{
    return anzahl == 1 ? QStringLiteral("1 Tier") : QStringLiteral("%1 Tiere").arg(anzahl);
}
