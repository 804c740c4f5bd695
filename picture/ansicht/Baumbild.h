#pragma once

#include "Baumplan.h"

#include <QAbstractScrollArea>

#include <memory>

// The tidy picture of a tree snapshot in a view of its own: scrolled and zoomed over the
// picture's own coordinates, so that every part of a tree of any size can be reached, where a
// widget as large as the picture would be cut off at 16,777,215 pixels. Paints only what is in
// view, so a picture of millions of nodes scrolls smoothly. The arrow and page keys scroll, Home
// goes back to the root question, Ctrl and the wheel zoom.
class TBaumbild : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // Room around the picture, in pixels at 100 %.
    static constexpr double Rand = TBaumplan::Rand;

    explicit TBaumbild(QWidget* parent = nullptr);

    // Lays the snapshot out in the view's font at once, and shows it.
    void Zeige(std::shared_ptr<const TSchnappschuss> baum);
    // Shows a picture laid out elsewhere, at its top and centred on the root question.
    void Zeige(std::shared_ptr<const TBaumplan> plan);
    const std::shared_ptr<const TBaumplan>& Plan() const { return FPlan; }
    // The snapshot shown; none before the first picture.
    std::shared_ptr<const TSchnappschuss> Schnappschuss() const;
    const TAnordnung& Anordnung() const;

    double Zoom() const { return FZoom; }
    // Between 1 % and 400 %, keeping the middle of the view in place.
    void SetzeZoom(double zoom);
    // The zoom at which the whole picture fits the view, as far as 1 % allows; from its top left.
    void GanzZeigen();
    // The picture's size at 100 %, in whole pixels.
    QSize GanzeGroesse() const;
    // The centre of the root's text, in the view at the present zoom and position.
    QPointF Wurzel() const;
    // Where a point of the picture (at 100 %) is in the view.
    QPointF ImBlick(QPointF punkt) const { return (punkt - FEcke) * FZoom; }
    // Moves the view so that this point of the picture (at 100 %) is in its middle, as far as
    // the picture reaches.
    void Zentriere(QPointF punkt);
    // Where a node's text stands, and the mark of the line that leads to it, in the layout's
    // coordinates: the picture's at 100 % without its margin.
    QRectF Textort(int knoten) const;
    QRectF Markenort(int knoten) const;
    // Marks a way through the tree: the nodes from the root down by index, one on each level,
    // the last one the node asked now. None for no way; a new picture has none.
    void SetzeWeg(std::vector<int> weg);
    const std::vector<int>& Weg() const { return FWeg; }
    // The way goes on to a node one level further down, or goes back a level: for a way that
    // follows a game step by step, whatever its depth.
    void WegHinab(int knoten);
    void WegHinauf();
    // Moves the view so that a node's text is in it, with room for the level below it; nothing
    // moves while it is in view already.
    void RolleZu(int knoten);
    // Paints the part of the picture within sichtbar (in its coordinates at 100 %) onto maler,
    // in the view's colours; see TBaumplan::Male.
    bool Male(QPainter& maler, const QRectF& sichtbar,
              const std::function<bool(qint64)>& weiter = {}) const;
    TBaumplan::TFarben Farben() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    // The scroll bars in steps of as many pixels as their integer range needs.
    void StelleLeistenEin();
    QSizeF Sicht() const; // the view's size in picture pixels at 100 %

    std::shared_ptr<const TBaumplan> FPlan;
    double FZoom = 1;
    QPointF FEcke;        // the picture's point at the view's top left, at 100 %
    double FSchritt = 1;  // pixels at the present zoom per step of a scroll bar
    bool FStellt = false; // the bars are being set from FEcke
    // The marked way: FWeg[e] is its node on level e.
    std::vector<int> FWeg;
};
