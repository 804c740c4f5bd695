#include "Baumbild.h"

#include <QFontInfo>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <array>
#include <cmath>

TBaumbild::TBaumbild(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TBaumbild::Zeige(std::shared_ptr<const TSchnappschuss> baum)
{
    FBaum = std::move(baum);
    FWeg.clear();
    const QFontMetricsF masse(font());
    FZeile = masse.height();
    FEbenenhoehe = 3 * FZeile;
    FMarkenschrift = font();
    FMarkenschrift.setPixelSize(std::max(8, qRound(QFontInfo(font()).pixelSize() * 0.85)));
    FMarkenschrift.setItalic(true);
    const QFontMetricsF markenmasse(FMarkenschrift);
    FMarkenzeile = markenmasse.height();
    const auto marke = [&](const QString& text) {
        return TMarke{text, std::ceil(markenmasse.horizontalAdvance(text)) + 4};
    };
    FJa = marke(QStringLiteral("ja"));
    FNein = marke(QStringLiteral("nein"));
    // A text is as wide as its characters' advances together: measured once per character, a
    // million texts take milliseconds. Kerning only brings characters closer, so no text is
    // wider than this.
    std::array<double, 256> latin1{};
    for (int z = 0; z < 256; ++z)
        latin1[std::size_t(z)] = masse.horizontalAdvance(QChar(z));
    QHash<char16_t, double> andere;
    FBreiten.resize(FBaum->knoten.size());
    for (std::size_t i = 0; i < FBaum->knoten.size(); ++i) {
        double breite = 0;
        for (const QChar z : FBaum->knoten[i].text) {
            if (z.unicode() < 256) {
                breite += latin1[z.unicode()];
                continue;
            }
            auto it = andere.find(z.unicode());
            if (it == andere.end())
                it = andere.insert(z.unicode(), masse.horizontalAdvance(z));
            breite += *it;
        }
        FBreiten[i] = std::ceil(breite);
    }
    // Two answers of a question are at least as far apart as their marks need, half way down
    // their lines: a text laid out at least as wide as both marks keeps them apart.
    const double mindestens = FJa.breite + FNein.breite;
    FAnordnung = OrdneAn(
        *FBaum, [&](int i) { return std::max(FBreiten[std::size_t(i)], mindestens); },
        2 * masse.averageCharWidth(), FEbenenhoehe);

    // Each node reaches as far as its text and the lines to its answers; on one level these
    // reaches follow each other from left to right, so a view finds its nodes by bisection.
    // All levels in one array, level after level.
    const std::size_t anzahl = FBaum->knoten.size();
    const std::size_t ebenen =
        anzahl == 0 ? 0 : std::size_t(std::lround(FAnordnung.hoehe / FEbenenhoehe));
    FEbenenAnfang.assign(ebenen + 1, 0);
    for (const auto& k : FBaum->knoten)
        ++FEbenenAnfang[std::size_t(k.ebene) + 1];
    for (std::size_t e = 0; e < ebenen; ++e)
        FEbenenAnfang[e + 1] += FEbenenAnfang[e];
    FEintraege.resize(anzahl);
    std::vector<std::size_t> frei(FEbenenAnfang.begin(), FEbenenAnfang.end() - 1);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const auto& k = FBaum->knoten[i];
        double links = FAnordnung.x[i] - FBreiten[i] / 2;
        double rechts = FAnordnung.x[i] + FBreiten[i] / 2;
        for (const int kind : {k.links, k.rechts})
            if (kind >= 0) {
                const double bis = FAnordnung.x[std::size_t(kind)];
                const double halbeMarke = std::max(FJa.breite, FNein.breite) / 2;
                links = std::min({links, bis, (FAnordnung.x[i] + bis) / 2 - halbeMarke});
                rechts = std::max({rechts, bis, (FAnordnung.x[i] + bis) / 2 + halbeMarke});
            }
        FEintraege[frei[std::size_t(k.ebene)]++] = {int(i), links, rechts};
    }
    for (std::size_t e = 0; e < ebenen; ++e)
        std::sort(FEintraege.begin() + std::ptrdiff_t(FEbenenAnfang[e]),
                  FEintraege.begin() + std::ptrdiff_t(FEbenenAnfang[e + 1]),
                  [this](const TEintrag& a, const TEintrag& b) {
                      return FAnordnung.x[std::size_t(a.knoten)] <
                             FAnordnung.x[std::size_t(b.knoten)];
                  });
    resize(sizeHint());
    update();
}

