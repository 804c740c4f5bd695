/*
 * Shows a laid-out tree plan through a viewport that scrolls and zooms. The position is kept as
 * FEcke, the picture point at the view's top left in 100 % coordinates, together with FZoom; the
 * scroll bars are derived from these two. Code that moves or zooms the view changes them and then
 * has StelleLeistenEin clamp the corner and set the bars, while a bar moved by the user takes the
 * opposite path through scrollContentsBy. The marked way is handed to the plan at paint time, so a
 * change to it needs a repaint and no new layout.
 */
#include "Baumbild.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// A scroll bar holds an int; a picture wider than this at its zoom scrolls in larger steps.
constexpr double LeistenGrenze = 1 << 30;
// Anordnung() returns a reference, so its answer without a plan needs an object that outlives the
// call.
const TAnordnung KeineAnordnung;
} // namespace

TBaumbild::TBaumbild(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void TBaumbild::Zeige(std::shared_ptr<const TSchnappschuss> baum)
{
    Zeige(TBaumplan::Ordne(std::move(baum), TBaumplan::TMasse::Von(font())));
}

void TBaumbild::Zeige(std::shared_ptr<const TBaumplan> plan)
{
    FPlan = std::move(plan);
    // The way holds node indices of the previous snapshot, which mean nothing in the new one.
    FWeg.clear();
    StelleLeistenEin();
    // A new picture opens at its top, centred on the root question.
    if (FPlan)
        Zentriere({FPlan->Wurzel().x(), Sicht().height() / 2});
    viewport()->update();
}

std::shared_ptr<const TSchnappschuss> TBaumbild::Schnappschuss() const
{
    return FPlan ? FPlan->Schnappschuss() : nullptr;
}

const TAnordnung& TBaumbild::Anordnung() const
{
    return FPlan ? FPlan->Anordnung() : KeineAnordnung;
}

QSize TBaumbild::GanzeGroesse() const
{
    if (!FPlan)
        return {};
    // Rounds up so that no partial pixel is cut off, and caps before the cast, because converting
    // a double beyond int's range is undefined.
    const auto ganz = [](double laenge) {
        return int(std::min(std::ceil(laenge), double(std::numeric_limits<int>::max())));
    };
    return {ganz(FPlan->Breite()), ganz(FPlan->Hoehe())};
}

QSize TBaumbild::sizeHint() const
{
    return {400, 300};
}

QSizeF TBaumbild::Sicht() const
{
    // A viewport 800 pixels wide shows 1600 picture pixels at a zoom of 0.5.
    return QSizeF(viewport()->size()) / FZoom;
}

QPointF TBaumbild::Wurzel() const
{
    if (!FPlan || FPlan->Schnappschuss()->knoten.empty())
        return {};
    return ImBlick(FPlan->Wurzel());
}

void TBaumbild::SetzeWeg(std::vector<int> weg)
{
    FWeg = std::move(weg);
    viewport()->update();
}

void TBaumbild::WegHinab(int knoten)
{
    // The node takes the next level's index in FWeg, so it has to be a child of the last one, or
    // the root if the way is empty.
    FWeg.push_back(knoten);
    viewport()->update();
}

void TBaumbild::WegHinauf()
{
    if (FWeg.empty())
        return;
    FWeg.pop_back();
    viewport()->update();
}

void TBaumbild::RolleZu(int knoten)
{
    if (!FPlan || knoten < 0 || std::size_t(knoten) >= FPlan->Schnappschuss()->knoten.size())
        return;
    // Textort leaves out the picture's margin while FEcke counts it, hence the shift by Rand.
    const QRectF ort = Textort(knoten).translated(Rand, Rand);
    const QSizeF sicht = Sicht();
    // Room for the text and for the answers below it, within half the view.
    const double seitlich = std::min(sicht.width() / 2, ort.width() / 2 + 2 * Rand);
    // With a view 300 high, a text 20 high and levels 60 apart this is min(150, 70) = 70. A text
    // centred at y = 260 under a corner at 0 needs 330, so the corner moves down to 30. The cap at
    // half the view keeps the two edge tests below from contradicting each other.
    const double unten = std::min(sicht.height() / 2, ort.height() / 2 + FPlan->Ebenenhoehe());
    const QPointF mitte = ort.center();
    QPointF ecke = FEcke;
    // As little as it takes, on each axis, as a scroll area's ensureVisible() moves.
    if (mitte.x() - seitlich < ecke.x())
        ecke.setX(mitte.x() - seitlich);
    else if (mitte.x() + seitlich > ecke.x() + sicht.width())
        ecke.setX(mitte.x() + seitlich - sicht.width());
    if (mitte.y() - unten < ecke.y())
        ecke.setY(mitte.y() - unten);
    else if (mitte.y() + unten > ecke.y() + sicht.height())
        ecke.setY(mitte.y() + unten - sicht.height());
    if (ecke == FEcke)
        return;
    FEcke = ecke;
    // Near the picture's border the wanted corner can lie outside it; the clamp in here pulls it
    // back.
    StelleLeistenEin();
    viewport()->update();
}

QRectF TBaumbild::Textort(int knoten) const
{
    return FPlan->Textort(knoten);
}

QRectF TBaumbild::Markenort(int knoten) const
{
    return FPlan->Markenort(knoten);
}

TBaumplan::TFarben TBaumbild::Farben() const
{
    return {palette().color(QPalette::Base), palette().color(QPalette::Text),
            palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText)};
}

