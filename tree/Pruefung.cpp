#include "Pruefung.h"

#include "Eingabe.h"
#include "Wissensbaum.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <bit>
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

} // namespace

TPruefung Pruefe(const TWissensbaum* wurzel)
{
    TPruefung pruefung;
    // The way to the node met, each node with the form its text is compared in, and the place
    // of the topmost question on it by that form.
    struct TAufDemWeg
    {
        const TWissensbaum* knoten;
        QString form;
        bool frage;
    };
    std::vector<TAufDemWeg> pfad;
    QHash<QString, std::size_t> fragen;
    // The animals by the form of their names: the first one met, and all of a name met more
    // than once, in the order they are met.
    QHash<QString, const TWissensbaum*> tiere;
    QHash<QString, std::vector<const TWissensbaum*>> mehrfach;
    QStringList mehrfachReihe;
    std::vector<TWiederholung> wiederholt;
    std::vector<std::pair<TArt, const TWissensbaum*>> texte;
    long long wege = 0;

    Durchlaufe(wurzel, [&](const TBinBaum& b, int ebene, TSeite) {
        const auto& knoten = static_cast<const TWissensbaum&>(b);
        while (pfad.size() > std::size_t(ebene)) {
            if (pfad.back().frage) {
                // The question leaves the way; so does its form, where it was the topmost.
                const auto oben = fragen.constFind(pfad.back().form);
                if (oben != fragen.cend() && *oben == pfad.size() - 1)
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
                const auto erstes = tiere.constFind(form);
                if (erstes == tiere.cend()) {
                    tiere.insert(form, &knoten);
                } else {
                    auto& gleiche = mehrfach[form];
                    if (gleiche.empty()) {
                        mehrfachReihe.append(form);
                        gleiche.push_back(*erstes);
                    }
                    gleiche.push_back(&knoten);
                }
            }
        } else {
            ++pruefung.fragen;
            if (const auto oben = fragen.constFind(form); !leer && oben != fragen.cend()) {
                const TAufDemWeg& erste = pfad[*oben];
                const TWissensbaum* darunter =
                    *oben + 1 < pfad.size() ? pfad[*oben + 1].knoten : &knoten;
                wiederholt.push_back({erste.knoten, &knoten, darunter == erste.knoten->Links()});
            }
        }
        pfad.push_back({&knoten, form, !knoten.IstBlatt()});
        if (!knoten.IstBlatt())
            fragen.insert(form, fragen.value(form, pfad.size() - 1));
        if (leer)
            texte.emplace_back(TArt::LeererText, &knoten);
        else if (Verdaechtig(knoten.Inhalt()) && !UnspeicherbaresZeichen(text).isEmpty())
            texte.emplace_back(TArt::Unspeicherbar, &knoten);
    });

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

    // The findings in order: animals more than once, questions asked twice, texts.
    std::vector<TPruefung::TBefund>& befunde = pruefung.befunde;
    const auto melde = [&](TArt art, QString text, const std::vector<const TWissensbaum*>& knoten) {
        ++pruefung.befundzahl;
        if (int(befunde.size()) >= TPruefung::MaxBefunde)
            return;
        std::vector<TPruefung::TStelle> stellen;
        stellen.reserve(knoten.size());
        for (const TWissensbaum* k : knoten)
            stellen.push_back({k, {}});
        befunde.push_back({art, std::move(text), std::move(stellen)});
    };
    for (const QString& form : std::as_const(mehrfachReihe)) {
        const std::vector<const TWissensbaum*>& gleiche = mehrfach[form];
        melde(TArt::DoppeltesTier,
              QStringLiteral("„%1“ kommt %2-mal vor.")
                  .arg(Sichtbar(gleiche.front()->GibInhalt()))
                  .arg(gleiche.size()),
              gleiche);
    }
    for (const TWiederholung& w : wiederholt) {
        const TWissensbaum* nie = w.ja ? w.zweite->Rechts() : w.zweite->Links();
        const QString frage = Lesart(*w.zweite);
        melde(TArt::DoppelteFrage,
              nie ? QStringLiteral("„%1“ wird auf einem Weg zweimal gefragt; hinter der zweiten "
                                   "Frage ist „%2“ nie zu erreichen: %3.")
                        .arg(frage, w.ja ? QStringLiteral("nein") : QStringLiteral("ja"),
                             EinigeTiere(nie))
                  : QStringLiteral("„%1“ wird auf einem Weg zweimal gefragt.").arg(frage),
              {w.erste, w.zweite});
    }
    for (const auto& [art, knoten] : texte) {
        const QString text = knoten->GibInhalt();
        if (art == TArt::LeererText)
            melde(art,
                  knoten->IstBlatt() ? QStringLiteral("Ein Tier hat keinen Namen.")
                                     : QStringLiteral("Eine Frage hat keinen Text."),
                  {knoten});
        else
            melde(art,
                  QStringLiteral("„%1“ enthält das Zeichen %2, das nicht gespeichert werden kann.")
                      .arg(Sichtbar(text), Zeichenname(UnspeicherbaresZeichen(text))),
                  {knoten});
    }

    // The way to each place, found in one more walk.
    QHash<const TWissensbaum*, QString> wegtexte;
    for (const TPruefung::TBefund& befund : befunde)
        for (const TPruefung::TStelle& stelle : befund.stellen)
            wegtexte.insert(stelle.knoten, {});
    if (!wegtexte.isEmpty()) {
        std::vector<const TWissensbaum*> weg;
        Durchlaufe(wurzel, [&](const TBinBaum& b, int ebene, TSeite) {
            weg.resize(std::size_t(ebene));
            weg.push_back(static_cast<const TWissensbaum*>(&b));
            if (const auto text = wegtexte.find(weg.back()); text != wegtexte.end())
                *text = Wegtext(weg);
        });
    }
    for (TPruefung::TBefund& befund : befunde)
        for (TPruefung::TStelle& stelle : befund.stellen)
            stelle.weg = wegtexte.value(stelle.knoten);
    return pruefung;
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