QPointF TBaumbild::Wurzel() const
{
    if (!FBaum || FBaum->knoten.empty())
        return {};
    return QPointF(Rand + FAnordnung.x.front(), Rand + FAnordnung.y.front() + FZeile / 2) * FZoom;
}

QSize TBaumbild::GanzeGroesse() const
{
    return QSize(int(std::ceil(FAnordnung.breite + 2 * Rand)),
                 int(std::ceil(FAnordnung.hoehe + 2 * Rand)));
}

void TBaumbild::SetzeZoom(double zoom)
{
    FZoom = std::clamp(zoom, 0.01, 4.0);
    resize(sizeHint());
    update();
}

QSize TBaumbild::sizeHint() const
{
    const QSize ganz = GanzeGroesse();
    return QSize(std::max(1, int(std::ceil(ganz.width() * FZoom))),
                 std::max(1, int(std::ceil(ganz.height() * FZoom))));
}

bool TBaumbild::Male(QPainter& maler, const QRectF& sichtbar,
                     const std::function<bool(int)>& weiter) const
{
    if (!FBaum || FBaum->knoten.empty())
        return true;
    int gemalt = 0;
    maler.save();
    maler.translate(Rand, Rand);
    const QRectF feld = sichtbar.translated(-Rand, -Rand);
    const QPen linie(Qt::black, 0);
    const QPen schrift(palette().color(QPalette::Text));
    const QFont textschrift = maler.font();
    // The way: lines three pixels strong at any zoom, and its marks in bold, in the colour of a
    // selection.
    const QColor wegfarbe = palette().color(QPalette::Highlight);
    QPen weglinie(wegfarbe, 3);
    weglinie.setCosmetic(true);
    QFont wegmarkenschrift = FMarkenschrift;
    wegmarkenschrift.setBold(true);
    // A level's lines run down to the next one: the level above the view may reach into it.
    const int erste = std::max(0, int(std::floor(feld.top() / FEbenenhoehe)) - 1);
    const int letzte = std::min(int(FEbenenAnfang.size()) - 2, int(feld.bottom() / FEbenenhoehe));
    for (int e = erste; e <= letzte; ++e) {
        const auto anfang = FEintraege.begin() + std::ptrdiff_t(FEbenenAnfang[std::size_t(e)]);
        const auto ende = FEintraege.begin() + std::ptrdiff_t(FEbenenAnfang[std::size_t(e) + 1]);
        const auto erster = std::lower_bound(
            anfang, ende, feld.left(), [](const TEintrag& a, double x) { return a.rechts < x; });
        const auto hinter =
            std::find_if(erster, ende, [&](const TEintrag& a) { return a.links > feld.right(); });
        // The lines with their marks first, then the texts: one change of font each.
        maler.setFont(FMarkenschrift);
        for (auto it = erster; it != hinter; ++it) {
            // Whoever is asked may change this picture: nothing of it is touched after a "no".
            if (weiter && ++gemalt % 1000 == 0 && !weiter(gemalt)) {
                maler.restore();
                return false;
            }
            const std::size_t i = std::size_t(it->knoten);
            const auto& k = FBaum->knoten[i];
            for (const int kind : {k.links, k.rechts})
                if (kind >= 0) {
                    const bool weg = AufDemWeg(kind);
                    maler.setPen(weg ? weglinie : linie);
                    maler.drawLine(
                        QPointF(FAnordnung.x[i], FAnordnung.y[i] + FZeile),
                        QPointF(FAnordnung.x[std::size_t(kind)], FAnordnung.y[std::size_t(kind)]));
                    const QRectF marke = Markenort(kind);
                    maler.fillRect(marke, palette().color(QPalette::Base));
                    if (weg) {
                        maler.setFont(wegmarkenschrift);
                        maler.setPen(wegfarbe);
                    } else {
                        maler.setPen(schrift);
                    }
                    maler.drawText(marke, Qt::AlignCenter | Qt::TextSingleLine,
                                   kind == k.links ? FJa.text : FNein.text);
                    if (weg)
                        maler.setFont(FMarkenschrift);
                }
        }
        maler.setFont(textschrift);
        maler.setPen(schrift);
        for (auto it = erster; it != hinter; ++it) {
            const std::size_t i = std::size_t(it->knoten);
            const QRectF ort = Textort(int(i));
            const bool weg = AufDemWeg(int(i));
            const bool gefragt = weg && int(i) == FWeg.back();
            if (weg) {
                // The node asked now is filled as a selection, those passed are framed.
                const QRectF feld = ort.adjusted(-3, -1, 3, 1);
                if (gefragt) {
                    maler.fillRect(feld, wegfarbe);
                } else {
                    maler.setPen(QPen(wegfarbe, 0));
                    maler.drawRect(feld);
                }
                maler.setPen(gefragt ? QPen(palette().color(QPalette::HighlightedText)) : schrift);
            }
            maler.drawText(ort, Qt::AlignCenter | Qt::TextSingleLine, FBaum->knoten[i].text);
            if (gefragt)
                maler.setPen(schrift);
        }
    }
    maler.restore();
    return true;
}

