#include "Verteilungsbild.h"

#include "Pruefung.h"

#include <QPainter>

#include <algorithm>

TVerteilungsbild::TVerteilungsbild(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Screen readers come to it with Tab and read its numbers.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Tiere nach Zahl der Fragen"));
}

void TVerteilungsbild::Zeige(std::vector<int> verteilung, int ab)
{
    FVerteilung = std::move(verteilung);
    FAb = std::clamp(ab, 0, int(FVerteilung.size()));
    QStringList zeilen;
    for (int k = FAb; k < int(FVerteilung.size()); ++k)
        zeilen.append(Verteilungszeile(k, FVerteilung[std::size_t(k)]));
    setAccessibleDescription(zeilen.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

QSize TVerteilungsbild::sizeHint() const
{
    return {std::max(320, int(FVerteilung.size() - std::size_t(FAb)) * 28 + 16),
            8 * fontMetrics().height()};
}

QSize TVerteilungsbild::minimumSizeHint() const
{
    return {160, 5 * fontMetrics().height()};
}

QRect TVerteilungsbild::Flaeche() const
{
    const int zeile = fontMetrics().height();
    return rect().adjusted(8, zeile + 4, -8, -(2 * zeile + 4));
}

QRect TVerteilungsbild::Balken(int fragen) const
{
    const int anzahl = int(FVerteilung.size()) - FAb;
    if (fragen < FAb || fragen - FAb >= anzahl)
        return {};
    const QRect flaeche = Flaeche();
    const int meiste = std::max(1, *std::max_element(FVerteilung.begin() + FAb, FVerteilung.end()));
    const int breite = flaeche.width() / anzahl;
    const int hoehe = FVerteilung[std::size_t(fragen)] * flaeche.height() / meiste;
    const int links = flaeche.left() + (fragen - FAb) * breite;
    return {links + breite / 6, flaeche.bottom() + 1 - hoehe, breite - breite / 3, hoehe};
}

void TVerteilungsbild::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const QRect flaeche = Flaeche();
    const int anzahl = int(FVerteilung.size()) - FAb;
    const int zeile = fontMetrics().height();
    maler.setPen(palette().color(QPalette::Text));
    maler.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
    if (anzahl > 0) {
        const int breite = flaeche.width() / anzahl;
        for (int k = FAb; k < int(FVerteilung.size()); ++k) {
            const QRect balken = Balken(k);
            const int links = flaeche.left() + (k - FAb) * breite;
            maler.fillRect(balken, palette().color(QPalette::Highlight));
            // The count above its bar, the number of questions below it.
            maler.drawText(QRect(links, balken.top() - zeile - 2, breite, zeile), Qt::AlignCenter,
                           QString::number(FVerteilung[std::size_t(k)]));
            maler.drawText(QRect(links, flaeche.bottom() + 2, breite, zeile), Qt::AlignCenter,
                           QString::number(k));
        }
    }
    maler.drawText(QRect(flaeche.left(), flaeche.bottom() + 2 + zeile, flaeche.width(), zeile),
                   Qt::AlignCenter, QStringLiteral("Fragen"));
    // The keyboard is here: a frame in the colour of a selection.
    if (hasFocus()) {
        maler.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        maler.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
