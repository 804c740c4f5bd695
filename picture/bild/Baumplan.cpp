#include "Baumplan.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

TBaumplan::TMasse TBaumplan::TMasse::Von(const QFont& schrift)
{
    TMasse masse;
    masse.schrift = schrift;
    const QFontMetricsF textmasse(schrift);
    masse.zeile = textmasse.height();
    masse.abstand = 2 * textmasse.averageCharWidth();
    masse.markenschrift = schrift;
    masse.markenschrift.setPixelSize(std::max(8, qRound(QFontInfo(schrift).pixelSize() * 0.85)));
    masse.markenschrift.setItalic(true);
    const QFontMetricsF markenmasse(masse.markenschrift);
    masse.markenzeile = markenmasse.height();
    masse.ja = std::ceil(markenmasse.horizontalAdvance(QStringLiteral("ja"))) + 4;
    masse.nein = std::ceil(markenmasse.horizontalAdvance(QStringLiteral("nein"))) + 4;
    // A text is as wide as its characters' advances together: measured once per character, a
    // million texts take milliseconds. Kerning only brings characters closer, so no text is
    // wider than this.
    for (int b = 0; b < 256; ++b)
        masse.breite[std::size_t(b)] =
            textmasse.horizontalAdvance(TSchnappschuss::Zeichen(static_cast<unsigned char>(b)));
    return masse;
}

std::shared_ptr<const TBaumplan> TBaumplan::Ordne(std::shared_ptr<const TSchnappschuss> baum,
                                                  const TMasse& masse,
                                                  const std::function<bool(double)>& weiter)
{
    auto plan = std::make_shared<TBaumplan>();
    plan->FBaum = std::move(baum);
    plan->FMasse = masse;
    plan->FEbenenhoehe = 3 * masse.zeile;
    const auto& knoten = plan->FBaum->knoten;
    const std::size_t anzahl = knoten.size();
    // Now and then, with how much of a step is done: measuring, laying out, sorting by level.
    const auto schritt = [&](double von, double bis, std::size_t i) {
        return !weiter || i % 65536 != 65535 ||
               weiter(von + (bis - von) * double(i) / double(anzahl));
    };

    plan->FBreiten.resize(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
        double breite = 0;
        for (const char byte : plan->FBaum->Bytes(int(i)))
            breite += masse.breite[static_cast<unsigned char>(byte)];
        plan->FBreiten[i] = std::ceil(breite);
        if (!schritt(0, 0.1, i))
            return {};
    }
    // Two answers of a question are at least as far apart as their marks need, half way down
    // their lines: a text laid out at least as wide as both marks keeps them apart.
    const double mindestens = masse.ja + masse.nein;
    const bool angeordnet = OrdneAn(
        *plan->FBaum, [&](int i) { return std::max(plan->FBreiten[std::size_t(i)], mindestens); },
        masse.abstand, plan->FEbenenhoehe, plan->FAnordnung,
        [&](double anteil) { return !weiter || weiter(0.1 + 0.7 * anteil); });
    if (!angeordnet)
        return {};

    // Each node reaches as far as its text and the lines to its answers. On one level the nodes
    // stand in preorder from left to right, since a question's "ja" side lies left of its "nein"
    // side on every level. Their reaches may still overlap, a question's lines passing over an
    // animal beside it: the running farthest reaches, which never go back, let a view find its
    // nodes by bisection. All levels in one array, level after level.
    const int ebenen = plan->FBaum->Ebenen();
    auto& anfang = plan->FEbenenAnfang;
    anfang.assign(std::size_t(ebenen) + 1, 0);
    for (const auto& k : knoten)
        ++anfang[std::size_t(k.ebene) + 1];
    for (int e = 0; e < ebenen; ++e)
        anfang[std::size_t(e) + 1] += anfang[std::size_t(e)];
    plan->FEintraege.resize(anzahl);
    std::vector<std::size_t> frei(anfang.begin(), anfang.end() - 1);
    const auto& x = plan->FAnordnung.x;
    const double halbeMarke = std::max(masse.ja, masse.nein) / 2;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const auto& k = knoten[i];
        double links = x[i] - plan->FBreiten[i] / 2;
        double rechts = x[i] + plan->FBreiten[i] / 2;
        for (const int kind : {k.links, k.rechts})
            if (kind >= 0) {
                const double bis = x[std::size_t(kind)];
                links = std::min({links, bis, (x[i] + bis) / 2 - halbeMarke});
                rechts = std::max({rechts, bis, (x[i] + bis) / 2 + halbeMarke});
            }
        plan->FEintraege[frei[std::size_t(k.ebene)]++] = {int(i), links, rechts};
        if (!schritt(0.8, 1, i))
            return {};
    }
    for (int e = 0; e < ebenen; ++e) {
        const auto von = plan->FEintraege.begin() + std::ptrdiff_t(anfang[std::size_t(e)]);
        const auto bis = plan->FEintraege.begin() + std::ptrdiff_t(anfang[std::size_t(e) + 1]);
        double weitest = -std::numeric_limits<double>::infinity();
        for (auto it = von; it != bis; ++it)
            it->bisRechts = weitest = std::max(weitest, it->rechts);
        weitest = std::numeric_limits<double>::infinity();
        for (auto it = bis; it != von;) {
            --it;
            it->abLinks = weitest = std::min(weitest, it->links);
        }
    }
    return plan;
}

