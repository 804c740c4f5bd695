#include "Fragelabel.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextLayout>

#include <cmath>

TFragelabel::TFragelabel(QWidget* parent) : QLabel(parent)
{
    // Learned texts are shown as they were typed, never as markup.
    setTextFormat(Qt::PlainText);
    // Room for the focus frame around the text.
    setContentsMargins(Rand, Rand, Rand, Rand);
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
    return static_cast<int>(std::ceil(hoehe));
}

void TFragelabel::Passe(int platz)
{
    const int breite = std::min(fontMetrics().horizontalAdvance(text()) + 1, platz - 2 * Rand);
    QTextLayout layout;
    resize(breite + 2 * Rand, std::max(Layout(layout, breite), fontMetrics().height()) + 2 * Rand);
}

void TFragelabel::paintEvent(QPaintEvent* /*ereignis*/)
{
    QTextLayout layout;
    Layout(layout, contentsRect().width());
    QStylePainter maler(this);
    maler.setPen(palette().color(foregroundRole()));
    layout.draw(&maler, contentsRect().topLeft());
    // The question has the focus while asking, so that Enter goes on; it shows it.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Also when the focus came with the question rather than by a key.
        option.state |= QStyle::State_KeyboardFocusChange;
        maler.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}
