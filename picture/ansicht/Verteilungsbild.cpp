/*
 * Draws a scrolling bar chart with one bar for each index of FVerteilung from FAb on. The scroll
 * bar counts whole bars, not pixels, so its value is the offset of the first bar in view. Zeige
 * stores the data and fixes the scale, then MissZahlen measures the digits, on which the slot
 * width and so the scroll range depend. Bars, labels and mouse hits all work from the same slot
 * width and drawing area. Keys and clicks end in Waehle, which moves the selection, scrolls it
 * into view and has Beschreibe renew the text for screen readers.
 */
#include "Verteilungsbild.h"

#include "Pruefung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

// The gap beside the widest number in a bar's slot, and the narrowest slot.
constexpr int Luft = 8;
constexpr int Mindestbreite = 28;

// Counts decimal digits by repeated division: 1234 goes to 123, 12 and 1, giving 4. Zero has one
// digit.
int Stellen(int zahl)
{
    int stellen = 1;
    for (; zahl >= 10; zahl /= 10)
        ++stellen;
    return stellen;
}

// Far out of view, a place still fits an int.
int Begrenzt(long long wert)
{
    // Half of int's range leaves room to add a width to the place without overflow.
    constexpr long long Grenze = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(wert, -Grenze, Grenze));
}

} // namespace

TVerteilungsbild::TVerteilungsbild(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Base);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Screen readers come to it with Tab and read its numbers.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Tiere nach Zahl der Fragen"));
    horizontalScrollBar()->setSingleStep(1);
}

void TVerteilungsbild::Zeige(std::vector<int> verteilung, int ab)
{
    FVerteilung = std::move(verteilung);
    FLeer.clear();
    // An ab beyond the end is cut to the size and leaves no bars; max_element then returns end(),
    // and FHoechster is no valid index.
    FAb = std::clamp(ab, 0, int(FVerteilung.size()));
    // The scale of all bars, whichever are in view.
    const auto meiste = std::max_element(FVerteilung.begin() + FAb, FVerteilung.end());
    // Counted from the start of FVerteilung, not from FAb; among equal counts the first one wins.
    FHoechster = int(meiste - FVerteilung.begin());
    // At least 1, because Balken divides by it even when every count is zero.
    FMeiste = meiste == FVerteilung.end() ? 1 : std::max(1, *meiste);
    FGewaehlt = FAb;
    FEinzeln = false;
    MissZahlen();
    horizontalScrollBar()->setValue(0);
    Beschreibe();
    viewport()->update();
}

void TVerteilungsbild::Leere(const QString& warum)
{
    Zeige({}, 0);
    // Zeige has just cleared FLeer, so the reason is set after it and the description built a
    // second time.
    FLeer = warum;
    Beschreibe();
}

void TVerteilungsbild::MissZahlen()
{
    // The widest count and the widest number of questions, in the widest digits.
    const QFontMetrics mass = fontMetrics();
    int ziffer = 0;
    for (char16_t z = u'0'; z <= u'9'; ++z)
        ziffer = std::max(ziffer, mass.horizontalAdvance(QChar(z)));
    const int letzte = std::max(0, int(FVerteilung.size()) - 1);
    // Digits times the widest digit is an upper bound for every label, so none has to be measured
    // singly: counts up to 1250 and indices up to 35 take four digit widths.
    FZahlbreite = ziffer * std::max(Stellen(FMeiste), Stellen(letzte));
    PasseBereichAn();
    // sizeHint depends on FZahlbreite, so the layout has to ask again.
    updateGeometry();
}

int TVerteilungsbild::Breite() const
{
    const int anzahl = Anzahl();
    // With numbers 28 wide a slot needs 36. In an area of 500, 10 bars need 360 and get 50 each;
    // 20 bars would need 720, so they keep 36 and scroll. The result is at least Mindestbreite,
    // which makes it a valid divisor.
    const int breite = std::max(Mindestbreite, FZahlbreite + Luft);
    // Few bars share the whole width, as wide as it allows.
    if (anzahl > 0 && (long long)anzahl * breite <= Flaeche().width())
        return Flaeche().width() / anzahl;
    return breite;
}

int TVerteilungsbild::Sichtbar() const
{
    // Whole slots: 500 / 36 gives 13. An area narrower than one slot still counts as one, so
    // paging moves on.
    return std::max(1, Flaeche().width() / Breite());
}

void TVerteilungsbild::PasseBereichAn()
{
    QScrollBar& leiste = *horizontalScrollBar();
    const int sichtbar = Sichtbar();
    // The last position shows the last bar at the right: 20 bars with 13 in view give 0 to 7.
    leiste.setRange(0, std::max(0, Anzahl() - sichtbar));
    leiste.setPageStep(sichtbar);
}