std::span<const TBaumplan::TEintrag> TBaumplan::Ebene(int ebene) const
{
    return std::span(FEintraege)
        .subspan(FEbenenAnfang[std::size_t(ebene)],
                 FEbenenAnfang[std::size_t(ebene) + 1] - FEbenenAnfang[std::size_t(ebene)]);
}

std::span<const TBaumplan::TEintrag> TBaumplan::Ebene(int ebene, double links, double rechts) const
{
    const auto alle = Ebene(ebene);
    // Before the first, nothing reaches as far right as links; from the end on, nothing as far
    // left as rechts. Between them a few may lie outside, which painting leaves out anyway.
    const auto erster =
        std::lower_bound(alle.begin(), alle.end(), links,
                         [](const TEintrag& a, double x) { return a.bisRechts < x; });
    const auto hinter = std::upper_bound(erster, alle.end(), rechts,
                                         [](double x, const TEintrag& a) { return x < a.abLinks; });
    return {erster, hinter};
}

QPointF TBaumplan::Wurzel() const
{
    if (FBaum->knoten.empty())
        return {};
    return {Rand + FAnordnung.x.front(), Rand + FAnordnung.y.front() + FMasse.zeile / 2};
}

QRectF TBaumplan::Textort(int knoten) const
{
    const std::size_t i = std::size_t(knoten);
    return {FAnordnung.x[i] - FBreiten[i] / 2, FAnordnung.y[i], FBreiten[i], FMasse.zeile};
}

bool TBaumplan::IstJa(int knoten) const
{
    const int eltern = FBaum->knoten[std::size_t(knoten)].eltern;
    return eltern >= 0 && FBaum->knoten[std::size_t(eltern)].links == knoten;
}

QRectF TBaumplan::Markenort(int knoten) const
{
    const std::size_t i = std::size_t(knoten);
    const std::size_t eltern = std::size_t(FBaum->knoten[i].eltern);
    QRectF ort(0, 0, IstJa(knoten) ? FMasse.ja : FMasse.nein, FMasse.markenzeile);
    ort.moveCenter((QPointF(FAnordnung.x[eltern], FAnordnung.y[eltern] + FMasse.zeile) +
                    QPointF(FAnordnung.x[i], FAnordnung.y[i])) /
                   2);
    return ort;
}

