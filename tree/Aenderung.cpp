#include "Aenderung.h"

#include "Eingabe.h"
#include "Wissensbaum.h"

#include <stdexcept>
#include <utility>

namespace {

TSeite Andere(TSeite seite)
{
    return seite == TSeite::Ja ? TSeite::Nein : TSeite::Ja;
}

TWissensbaum* Seite(const TWissensbaum& knoten, TSeite seite)
{
    return seite == TSeite::Ja ? knoten.Links() : knoten.Rechts();
}

// The history keeps its changes in order, so this means a fault of the program: said, and
// nothing changed.
void Verlange(bool wieErwartet)
{
    if (!wieErwartet)
        throw std::logic_error("Das Wissen ist nicht so, wie diese Änderung es hinterlassen hat; "
                               "sie wurde nicht ausgeführt.");
}

std::unique_ptr<TWissensbaum> Nimm(TWissensbaum& knoten, TSeite seite, TAenderungsbeobachter* b)
{
    if (b)
        b->NimmtSeite(knoten, seite);
    std::unique_ptr<TBinBaum> teil = seite == TSeite::Ja ? knoten.NimmLinks() : knoten.NimmRechts();
    if (b)
        b->SeiteGenommen();
    // The subtrees of a knowledge node are knowledge nodes; the cast checks that before the
    // node changes hands, so a fault elsewhere leaks nothing.
    std::unique_ptr<TWissensbaum> wissen(TWissensbaum::Als(teil.get()));
    static_cast<void>(teil.release());
    return wissen;
}

void Fuelle(TWissensbaum& knoten, TSeite seite, std::unique_ptr<TWissensbaum> teil,
            TAenderungsbeobachter* b)
{
    if (!teil)
        return;
    if (b)
        b->FuelltSeite(knoten, seite, *teil);
    if (seite == TSeite::Ja)
        knoten.SetzeLinks(std::move(teil));
    else
        knoten.SetzeRechts(std::move(teil));
    if (b)
        b->SeiteGefuellt();
}

void SetzeText(TWissensbaum& knoten, const TInhalt& text, TAenderungsbeobachter* b)
{
    knoten.SetzeInhalt(text);
    if (b)
        b->TextGeaendert(knoten);
}

class TUmbenennen : public TAenderung
{
public:
    TUmbenennen(TWissensbaum& knoten, const TInhalt& text)
        : FKnoten(knoten), FAlt(knoten.Inhalt()), FNeu(text), FBlatt(knoten.IstBlatt())
    {}

    QString Name() const override { return QStringLiteral("„%1“ umbenennen").arg(FAlt.Text()); }
    void Tue(TAenderungsbeobachter* b) override { Setze(FAlt, FNeu, b); }
    void Zurueck(TAenderungsbeobachter* b) override { Setze(FNeu, FAlt, b); }
    const TWissensbaum* NachDemTun() const override { return &FKnoten; }
    const TWissensbaum* NachDemZurueck() const override { return &FKnoten; }

private:
    void Setze(const TInhalt& von, const TInhalt& zu, TAenderungsbeobachter* b)
    {
        Verlange(FKnoten.Inhalt() == von && FKnoten.IstBlatt() == FBlatt);
        SetzeText(FKnoten, zu, b);
    }

    TWissensbaum& FKnoten;
    TInhalt FAlt, FNeu;
    bool FBlatt;
};

class TTauschen : public TAenderung
{
public:
    explicit TTauschen(TWissensbaum& frage)
        : FFrage(frage), FJa(frage.Links()), FNein(frage.Rechts())
    {}

    QString Name() const override
    {
        return QStringLiteral("Ja und Nein bei „%1?“ tauschen").arg(FFrage.GibInhalt());
    }
    void Tue(TAenderungsbeobachter* b) override { Tausche(FJa, FNein, b); }
    void Zurueck(TAenderungsbeobachter* b) override { Tausche(FNein, FJa, b); }
    const TWissensbaum* NachDemTun() const override { return &FFrage; }
    const TWissensbaum* NachDemZurueck() const override { return &FFrage; }

private:
    void Tausche(const TWissensbaum* ja, const TWissensbaum* nein, TAenderungsbeobachter* b)
    {
        Verlange(FFrage.Links() == ja && FFrage.Rechts() == nein);
        if (b)
            b->TauschtSeiten(FFrage);
        std::unique_ptr<TBinBaum> links = FFrage.NimmLinks();
        FFrage.SetzeLinks(FFrage.NimmRechts());
        FFrage.SetzeRechts(std::move(links));
        if (b)
            b->SeitenGetauscht();
    }

