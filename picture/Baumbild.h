#pragma once

#include "Anordnung.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// The tidy picture of a tree snapshot: as large as the tree needs, at any zoom. Each line to an
// answer carries "ja" or "nein". Paints only what is in view, so a picture of tens of thousands
// of nodes scrolls smoothly.
class TBaumbild : public QWidget
{
    Q_OBJECT

public:
    // Room around the picture, in pixels at 100 %.
    static constexpr double Rand = 10;

    explicit TBaumbild(QWidget* parent = nullptr);

    // Lays the snapshot out in the widget's font; the picture shows it until the next one.
    void Zeige(std::shared_ptr<const TSchnappschuss> baum);
    const std::shared_ptr<const TSchnappschuss>& Schnappschuss() const { return FBaum; }
    const TAnordnung& Anordnung() const { return FAnordnung; }

    double Zoom() const { return FZoom; }
    // Between 1 % and 400 %; the widget takes the picture's size at that zoom.
    void SetzeZoom(double zoom);
    // The picture's size at 100 %.
    QSize GanzeGroesse() const;
    // The centre of the root's text, in the widget at the present zoom.
    QPointF Wurzel() const;
    // Where a node's text stands, and the mark of the line that leads to it ("ja" or "nein"; not
    // for the root), in the layout's coordinates: the picture's at 100 % without its margin.
    QRectF Textort(int knoten) const;
    QRectF Markenort(int knoten) const;

    // Marks a way through the tree: the nodes from the root down by index, one on each level,
    // the last one the node asked now. Its lines are drawn strong and its texts framed, the last
    // one filled. None for no way; a new snapshot has none.
    void SetzeWeg(std::vector<int> weg);
    const std::vector<int>& Weg() const { return FWeg; }
    // Scrolls the area the picture lies in so that a node's text is in view, with room for the
    // level below it; nothing moves while it is in view already.
    void RolleZu(int knoten);

    // Draws the part of the picture within sichtbar (in picture coordinates at 100 %). A long
    // drawing asks weiter, with the number of nodes drawn, every thousand nodes whether to go
    // on; false stops it at once, and it returns false.
    bool Male(QPainter& maler, const QRectF& sichtbar,
              const std::function<bool(int)>& weiter = {}) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    bool AufDemWeg(int knoten) const;

    // The mark of a line: "ja" or "nein" on a box of the background, half way down the line.
    struct TMarke
    {
        QString text;
        double breite;
    };

    std::shared_ptr<const TSchnappschuss> FBaum;
    TAnordnung FAnordnung;
    std::vector<double> FBreiten;
    QFont FMarkenschrift;
    TMarke FJa, FNein;
    double FMarkenzeile = 0;
    double FZeile = 0;
    double FEbenenhoehe = 0;
    // The nodes of each level from left to right, with how far each one's lines reach.
    struct TEintrag
    {
        int knoten;
        double links, rechts;
    };
    std::vector<TEintrag> FEintraege;
    std::vector<std::size_t> FEbenenAnfang; // where each level begins in FEintraege, and the end
    double FZoom = 1;
    // The marked way: FWeg[e] is its node on level e.
    std::vector<int> FWeg;
};