QRect TVerteilungsbild::Flaeche() const
{
    const int zeile = fontMetrics().height();
    // The row above takes the count over the highest bar; the two rows below take the bar numbers
    // and the caption.
    return viewport()->rect().adjusted(8, zeile + 4, -8, -(2 * zeile + 4));
}

QRect TVerteilungsbild::Platz(int fragen) const
{
    const int breite = Breite();
    // With FAb = 2 and the scroll bar at 3, bar 7 is in slot 2; bars left of the view get negative
    // slots. The product is formed in long long and limited afterwards.
    const long long stelle = (long long)fragen - FAb - horizontalScrollBar()->value();
    return {Begrenzt(Flaeche().left() + stelle * breite), 0, breite, viewport()->height()};
}

QRect TVerteilungsbild::Balken(int fragen) const
{
    if (fragen < FAb || fragen - FAb >= Anzahl())
        return {};
    const QRect flaeche = Flaeche();
    const QRect platz = Platz(fragen);
    const int breite = platz.width();
    // Multiplies before dividing, in long long: 30 of at most 120 in a height of 200 gives 50.
    // Rounding down can leave a small count with no bar at all, though its number is still drawn.
    const int hoehe =
        int((long long)FVerteilung[std::size_t(fragen)] * std::max(0, flaeche.height()) / FMeiste);
    // A slot of 36 has a gap of 6 on either side of a bar 24 wide. QRect's bottom() is its last
    // row, so the + 1 lets the bar end exactly on that row.
    return {platz.left() + breite / 6, flaeche.bottom() + 1 - hoehe, breite - breite / 3, hoehe};
}

QRect TVerteilungsbild::Zahl(int fragen) const
{
    if (fragen < FAb || fragen - FAb >= Anzahl())
        return {};
    const int zeile = fontMetrics().height();
    const QRect platz = Platz(fragen);
    return {platz.left(), Balken(fragen).top() - zeile - 2, platz.width(), zeile};
}

QRect TVerteilungsbild::Nummer(int fragen) const
{
    if (fragen < FAb || fragen - FAb >= Anzahl())
        return {};
    const QRect platz = Platz(fragen);
    return {platz.left(), Flaeche().bottom() + 2, platz.width(), fontMetrics().height()};
}

void TVerteilungsbild::Beschreibe()
{
    const int anzahl = Anzahl();
    QString text;
    if (anzahl <= 0) {
        text = FLeer;
    } else if (FEinzeln) {
        // After Waehle the description covers the chosen bar alone, until new data or a change of
        // focus resets FEinzeln.
        text = Verteilungszeile(FGewaehlt, FVerteilung[std::size_t(FGewaehlt)]);
    } else if (anzahl <= VorleseGrenze) {
        QStringList zeilen;
        for (int k = FAb; k < int(FVerteilung.size()); ++k)
            zeilen.append(Verteilungszeile(k, FVerteilung[std::size_t(k)]));
        text = zeilen.join(QStringLiteral("; "));
    } else {
        // Too many bars to hear each: how many, and the highest.
        text = QStringLiteral("%1 Balken, von %2 bis %3 Fragen; der höchste: %4. Die Pfeiltasten "
                              "gehen von Balken zu Balken.")
                   .arg(anzahl)
                   .arg(FAb)
                   .arg(int(FVerteilung.size()) - 1)
                   .arg(Verteilungszeile(FHoechster, FVerteilung[std::size_t(FHoechster)]));
    }
    // Setting a description can notify screen readers, so an unchanged text is not set again.
    if (text != accessibleDescription())
        setAccessibleDescription(text);
}

void TVerteilungsbild::Waehle(int fragen)
{
    // Without bars the clamp below would have its upper bound under its lower one, which is
    // undefined.
    if (Anzahl() <= 0)
        return;
    FGewaehlt = std::clamp(fragen, FAb, int(FVerteilung.size()) - 1);
    FEinzeln = true;
    QScrollBar& leiste = *horizontalScrollBar();
    const int stelle = FGewaehlt - FAb;
    // Scrolls as little as needed: with 13 bars in view from 0, choosing offset 15 sets the bar to
    // 3, showing 3 to 15.
    if (stelle < leiste.value())
        leiste.setValue(stelle);
    else if (stelle >= leiste.value() + Sichtbar())
        leiste.setValue(stelle - Sichtbar() + 1);
    Beschreibe();
    viewport()->update();
}

QSize TVerteilungsbild::sizeHint() const
{
    // Breite() would not do here, as it depends on the present width; the 16 is the area's two
    // side margins.
    const int breite = std::max(Mindestbreite, FZahlbreite + Luft);
    return {int(std::clamp<long long>((long long)Anzahl() * breite + 16, 320, 640)),
            8 * fontMetrics().height() + horizontalScrollBar()->sizeHint().height()};
}