void TBaumbild::SetzeWeg(std::vector<int> weg)
{
    FWeg = std::move(weg);
    update();
}

bool TBaumbild::AufDemWeg(int knoten) const
{
    const std::size_t ebene = std::size_t(FBaum->knoten[std::size_t(knoten)].ebene);
    return ebene < FWeg.size() && FWeg[ebene] == knoten;
}

void TBaumbild::RolleZu(int knoten)
{
    if (!FBaum || knoten < 0 || std::size_t(knoten) >= FBaum->knoten.size())
        return;
    QScrollArea* bereich = nullptr;
    for (QWidget* oben = parentWidget(); oben && !bereich; oben = oben->parentWidget())
        bereich = qobject_cast<QScrollArea*>(oben);
    if (!bereich)
        return;
    const QRectF ort = Textort(knoten).translated(Rand, Rand);
    const QPointF mitte = ort.center() * FZoom;
    const QSize platz = bereich->viewport()->size();
    // Room for the text and for the answers below it, within half the view.
    const int rechtsLinks =
        std::min(platz.width() / 2, qRound((ort.width() / 2 + 2 * Rand) * FZoom));
    const int obenUnten =
        std::min(platz.height() / 2, qRound((ort.height() / 2 + FEbenenhoehe) * FZoom));
    bereich->ensureVisible(qRound(mitte.x()), qRound(mitte.y()), rechtsLinks, obenUnten);
}

QRectF TBaumbild::Textort(int knoten) const
{
    const std::size_t i = std::size_t(knoten);
    return {FAnordnung.x[i] - FBreiten[i] / 2, FAnordnung.y[i], FBreiten[i], FZeile};
}

QRectF TBaumbild::Markenort(int knoten) const
{
    const std::size_t i = std::size_t(knoten);
    const int eltern = FBaum->knoten[i].eltern;
    const bool ja = FBaum->knoten[std::size_t(eltern)].links == knoten;
    QRectF ort(0, 0, (ja ? FJa : FNein).breite, FMarkenzeile);
    ort.moveCenter(
        (QPointF(FAnordnung.x[std::size_t(eltern)], FAnordnung.y[std::size_t(eltern)] + FZeile) +
         QPointF(FAnordnung.x[i], FAnordnung.y[i])) /
        2);
    return ort;
}

void TBaumbild::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(this);
    maler.scale(FZoom, FZoom);
    const QRectF sichtbar(QPointF(ereignis->rect().topLeft()) / FZoom,
                          QSizeF(ereignis->rect().size()) / FZoom);
    Male(maler, sichtbar);
}
