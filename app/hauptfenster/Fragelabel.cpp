/*
 * Measures and paints the text with one shared line layout, so the height reserved in Passe fits
 * the lines that paintEvent draws at that width.
 */
#include "Fragelabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

TFragelabel::TFragelabel(QWidget* parent) : QLabel(parent)
{
    // Learned texts are shown as they were typed, never as markup.
    setTextFormat(Qt::PlainText);
}

int TFragelabel::Layout(QTextLayout& layout, int breite) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    qreal hoehe = 0;
    layout.beginLayout();
    for (QTextLine zeile = layout.createLine(); zeile.isValid(); zeile = layout.createLine()) {
        zeile.setLineWidth(breite);
        zeile.setPosition({0, hoehe});
        hoehe += zeile.height();
    }
    layout.endLayout();
    // Rounded up, 33.2 to 34, so that the last line keeps its lowest pixels.
    return static_cast<int>(std::ceil(hoehe));
}

void TFragelabel::Passe(int platz)
{
    // The spare pixel absorbs rounding that could wrap a fitting text: 120 wide gives 121 within
    // 300, but 100 within 100.
    const int breite = std::min(fontMetrics().horizontalAdvance(text()) + 1, platz);
    QTextLayout layout;
    resize(breite, std::max(Layout(layout, breite), fontMetrics().height()));
}

void TFragelabel::paintEvent(QPaintEvent* /*ereignis*/)
{
    QTextLayout layout;
    Layout(layout, width());
    QPainter maler(this);
    maler.setPen(palette().color(foregroundRole()));
    layout.draw(&maler, QPointF(0, 0));
}