QSize TVerteilungsbild::minimumSizeHint() const
{
    return {160, 5 * fontMetrics().height() + horizontalScrollBar()->sizeHint().height()};
}

void TVerteilungsbild::paintEvent(QPaintEvent*)
{
    QPainter maler(viewport());
    const QRect flaeche = Flaeche();
    const int zeile = fontMetrics().height();
    const QColor schrift = palette().color(QPalette::Text);
    const QColor balken = palette().color(QPalette::Highlight);
    maler.setPen(schrift);
    maler.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
    // Only the bars in view, and one that is partly so.
    const int erster = FAb + horizontalScrollBar()->value();
    const int letzter =
        int(std::min<long long>((long long)erster + Sichtbar() + 1, (long long)FVerteilung.size()));
    for (int k = erster; k < letzter; ++k) {
        const QRect platz = Platz(k);
        if (platz.left() > flaeche.right())
            break;
        maler.fillRect(Balken(k), balken);
        // The bar the keyboard is at, framed.
        if (hasFocus() && k == FGewaehlt) {
            maler.setPen(QPen(schrift, 1, Qt::DotLine));
            // A one-pixel pen draws one pixel past the rectangle's right and bottom, hence 2 there
            // for an even inset.
            maler.drawRect(platz.adjusted(1, 1, -2, -2));
            maler.setPen(schrift);
        }
        // The count above its bar, the number of questions below it; each fits its slot.
        maler.drawText(Zahl(k), Qt::AlignCenter | Qt::TextDontClip,
                       QString::number(FVerteilung[std::size_t(k)]));
        maler.drawText(Nummer(k), Qt::AlignCenter | Qt::TextDontClip, QString::number(k));
    }
    maler.drawText(QRect(flaeche.left(), flaeche.bottom() + 2 + zeile, flaeche.width(), zeile),
                   Qt::AlignCenter, QStringLiteral("Fragen"));
    // The keyboard is here: a frame in the colour of a selection.
    if (hasFocus()) {
        maler.setPen(QPen(balken, 1, Qt::DotLine));
        maler.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void TVerteilungsbild::changeEvent(QEvent* ereignis)
{
    QAbstractScrollArea::changeEvent(ereignis);
    // The font decides digit widths and with them slot width, scroll range and size hint.
    if (ereignis->type() == QEvent::FontChange)
        MissZahlen();
}

void TVerteilungsbild::resizeEvent(QResizeEvent* ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    PasseBereichAn();
}

void TVerteilungsbild::keyPressEvent(QKeyEvent* ereignis)
{
    switch (ereignis->key()) {
    case Qt::Key_Left:
        // Waehle clamps, so a step past either end stays on the outermost bar.
        Waehle(FGewaehlt - 1);
        break;
    case Qt::Key_Right:
        Waehle(FGewaehlt + 1);
        break;
    case Qt::Key_PageUp:
        Waehle(FGewaehlt - Sichtbar());
        break;
    case Qt::Key_PageDown:
        Waehle(FGewaehlt + Sichtbar());
        break;
    case Qt::Key_Home:
        Waehle(FAb);
        break;
    case Qt::Key_End:
        Waehle(int(FVerteilung.size()) - 1);
        break;
    default:
        // Tab and the rest are the window's.
        QAbstractScrollArea::keyPressEvent(ereignis);
        // Leaves before accept(), so the base class's decision about the event stands.
        return;
    }
    ereignis->accept();
}

void TVerteilungsbild::mousePressEvent(QMouseEvent* ereignis)
{
    const int breite = Breite();
    const int x = ereignis->position().toPoint().x() - Flaeche().left();
    // Integer division rounds towards zero, so without the test for x >= 0 a click in the left
    // margin would hit the first bar in view. With slots of 36, x = 80 is slot 2.
    if (x >= 0 && ereignis->button() == Qt::LeftButton)
        Waehle(FAb + horizontalScrollBar()->value() + x / breite);
    ereignis->accept();
}

void TVerteilungsbild::wheelEvent(QWheelEvent* ereignis)
{
    // The chart scrolls sideways only: the wheel turns it either way.
    QApplication::sendEvent(horizontalScrollBar(), ereignis);
}

void TVerteilungsbild::focusInEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusInEvent(ereignis);
    FEinzeln = false;
    Beschreibe();
    viewport()->update();
}

void TVerteilungsbild::focusOutEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusOutEvent(ereignis);
    // FGewaehlt stays, so the arrow keys go on from the same bar when the focus returns.
    FEinzeln = false;
    Beschreibe();
    viewport()->update();
}

void TVerteilungsbild::scrollContentsBy(int, int)
{
    // The bar moves in whole slots, not pixels, so the view is repainted instead of being shifted
    // by the deltas.
    viewport()->update();
}