    TWissensbaum& FFrage;
    const TWissensbaum* FJa;
    const TWissensbaum* FNein;
};

// An animal goes with its question, and the question's other answer takes the question's place.
// Below another question both nodes leave the tree and are kept here for the undo. As the root,
// the question keeps its place as an object and takes the text and the answers of the other
// answer, whose node is kept here instead.
class TLoeschen : public TAenderung
{
public:
    TLoeschen(TWissensbaum* eltern, TWissensbaum& frage, TSeite frageSeite, TSeite tierSeite)
        : FEltern(eltern), FFrage(frage), FFrageSeite(frageSeite), FTierSeite(tierSeite),
          FTier(Seite(frage, tierSeite)), FRest(Seite(frage, Andere(tierSeite))),
          FFrageText(frage.Inhalt()), FRestText(FRest->Inhalt()), FRestJa(FRest->Links()),
          FRestNein(FRest->Rechts())
    {}

    QString Name() const override { return QStringLiteral("„%1“ löschen").arg(FTier->GibInhalt()); }

    void Tue(TAenderungsbeobachter* b) override
    {
        Verlange(WieVorher());
        FGenommenesTier = Nimm(FFrage, FTierSeite, b);
        std::unique_ptr<TWissensbaum> rest = Nimm(FFrage, Andere(FTierSeite), b);
        if (FEltern) {
            FGenommeneFrage = Nimm(*FEltern, FFrageSeite, b);
            Fuelle(*FEltern, FFrageSeite, std::move(rest), b);
            return;
        }
        SetzeText(FFrage, FRestText, b);
        for (const TSeite seite : {TSeite::Ja, TSeite::Nein})
            Fuelle(FFrage, seite, Nimm(*rest, seite, b), b);
        FGenommenerRest = std::move(rest);
    }

    void Zurueck(TAenderungsbeobachter* b) override
    {
        Verlange(WieDanach());
        std::unique_ptr<TWissensbaum> rest;
        if (FEltern) {
            rest = Nimm(*FEltern, FFrageSeite, b);
        } else {
            rest = std::move(FGenommenerRest);
            for (const TSeite seite : {TSeite::Ja, TSeite::Nein})
                Fuelle(*rest, seite, Nimm(FFrage, seite, b), b);
            SetzeText(FFrage, FFrageText, b);
        }
        Fuelle(FFrage, FTierSeite, std::move(FGenommenesTier), b);
        Fuelle(FFrage, Andere(FTierSeite), std::move(rest), b);
        if (FEltern)
            Fuelle(*FEltern, FFrageSeite, std::move(FGenommeneFrage), b);
    }

    const TWissensbaum* NachDemTun() const override { return FEltern ? FRest : &FFrage; }
    const TWissensbaum* NachDemZurueck() const override { return FTier; }

private:
    bool WieVorher() const
    {
        return (!FEltern || Seite(*FEltern, FFrageSeite) == &FFrage) &&
               Seite(FFrage, FTierSeite) == FTier && FTier->IstBlatt() &&
               Seite(FFrage, Andere(FTierSeite)) == FRest && FFrage.Inhalt() == FFrageText;
    }
    bool WieDanach() const
    {
        if (FEltern)
            return Seite(*FEltern, FFrageSeite) == FRest;
        return FFrage.Links() == FRestJa && FFrage.Rechts() == FRestNein &&
               FFrage.Inhalt() == FRestText;
    }

    TWissensbaum* FEltern;
    TWissensbaum& FFrage;
    TSeite FFrageSeite, FTierSeite;
    TWissensbaum* FTier;
    TWissensbaum* FRest;
    TInhalt FFrageText, FRestText;
    const TWissensbaum* FRestJa;
    const TWissensbaum* FRestNein;
    // What left the tree, while the deletion is done.
    std::unique_ptr<TWissensbaum> FGenommenesTier, FGenommeneFrage, FGenommenerRest;
};

// A lesson of a game: a leaf becomes the new question, with the new animal on one side and its
// old animal on the other, or a question gets the side it lacked. Undone, the question is the
// leaf of its old animal again, or the side is empty again. The new leaves are made with the
// change, so that doing it asks for no memory; they are kept here while it is not done.
class TLernen : public TAenderung
{
public:
    explicit TLernen(const TLektion& lektion)
        : FKnoten(*lektion.knoten), FSeite(lektion.seite), FNeueFrage(lektion.frage.has_value()),
          FFrageText(lektion.frage.value_or(lektion.knoten->Inhalt())),
          FAltText(lektion.knoten->Inhalt()),
          FGenommenesTier(std::make_unique<TWissensbaum>(lektion.tier)),
          FGenommenesAlt(FNeueFrage ? std::make_unique<TWissensbaum>(FAltText) : nullptr)
    {
        FTier = FGenommenesTier.get();
        FAlt = FGenommenesAlt.get();
    }