bool TBaumbild::Male(QPainter& maler, const QRectF& sichtbar,
                     const std::function<bool(qint64)>& weiter) const
{
    // Without a plan the answer is true and weiter is not asked. The empty corner leaves the
    // picture's origin at the painter's, where paintEvent passes FEcke instead.
    return !FPlan || FPlan->Male(maler, sichtbar, Farben(), weiter, {}, FWeg);
}

void TBaumbild::StelleLeistenEin()
{
    const double breite = FPlan ? FPlan->Breite() : 0;
    const double hoehe = FPlan ? FPlan->Hoehe() : 0;
    const QSizeF sicht = Sicht();
    // The view never starts beyond the picture's end, nor before its start.
    FEcke.setX(std::clamp(FEcke.x(), 0.0, std::max(0.0, breite - sicht.width())));
    // The inner max keeps the clamp's bounds in order when the picture is smaller than the view;
    // the corner is then 0.
    FEcke.setY(std::clamp(FEcke.y(), 0.0, std::max(0.0, hoehe - sicht.height())));
    const double ueberX = std::max(0.0, (breite - sicht.width()) * FZoom);
    const double ueberY = std::max(0.0, (hoehe - sicht.height()) * FZoom);
    // Both bars share one step size, taken from the larger overhang: 2^31 pixels give 2 pixels per
    // step, anything up to 2^30 gives 1.
    FSchritt = std::max(1.0, std::ceil(std::max(ueberX, ueberY) / LeistenGrenze));
    // Setting range and value makes the bars report back through scrollContentsBy, which would
    // replace the exact FEcke with one rounded to whole steps.
    FStellt = true;
    for (auto [leiste, ueber, ecke, seite] :
         {std::tuple{horizontalScrollBar(), ueberX, FEcke.x(), viewport()->width()},
          std::tuple{verticalScrollBar(), ueberY, FEcke.y(), viewport()->height()}}) {
        leiste->setRange(0, int(std::ceil(ueber / FSchritt)));
        leiste->setPageStep(std::max(1, int(seite / FSchritt)));
        leiste->setSingleStep(std::max(1, int(20 / FSchritt)));
        leiste->setValue(int(std::lround(ecke * FZoom / FSchritt)));
    }
    FStellt = false;
}