bool TBaumplan::Male(QPainter& maler, const QRectF& sichtbar, const TFarben& farben,
                     const std::function<bool(qint64)>& weiter, QPointF ursprung,
                     std::span<const int> weg) const
{
    if (FBaum->knoten.empty())
        return true;
    qint64 gemalt = 0;
    maler.save();
    // From the layout's coordinates to the painter's.
    const QPointF hin = QPointF(Rand, Rand) - ursprung;
    const QRectF feld = sichtbar.translated(-Rand, -Rand);
    const QPen linie(Qt::black, 0);
    const QPen schrift(farben.schrift);
    const QString ja = QStringLiteral("ja"), nein = QStringLiteral("nein");
    const auto& x = FAnordnung.x;
    const auto& y = FAnordnung.y;
    // The way: lines three pixels strong at any zoom, and its marks in bold.
    QPen weglinie(farben.weg, 3);
    weglinie.setCosmetic(true);
    QFont wegmarkenschrift = FMasse.markenschrift;
    wegmarkenschrift.setBold(true);
    const auto aufDemWeg = [&](int knoten) {
        const auto ebene = std::size_t(FBaum->knoten[std::size_t(knoten)].ebene);
        return ebene < weg.size() && weg[ebene] == knoten;
    };
    // A level's lines run down to the next one: the level above the view may reach into it.
    const int erste = std::max(0, int(std::floor(feld.top() / FEbenenhoehe)) - 1);
    const int letzte = std::min(Ebenen() - 1, int(std::floor(feld.bottom() / FEbenenhoehe)));
    for (int e = erste; e <= letzte; ++e) {
        const auto eintraege = Ebene(e, feld.left(), feld.right());
        // The lines with their marks first, then the texts: one change of font each.
        maler.setFont(FMasse.markenschrift);
        for (const TEintrag& eintrag : eintraege) {
            // Whoever is asked may change this picture: nothing of it is touched after a "no".
            if (weiter && ++gemalt % 1000 == 0 && !weiter(gemalt)) {
                maler.restore();
                return false;
            }
            const std::size_t i = std::size_t(eintrag.knoten);
            const auto& k = FBaum->knoten[i];
            for (const int kind : {k.links, k.rechts}) {
                if (kind < 0)
                    continue;
                const bool aufWeg = !weg.empty() && aufDemWeg(kind);
                maler.setPen(aufWeg ? weglinie : linie);
                maler.drawLine(QPointF(x[i], y[i] + FMasse.zeile) + hin,
                               QPointF(x[std::size_t(kind)], y[std::size_t(kind)]) + hin);
                const QRectF marke = Markenort(kind);
                if (!marke.intersects(feld))
                    continue;
                maler.fillRect(marke.translated(hin), farben.grund);
                if (aufWeg) {
                    maler.setFont(wegmarkenschrift);
                    maler.setPen(farben.weg);
                } else {
                    maler.setPen(schrift);
                }
                maler.drawText(marke.translated(hin), Qt::AlignCenter | Qt::TextSingleLine,
                               kind == k.links ? ja : nein);
                if (aufWeg)
                    maler.setFont(FMasse.markenschrift);
            }
        }
        maler.setFont(FMasse.schrift);
        maler.setPen(schrift);
        for (const TEintrag& eintrag : eintraege) {
            const QRectF ort = Textort(eintrag.knoten).translated(hin);
            const bool aufWeg = !weg.empty() && aufDemWeg(eintrag.knoten);
            const bool gefragt = aufWeg && eintrag.knoten == weg.back();
            if (aufWeg) {
                // The node asked now is filled as a selection, those passed are framed.
                const QRectF rahmen = ort.adjusted(-3, -1, 3, 1);
                if (gefragt) {
                    maler.fillRect(rahmen, farben.weg);
                } else {
                    maler.setPen(QPen(farben.weg, 0));
                    maler.drawRect(rahmen);
                }
                maler.setPen(gefragt ? QPen(farben.wegschrift) : schrift);
            }
            maler.drawText(ort, Qt::AlignCenter | Qt::TextSingleLine, FBaum->Text(eintrag.knoten));
            if (aufWeg)
                maler.setPen(schrift);
        }
    }
    maler.restore();
    return true;
}
