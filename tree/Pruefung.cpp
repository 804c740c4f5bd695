#include "Pruefung.h"

#include "Eingabe.h"
#include "Wissensbaum.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

using TArt = TPruefung::TBefund::TArt;

QString Anzahl(int n, const QString& einzahl, const QString& mehrzahl)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? einzahl : mehrzahl);
}

QString Fragen(int n)
{
    return Anzahl(n, QStringLiteral("Frage"), QStringLiteral("Fragen"));
}

QString Dezimal(double zahl)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(zahl, 'f', 1);
}

// A text as the check shows it: a control character, which a file from elsewhere may hold, as
// its visible symbol, so that no line of a report breaks or hides a character.
QString Sichtbar(QString text)
{
    for (QChar& zeichen : text) {
        if (zeichen.category() != QChar::Other_Control)
            continue;
        const char16_t code = zeichen.unicode();
        zeichen = code < 0x20    ? QChar(char16_t(0x2400 + code))
                  : code == 0x7F ? QChar(char16_t(0x2421))
                                 : QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// A node as a way reads it: a question with its "?", an animal as it is.
QString Lesart(const TWissensbaum& knoten)
{
    const QString text = Sichtbar(knoten.GibInhalt());
    // A question from a file of elsewhere may bring its own "?".
    return knoten.IstBlatt() || text.endsWith(u'?') ? text : text + u'?';
}

// The way to the last node of pfad: each question with the answer taken, then the node. A long
// way keeps its first and its last steps.
QString Wegtext(const std::vector<const TWissensbaum*>& pfad)
{
    constexpr std::size_t Vorne = 3, Hinten = 8;
    const std::size_t schritte = pfad.size() - 1;
    QStringList teile;
    for (std::size_t i = 0; i < schritte; ++i) {
        if (schritte > Vorne + Hinten + 1 && i == Vorne) {
            teile.append(QStringLiteral("… %1 …").arg(Fragen(int(schritte - Vorne - Hinten))));
            i = schritte - Hinten - 1;
            continue;
        }
        const bool ja = pfad[i + 1] == pfad[i]->Links();
        teile.append(Lesart(*pfad[i]) + (ja ? QStringLiteral(" ja") : QStringLiteral(" nein")));
    }
    teile.append(Lesart(*pfad.back()));
    return teile.join(QStringLiteral(" → "));
}

// A few animals below a node, looked for among its first nodes only: enough to name what is out
// of reach without walking a large subtree.
QString EinigeTiere(const TWissensbaum* teilbaum)
{
    constexpr int Namen = 3, Besuche = 100;
    QStringList tiere;
    int besucht = 0;
    bool mehr = false;
    Durchlaufe(teilbaum, [&](const TBinBaum& knoten, int, TSeite) {
        if (++besucht > Besuche || tiere.size() == Namen) {
            mehr = true;
            return false;
        }
        if (knoten.IstBlatt())
            tiere.append(Sichtbar(knoten.GibInhalt()));
        return true;
    });
    return tiere.join(QStringLiteral(", ")) + (mehr ? QStringLiteral(" …") : QString());
}

// Whether a text of the tree may hold a character that cannot be stored: a byte that Windows-1252
// reads as a control character or leaves undefined. Every other byte is a character that a file
// stores, so only such a text needs the thorough look of learning, which is slow.
bool Verdaechtig(const TInhalt& inhalt)
{
    for (const char zeichen : inhalt.Bytes()) {
        const auto b = static_cast<unsigned char>(zeichen);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return true;
    }
    return false;
}

// A question that repeats one asked above it on its way: the answer given to the first.
struct TWiederholung
{
    const TWissensbaum* erste;
    const TWissensbaum* zweite;
    bool ja;
};

// The forms of the texts met, one after another in large blocks, so that a tree of millions of
// nodes keeps them in a few allocations and lets them go as fast. A form stays where it was put
// until the whole goes.
class TFormen
{
public:
    QStringView Lege(const QString& form)
    {
        const auto laenge = std::size_t(form.size());
        if (FBloecke.empty() || FFrei + laenge > FBloecke.back().groesse) {
            const std::size_t groesse = std::max(Blockgroesse, laenge);
            FBloecke.push_back({std::make_unique<char16_t[]>(groesse), groesse});
            FFrei = 0;
        }
        char16_t* ort = FBloecke.back().zeichen.get() + FFrei;
        std::copy_n(form.utf16(), laenge, ort);
        FFrei += laenge;
        return {ort, qsizetype(laenge)};
    }

private:
    static constexpr std::size_t Blockgroesse = std::size_t(1) << 16;
    struct TBlock
    {
        std::unique_ptr<char16_t[]> zeichen;
        std::size_t groesse;
    };
    std::vector<TBlock> FBloecke;
    std::size_t FFrei = 0;
};

// Qt's own hash table ends the program when memory runs out while it inserts, since a function
// of it that allocates is declared not to throw: the check keeps its tables in the standard
// library's, which reports it as std::bad_alloc.
struct THash
{
    std::size_t operator()(QStringView text) const noexcept { return qHash(text); }
    std::size_t operator()(const TWissensbaum* knoten) const noexcept
    {
        return std::hash<const TWissensbaum*>()(knoten);
    }
};
template <class TSchluessel, class TWert>
using TTabelle = std::unordered_map<TSchluessel, TWert, THash>;

} // namespace

// The check's state between its steps. It walks the tree three times with a stack of its own:
// to count the nodes, so that it can say how far it is and make room at once for what it keeps;
// to check them; and, where there are findings, to find the way to each of their places. What
// it keeps goes with it as a whole, so that no step lets go of a million names.
struct TPruefer::TLauf
{
    TLauf(const TWissensbaum* wurzel, std::size_t stellenJeBefund)
        : wurzel(wurzel), stellenJeBefund(stellenJeBefund)
    {
        Beginne();
    }

    enum class TPhase { Zaehlen, Pruefen, Melden, Wege, Zuordnen, Fertig };

    // Each goes on for at most einheiten units of work and returns what is left of them.
    std::size_t Zaehle(std::size_t einheiten);
    std::size_t Untersuche(std::size_t einheiten);
    std::size_t Melde(std::size_t einheiten);
    std::size_t SucheWege(std::size_t einheiten);
    std::size_t Ordne(std::size_t einheiten);

    void Beginne()
    {
        offen.clear();
        besucht = 0;
        if (wurzel)
            offen.push_back({wurzel, 0});
    }
    void Besuche(const TWissensbaum& knoten, int ebene);
    void Auswerten();
    // Counts a finding, and keeps it with its first places while there is room: whether it
    // does. It will have so many places.
    bool Befund(TArt art, const std::function<QString()>& text,
                std::initializer_list<const TWissensbaum*> knoten, std::size_t stellen);
    // One more place of the finding kept last, while it keeps more: whether it did.
    bool Stelle(const TWissensbaum* knoten);

    const TWissensbaum* wurzel;
    const std::size_t stellenJeBefund;
    TPhase phase = TPhase::Zaehlen;
    struct TOffen
    {
        const TWissensbaum* knoten;
        int ebene;
    };
    std::vector<TOffen> offen;
    // The nodes of the tree, its animals and its deepest level, and the nodes met in the walk
    // under way.
    std::size_t knoten = 0, blaetter = 0;
    int tiefste = 0;
    std::size_t besucht = 0;

    TPruefung pruefung;
    TFormen formen;
    // The way to the node met, each question with the form its text is compared in, and the
    // place of the topmost question on it by that form.
    struct TAufDemWeg
    {
        const TWissensbaum* knoten;
        QStringView form;
        bool frage;
    };
    std::vector<TAufDemWeg> pfad;
    TTabelle<QStringView, std::size_t> fragen;
    // The animals by the form of their names: the first one met and how many there are; those
    // of a name met more than once in the order met, linked through gleiche.
    struct TTier
    {
        const TWissensbaum* erstes;
        int anzahl;
        // The second and the last in gleiche, while there are more than one.
        int zweites;
        int letztes;
    };
    struct TGleiches
    {
        const TWissensbaum* knoten;
        int naechstes;
    };
    TTabelle<QStringView, TTier> tiere;
    std::vector<TGleiches> gleiche;
    std::vector<QStringView> mehrfachReihe;
    std::vector<TWiederholung> wiederholt;
    std::vector<std::pair<TArt, const TWissensbaum*>> texte;
    long long wege = 0;

    // Where the findings are reported up to: which of the three lists, and the place in it; the
    // next place in gleiche of the animal being reported, or -1.
    int liste = 0;
    std::size_t gemeldet = 0;
    int naechstesGleiches = -1;
    // The way to each place of a finding kept, and how many are still to be found.
    TTabelle<const TWissensbaum*, QString> wegtexte;
    qsizetype offeneWege = 0;
    std::vector<const TWissensbaum*> weg;
    // The finding and its place that takes its way next.
    std::size_t befund = 0, stelle = 0;
};

std::size_t TPruefer::TLauf::Zaehle(std::size_t einheiten)
{
    // A knowledge node's sides are knowledge nodes.
    for (; einheiten > 0 && !offen.empty(); --einheiten) {
        const TOffen o = offen.back();
        offen.pop_back();
        ++knoten;
        tiefste = std::max(tiefste, o.ebene);
        if (o.knoten->IstBlatt())
            ++blaetter;
        if (const TBinBaum* nein = o.knoten->GibRechts())
            offen.push_back({static_cast<const TWissensbaum*>(nein), o.ebene + 1});
        if (const TBinBaum* ja = o.knoten->GibLinks())
            offen.push_back({static_cast<const TWissensbaum*>(ja), o.ebene + 1});
    }
    if (offen.empty()) {
        // Room for all at once: growing a table of a million names would hold a step up.
        const auto ebenen = std::size_t(tiefste) + 1;
        pfad.reserve(ebenen);
        pruefung.verteilung.reserve(ebenen);
        fragen.reserve(std::min(knoten - blaetter, ebenen));
        tiere.reserve(blaetter);
        phase = TPhase::Pruefen;
        Beginne();
    }
    return einheiten;
}

std::size_t TPruefer::TLauf::Untersuche(std::size_t einheiten)
{
    // In preorder, the "ja" side first.
    for (; einheiten > 0 && !offen.empty(); --einheiten) {
        const TOffen o = offen.back();
        offen.pop_back();
        ++besucht;
        Besuche(*o.knoten, o.ebene);
        if (const TBinBaum* nein = o.knoten->GibRechts())
            offen.push_back({static_cast<const TWissensbaum*>(nein), o.ebene + 1});
        if (const TBinBaum* ja = o.knoten->GibLinks())
            offen.push_back({static_cast<const TWissensbaum*>(ja), o.ebene + 1});
    }
    if (offen.empty()) {
        Auswerten();
        phase = TPhase::Melden;
    }
    return einheiten;
}

void TPruefer::TLauf::Besuche(const TWissensbaum& knoten, int ebene)
{
    while (pfad.size() > std::size_t(ebene)) {
        if (pfad.back().frage) {
            // The question leaves the way; so does its form, where it was the topmost.
            const auto oben = fragen.find(pfad.back().form);
            if (oben != fragen.end() && oben->second == pfad.size() - 1)
                fragen.erase(oben);
        }
        pfad.pop_back();
    }
    const QString text = knoten.GibInhalt();
    const QString form = Vergleichsform(text);
    // Nothing but blanks; a question mark alone is a text.
    const bool leer = form.isEmpty() && IstLeererText(text);
    if (knoten.IstBlatt()) {
        ++pruefung.tiere;
        wege += ebene;
        pruefung.laengsterWeg = std::max(pruefung.laengsterWeg, ebene);
        if (pruefung.verteilung.size() <= std::size_t(ebene))
            pruefung.verteilung.resize(std::size_t(ebene) + 1);
        ++pruefung.verteilung[std::size_t(ebene)];
        if (!leer) {
            const auto erstes = tiere.find(form);
            if (erstes == tiere.end()) {
                tiere.emplace(formen.Lege(form), TTier{&knoten, 1, -1, -1});
            } else {
                TTier& tier = erstes->second;
                if (tier.anzahl == 1) {
                    mehrfachReihe.push_back(erstes->first);
                    tier.zweites = int(gleiche.size());
                } else {
                    gleiche[std::size_t(tier.letztes)].naechstes = int(gleiche.size());
                }
                ++tier.anzahl;
                tier.letztes = int(gleiche.size());
                gleiche.push_back({&knoten, -1});
            }
        }
        pfad.push_back({&knoten, {}, false});
    } else {
        ++pruefung.fragen;
        const auto oben = fragen.find(form);
        if (oben == fragen.end()) {
            const QStringView gelegt = formen.Lege(form);
            fragen.emplace(gelegt, pfad.size());
            pfad.push_back({&knoten, gelegt, true});
        } else {
            if (!leer) {
                const TAufDemWeg& erste = pfad[oben->second];
                const TWissensbaum* darunter =
                    oben->second + 1 < pfad.size() ? pfad[oben->second + 1].knoten : &knoten;
                wiederholt.push_back({erste.knoten, &knoten, darunter == erste.knoten->Links()});
            }
            pfad.push_back({&knoten, oben->first, true});
        }
    }
    if (leer)
        texte.emplace_back(TArt::LeererText, &knoten);
    else if (Verdaechtig(knoten.Inhalt()) && !UnspeicherbaresZeichen(text).isEmpty())
        texte.emplace_back(TArt::Unspeicherbar, &knoten);
}

void TPruefer::TLauf::Auswerten()
{
    if (pruefung.tiere > 0) {
        pruefung.mittlererWeg = double(wege) / pruefung.tiere;
        // A balanced tree has its animals on two levels at most: k and k + 1, where 2^k is the
        // greatest power of two not above their number.
        const auto n = unsigned(pruefung.tiere);
        const int k = int(std::bit_width(n)) - 1;
        pruefung.ausgewogenLaengster = std::has_single_bit(n) ? k : k + 1;
        pruefung.ausgewogenMittlerer =
            (double(n) * k + 2.0 * (double(n) - double(1U << k))) / double(n);
    }
}

bool TPruefer::TLauf::Befund(TArt art, const std::function<QString()>& text,
                             std::initializer_list<const TWissensbaum*> knoten, std::size_t stellen)
{
    ++pruefung.befundzahl;
    if (int(pruefung.befunde.size()) >= TPruefung::MaxBefunde)
        return false;
    pruefung.befunde.push_back({art, text(), {}, stellen});
    const std::size_t behalten = std::min(stellen, stellenJeBefund);
    pruefung.befunde.back().stellen.reserve(behalten);
    wegtexte.reserve(wegtexte.size() + behalten);
    for (const TWissensbaum* k : knoten)
        Stelle(k);
    return true;
}

bool TPruefer::TLauf::Stelle(const TWissensbaum* knoten)
{
    std::vector<TPruefung::TStelle>& stellen = pruefung.befunde.back().stellen;
    if (stellen.size() >= stellenJeBefund)
        return false;
    stellen.push_back({knoten, {}});
    wegtexte.emplace(knoten, QString());
    return true;
}

std::size_t TPruefer::TLauf::Melde(std::size_t einheiten)
{
    // In order: animals more than once, questions asked twice, texts. An animal of many places
    // takes a unit for each.
    for (; einheiten > 0 && liste == 0; --einheiten) {
        if (naechstesGleiches >= 0) {
            const TGleiches& gleich = gleiche[std::size_t(naechstesGleiches)];
            naechstesGleiches = Stelle(gleich.knoten) ? gleich.naechstes : -1;
            continue;
        }
        if (gemeldet == mehrfachReihe.size()) {
            liste = 1;
            gemeldet = 0;
            break;
        }
        const TTier tier = tiere.at(mehrfachReihe[gemeldet++]);
        const auto text = [&] {
            return QStringLiteral("„%1“ kommt %2-mal vor.")
                .arg(Sichtbar(tier.erstes->GibInhalt()))
                .arg(tier.anzahl);
        };
        if (Befund(TArt::DoppeltesTier, text, {tier.erstes}, std::size_t(tier.anzahl)))
            naechstesGleiches = tier.zweites;
    }
    for (; einheiten > 0 && liste == 1; --einheiten) {
        if (gemeldet == wiederholt.size()) {
            liste = 2;
            gemeldet = 0;
            break;
        }
        const TWiederholung& w = wiederholt[gemeldet++];
        Befund(
            TArt::DoppelteFrage,
            [&] {
                const TWissensbaum* nie = w.ja ? w.zweite->Rechts() : w.zweite->Links();
                const QString frage = Lesart(*w.zweite);
                return nie ? QStringLiteral("„%1“ wird auf einem Weg zweimal gefragt; hinter der "
                                            "zweiten Frage ist „%2“ nie zu erreichen: %3.")
                                 .arg(frage, w.ja ? QStringLiteral("nein") : QStringLiteral("ja"),
                                      EinigeTiere(nie))
                           : QStringLiteral("„%1“ wird auf einem Weg zweimal gefragt.").arg(frage);
            },
            {w.erste, w.zweite}, 2);
    }
    for (; einheiten > 0 && liste == 2; --einheiten) {
        if (gemeldet == texte.size()) {
            liste = 3;
            break;
        }
        const auto& [art, knoten] = texte[gemeldet++];
        Befund(
            art,
            [&, art = art, knoten = knoten] {
                const QString text = knoten->GibInhalt();
                if (art == TArt::LeererText)
                    return knoten->IstBlatt() ? QStringLiteral("Ein Tier hat keinen Namen.")
                                              : QStringLiteral("Eine Frage hat keinen Text.");
                return QStringLiteral(
                           "„%1“ enthält das Zeichen %2, das nicht gespeichert werden kann.")
                    .arg(Sichtbar(text), Zeichenname(UnspeicherbaresZeichen(text)));
            },
            {knoten}, 1);
    }
    if (liste == 3) {
        offeneWege = qsizetype(wegtexte.size());
        phase = offeneWege > 0 ? TPhase::Wege : TPhase::Fertig;
        Beginne();
    }
    return einheiten;
}

std::size_t TPruefer::TLauf::SucheWege(std::size_t einheiten)
{
    // The way to each place, found in one more walk, as far as the last place.
    for (; einheiten > 0 && !offen.empty() && offeneWege > 0; --einheiten) {
        const TOffen o = offen.back();
        offen.pop_back();
        ++besucht;
        weg.resize(std::size_t(o.ebene));
        weg.push_back(o.knoten);
        if (const auto text = wegtexte.find(o.knoten); text != wegtexte.end()) {
            text->second = Wegtext(weg);
            --offeneWege;
        }
        if (const TBinBaum* nein = o.knoten->GibRechts())
            offen.push_back({static_cast<const TWissensbaum*>(nein), o.ebene + 1});
        if (const TBinBaum* ja = o.knoten->GibLinks())
            offen.push_back({static_cast<const TWissensbaum*>(ja), o.ebene + 1});
    }
    if (offen.empty() || offeneWege == 0) {
        offen.clear();
        phase = TPhase::Zuordnen;
    }
    return einheiten;
}

std::size_t TPruefer::TLauf::Ordne(std::size_t einheiten)
{
    std::vector<TPruefung::TBefund>& befunde = pruefung.befunde;
    for (; einheiten > 0 && befund < befunde.size(); --einheiten) {
        std::vector<TPruefung::TStelle>& stellen = befunde[befund].stellen;
        if (stelle < stellen.size()) {
            stellen[stelle].weg = wegtexte.at(stellen[stelle].knoten);
            ++stelle;
        } else {
            ++befund;
            stelle = 0;
        }
    }
    if (befund == befunde.size()) {
        phase = TPhase::Fertig;
    }
    return einheiten;
}

TPruefer::TPruefer(const TWissensbaum* wurzel, std::size_t stellenJeBefund)
    : FLauf(std::make_unique<TLauf>(wurzel, stellenJeBefund)), FWurzel(wurzel),
      FStand(wurzel ? wurzel->Aenderungen() : 0)
{}

TPruefer::~TPruefer() = default;

bool TPruefer::Schritt(std::size_t einheiten)
{
    // The nodes met so far may be gone.
    if (FWurzel && FWurzel->Aenderungen() != FStand) {
        FLauf->offen.clear();
        return false;
    }
    TLauf& lauf = *FLauf;
    while (einheiten > 0 && lauf.phase != TLauf::TPhase::Fertig) {
        switch (lauf.phase) {
        case TLauf::TPhase::Zaehlen:
            einheiten = lauf.Zaehle(einheiten);
            break;
        case TLauf::TPhase::Pruefen:
            einheiten = lauf.Untersuche(einheiten);
            break;
        case TLauf::TPhase::Melden:
            einheiten = lauf.Melde(einheiten);
            break;
        case TLauf::TPhase::Wege:
            einheiten = lauf.SucheWege(einheiten);
            break;
        case TLauf::TPhase::Zuordnen:
            einheiten = lauf.Ordne(einheiten);
            break;
        case TLauf::TPhase::Fertig:
            break;
        }
    }
    return true;
}

bool TPruefer::Fertig() const
{
    return FLauf->phase == TLauf::TPhase::Fertig;
}

double TPruefer::Anteil() const
{
    // Checking the nodes is most of the work; counting them and finding the ways is little.
    constexpr double Pruefen = 0.9;
    const TLauf& lauf = *FLauf;
    const double teil = lauf.knoten > 0 ? double(lauf.besucht) / double(lauf.knoten) : 0;
    switch (lauf.phase) {
    case TLauf::TPhase::Zaehlen:
        return 0;
    case TLauf::TPhase::Pruefen:
        return Pruefen * teil;
    case TLauf::TPhase::Melden:
        return Pruefen;
    case TLauf::TPhase::Wege:
        return Pruefen + (1 - Pruefen) * teil;
    case TLauf::TPhase::Zuordnen:
    case TLauf::TPhase::Fertig:
        break;
    }
    return 1;
}

TPruefung TPruefer::Nimm()
{
    return std::move(FLauf->pruefung);
}

TPruefung Pruefe(const TWissensbaum* wurzel)
{
    TPruefer pruefer(wurzel);
    pruefer.Schritt(std::numeric_limits<std::size_t>::max());
    return pruefer.Nimm();
}

QStringList Kennzahlen(const TPruefung& pruefung)
{
    return {
        QStringLiteral("Tiere: %1").arg(pruefung.tiere),
        QStringLiteral("Fragen: %1").arg(pruefung.fragen),
        QStringLiteral("Längster Weg zu einem Tier: %1 (ausgewogener Baum: %2)")
            .arg(Fragen(pruefung.laengsterWeg))
            .arg(pruefung.ausgewogenLaengster),
        QStringLiteral("Mittlerer Weg zu einem Tier: %1 Fragen (ausgewogener Baum: %2)")
            .arg(Dezimal(pruefung.mittlererWeg), Dezimal(pruefung.ausgewogenMittlerer)),
    };
}

QString Verteilungszeile(int fragen, int tiere)
{
    return QStringLiteral("%1: %2").arg(
        Fragen(fragen), Anzahl(tiere, QStringLiteral("Tier"), QStringLiteral("Tiere")));
}

QString Bericht(const TPruefung& pruefung)
{
    QStringList zeilen = Kennzahlen(pruefung);
    if (!pruefung.verteilung.empty()) {
        zeilen.append(QString());
        zeilen.append(QStringLiteral("Tiere nach Zahl der Fragen:"));
        // From one question on; a tree of one animal guesses it at once.
        const std::size_t ab = pruefung.verteilung.size() > 1 ? 1 : 0;
        const int meiste = *std::max_element(pruefung.verteilung.begin() + std::ptrdiff_t(ab),
                                             pruefung.verteilung.end());
        zeilen.append(QStringLiteral("  Fragen  Tiere"));
        for (std::size_t k = ab; k < pruefung.verteilung.size(); ++k) {
            const int tiere = pruefung.verteilung[k];
            // At most 40 characters of bar; every animal counts for one up to there.
            const int balken = meiste <= 40 ? tiere : int((tiere * 40LL + meiste - 1) / meiste);
            QString zeile = QStringLiteral("  %1  %2  %3")
                                .arg(int(k), 6)
                                .arg(tiere, 5)
                                .arg(QString(balken, u'#'));
            while (zeile.endsWith(u' '))
                zeile.chop(1);
            zeilen.append(zeile);
        }
    }
    zeilen.append(QString());
    if (pruefung.befundzahl == 0) {
        zeilen.append(QStringLiteral("Keine Befunde."));
    } else {
        zeilen.append(pruefung.befundzahl == 1
                          ? QStringLiteral("1 Befund:")
                          : QStringLiteral("%1 Befunde:").arg(pruefung.befundzahl));
        int nummer = 0;
        for (const TPruefung::TBefund& befund : pruefung.befunde) {
            zeilen.append(QStringLiteral("%1. %2").arg(++nummer).arg(befund.text));
            for (const TPruefung::TStelle& stelle : befund.stellen)
                zeilen.append(QStringLiteral("   ") + stelle.weg);
        }
        if (pruefung.befundzahl > nummer)
            zeilen.append(QStringLiteral("… und %1 weitere.").arg(pruefung.befundzahl - nummer));
    }
    return zeilen.join(u'\n') + u'\n';
}