void TBaumbild::scrollContentsBy(int, int)
{
    if (FStellt)
        return;
    // A bar's step stands for FSchritt pixels; at its end the view reaches the picture's end.
    const auto ecke = [this](QScrollBar* leiste, double ende) {
        // The range was rounded up: an overhang of 100.4 pixels gives a maximum of 101, which has
        // to mean 100.4 and not 101.
        if (leiste->value() >= leiste->maximum())
            return ende;
        return std::min(ende, leiste->value() * FSchritt / FZoom);
    };
    const QSizeF sicht = Sicht();
    FEcke = {
        ecke(horizontalScrollBar(), std::max(0.0, (FPlan ? FPlan->Breite() : 0) - sicht.width())),
        ecke(verticalScrollBar(), std::max(0.0, (FPlan ? FPlan->Hoehe() : 0) - sicht.height()))};
    viewport()->update();
}

void TBaumbild::Zentriere(QPointF punkt)
{
    const QSizeF sicht = Sicht();
    FEcke = punkt - QPointF(sicht.width() / 2, sicht.height() / 2);
    StelleLeistenEin();
    viewport()->update();
}

void TBaumbild::SetzeZoom(double zoom)
{
    const QSizeF sicht = Sicht();
    // The middle must be taken at the old zoom, before FZoom changes.
    const QPointF mitte = FEcke + QPointF(sicht.width() / 2, sicht.height() / 2);
    FZoom = std::clamp(zoom, 0.01, 4.0);
    Zentriere(mitte);
}

void TBaumbild::GanzZeigen()
{
    if (!FPlan)
        return;
    // The size without scroll bars, since a picture that fits needs none.
    const QSize platz = maximumViewportSize();
    // A picture of 4000 by 1200 in 800 by 600 gives min(0.2, 0.5) = 0.2; a small picture is
    // enlarged, up to 4.
    FZoom = std::clamp(std::min(platz.width() / FPlan->Breite(), platz.height() / FPlan->Hoehe()),
                       0.01, 4.0);
    FEcke = {};
    StelleLeistenEin();
    viewport()->update();
}

void TBaumbild::resizeEvent(QResizeEvent* ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    StelleLeistenEin();
}

void TBaumbild::paintEvent(QPaintEvent* ereignis)
{
    if (!FPlan)
        return;
    QPainter maler(viewport());
    maler.scale(FZoom, FZoom);
    // The painter's coordinates stay near the view: far out in a wide picture, text would no
    // longer be placed exactly.
    const QRectF sichtbar(FEcke + QPointF(ereignis->rect().topLeft()) / FZoom,
                          QSizeF(ereignis->rect().size()) / FZoom);
    FPlan->Male(maler, sichtbar, Farben(), {}, FEcke, FWeg);
}

void TBaumbild::wheelEvent(QWheelEvent* ereignis)
{
    if (!(ereignis->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(ereignis);
        return;
    }
    // Ctrl and the wheel zoom, keeping the point under the pointer in place.
    const QPointF unter = FEcke + ereignis->position() / FZoom;
    // One wheel notch is 120 units and a factor of 1.25; finer wheels give fractions of it.
    FZoom = std::clamp(FZoom * std::pow(1.25, ereignis->angleDelta().y() / 120.0), 0.01, 4.0);
    // With the pointer at 200 and the corner at 100, the point is 300 at zoom 1; at 1.25 the
    // corner becomes 300 - 160 = 140.
    FEcke = unter - ereignis->position() / FZoom;
    StelleLeistenEin();
    viewport()->update();
    ereignis->accept();
}

void TBaumbild::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->key() == Qt::Key_Home && FPlan) {
        // Half the view's height as the middle puts the corner at y = 0, the picture's top.
        Zentriere({FPlan->Wurzel().x(), Sicht().height() / 2});
        return;
    }
    QAbstractScrollArea::keyPressEvent(ereignis);
}