    QString Name() const override { return QStringLiteral("„%1“ lernen").arg(FTier->GibInhalt()); }

    void Tue(TAenderungsbeobachter* b) override
    {
        Verlange(!Seite(FKnoten, FSeite) &&
                 (!FNeueFrage || (FKnoten.IstBlatt() && FKnoten.Inhalt() == FAltText)));
        if (FNeueFrage)
            SetzeText(FKnoten, FFrageText, b);
        // "ja" first, so that each answer takes its row at once.
        for (const TSeite seite : {TSeite::Ja, TSeite::Nein})
            Fuelle(FKnoten, seite, std::move(seite == FSeite ? FGenommenesTier : FGenommenesAlt),
                   b);
    }

    void Zurueck(TAenderungsbeobachter* b) override
    {
        Verlange(Seite(FKnoten, FSeite) == FTier && FTier->IstBlatt() &&
                 (!FNeueFrage || (Seite(FKnoten, Andere(FSeite)) == FAlt && FAlt->IstBlatt() &&
                                  FKnoten.Inhalt() == FFrageText)));
        FGenommenesTier = Nimm(FKnoten, FSeite, b);
        if (FNeueFrage) {
            FGenommenesAlt = Nimm(FKnoten, Andere(FSeite), b);
            SetzeText(FKnoten, FAltText, b);
        }
    }

    const TWissensbaum* NachDemTun() const override { return FTier; }
    const TWissensbaum* NachDemZurueck() const override { return &FKnoten; }

private:
    TWissensbaum& FKnoten;
    TSeite FSeite;
    bool FNeueFrage;
    TInhalt FFrageText, FAltText;
    // What is not in the tree, while the learning is not done.
    std::unique_ptr<TWissensbaum> FGenommenesTier, FGenommenesAlt;
    TWissensbaum* FTier;
    TWissensbaum* FAlt;
};

} // namespace

std::unique_ptr<TAenderung> Umbenennen(TWissensbaum& knoten, const TInhalt& text)
{
    return std::make_unique<TUmbenennen>(knoten, text);
}

std::unique_ptr<TAenderung> Tauschen(TWissensbaum& frage)
{
    return std::make_unique<TTauschen>(frage);
}

TLoeschbar Loeschen(TWissensbaum& tier)
{
    TWissensbaum* frage = tier.Frage();
    TWissensbaum* eltern = frage ? frage->Frage() : nullptr;
    if (!tier.IstBlatt())
        return {nullptr, QStringLiteral("Nur Tiere können gelöscht werden. Eine Frage weicht, "
                                        "wenn eines ihrer Tiere gelöscht wird.")};
    if (!frage)
        return {nullptr, QStringLiteral("Das letzte Tier kann nicht gelöscht werden.")};
    const TSeite tierSeite = frage->Links() == &tier ? TSeite::Ja : TSeite::Nein;
    if (!Seite(*frage, Andere(tierSeite)))
        return {nullptr, QStringLiteral("„%1“ ist die einzige Antwort auf „%2?“ und kann nicht "
                                        "gelöscht werden.")
                             .arg(tier.GibInhalt(), frage->GibInhalt())};
    const TSeite frageSeite = eltern && eltern->Links() == frage ? TSeite::Ja : TSeite::Nein;
    // The other answer takes the question's place: beside an animal of the same name it could
    // not be told apart from it.
    const TWissensbaum* rest = Seite(*frage, Andere(tierSeite));
    const TWissensbaum* daneben = eltern ? Seite(*eltern, Andere(frageSeite)) : nullptr;
    if (daneben && rest->IstBlatt() && daneben->IstBlatt() &&
        SagtDasselbe(rest->Inhalt(), daneben->Inhalt()))
        return {nullptr, QStringLiteral("Nach dem Löschen stünde „%1“ zweimal unter „%2?“, und "
                                        "die beiden wären nicht zu unterscheiden. Löschen Sie "
                                        "eines der beiden oder benennen Sie eines um.")
                             .arg(rest->GibInhalt(), eltern->GibInhalt())};
    return {std::make_unique<TLoeschen>(eltern, *frage, frageSeite, tierSeite), {}};
}

std::unique_ptr<TAenderung> Lernen(const TLektion& lektion)
{
    return std::make_unique<TLernen>(lektion);
}
