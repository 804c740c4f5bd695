#include "Baumbild.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>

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
    const QFontMetricsF masse(font());
    FZeile = masse.height();
    FEbenenhoehe = 3 * FZeile;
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
    FAnordnung = OrdneAn(
        *FBaum, [this](int i) { return FBreiten[std::size_t(i)]; }, 2 * masse.averageCharWidth(),
        FEbenenhoehe);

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
                links = std::min(links, FAnordnung.x[std::size_t(kind)]);
                rechts = std::max(rechts, FAnordnung.x[std::size_t(kind)]);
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
    // A level's lines run down to the next one: the level above the view may reach into it.
    const int erste = std::max(0, int(std::floor(feld.top() / FEbenenhoehe)) - 1);
    const int letzte = std::min(int(FEbenenAnfang.size()) - 2, int(feld.bottom() / FEbenenhoehe));
    for (int e = erste; e <= letzte; ++e) {
        const auto anfang = FEintraege.begin() + std::ptrdiff_t(FEbenenAnfang[std::size_t(e)]);
        const auto ende = FEintraege.begin() + std::ptrdiff_t(FEbenenAnfang[std::size_t(e) + 1]);
        auto it = std::lower_bound(anfang, ende, feld.left(),
                                   [](const TEintrag& a, double x) { return a.rechts < x; });
        for (; it != ende && it->links <= feld.right(); ++it) {
            // Whoever is asked may change this picture: nothing of it is touched after a "no".
            if (weiter && ++gemalt % 1000 == 0 && !weiter(gemalt)) {
                maler.restore();
                return false;
            }
            const std::size_t i = std::size_t(it->knoten);
            const auto& k = FBaum->knoten[i];
            const double x = FAnordnung.x[i];
            const double y = FAnordnung.y[i];
            maler.setPen(linie);
            for (const int kind : {k.links, k.rechts})
                if (kind >= 0)
                    maler.drawLine(
                        QPointF(x, y + FZeile),
                        QPointF(FAnordnung.x[std::size_t(kind)], FAnordnung.y[std::size_t(kind)]));
            maler.setPen(schrift);
            maler.drawText(QRectF(x - FBreiten[i] / 2, y, FBreiten[i], FZeile),
                           Qt::AlignCenter | Qt::TextSingleLine, k.text);
        }
    }
    maler.restore();
    return true;
}

void TBaumbild::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(this);
    maler.scale(FZoom, FZoom);
    const QRectF sichtbar(QPointF(ereignis->rect().topLeft()) / FZoom,
                          QSizeF(ereignis->rect().size()) / FZoom);
    Male(maler, sichtbar);
}
