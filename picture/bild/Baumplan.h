#pragma once

#include "Anordnung.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QPainter;

// The tidy picture of a tree snapshot, laid out in one font: where each text, line and mark
// goes, and the painting of any part of it. Each line to an answer carries "ja" or "nein".
// Laid out once, in a worker where the tree is large, and then only read: the view, the picture
// files and the command line share it. Coordinates are the picture's at 100 %, its margin
// included, as wide as a tree of any size needs.
class TBaumplan
{
public:
    // Room around the picture.
    static constexpr double Rand = 10;

    // What laying out needs of a font, taken where the font may be asked: laying out then asks
    // no font, and runs on any thread.
    struct TMasse
    {
        QFont schrift, markenschrift;
        std::array<double, 256> breite{}; // of the character each byte of a text shows
        double zeile = 0, markenzeile = 0;
        double abstand = 0;      // between texts on one level
        double ja = 0, nein = 0; // the widths of the marks' boxes
        static TMasse Von(const QFont& schrift);
    };
    struct TFarben
    {
        QColor grund = Qt::white;
        QColor schrift = Qt::black;
        // A marked way: its lines, marks and frames, and the text of its last node.
        QColor weg = Qt::darkBlue;
        QColor wegschrift = Qt::white;
    };

    // Lays the snapshot out. Asks weiter now and then, with how much is done (0 to 1), whether
    // to go on: none when it says no.
    static std::shared_ptr<const TBaumplan> Ordne(std::shared_ptr<const TSchnappschuss> baum,
                                                  const TMasse& masse,
                                                  const std::function<bool(double)>& weiter = {});

    const std::shared_ptr<const TSchnappschuss>& Schnappschuss() const { return FBaum; }
    const TAnordnung& Anordnung() const { return FAnordnung; }
    const TMasse& Masse() const { return FMasse; }
    // The size of the whole picture.
    double Breite() const { return FAnordnung.breite + 2 * Rand; }
    double Hoehe() const { return FAnordnung.hoehe + 2 * Rand; }
    // The centre of the root's text.
    QPointF Wurzel() const;
    // Where a node's text stands, and the mark of the line that leads to it ("ja" or "nein"; not
    // for the root), in the layout's coordinates: the picture's without its margin.
    QRectF Textort(int knoten) const;
    QRectF Markenort(int knoten) const;
    bool IstJa(int knoten) const;

    // The nodes of a level from left to right, with how far each one's text, lines and marks
    // reach, in the layout's coordinates.
    struct TEintrag
    {
        int knoten;
        double links, rechts;
        // The farthest right of this node and all before it on its level, the farthest left of
        // this node and all after it: reaches may nest or overlap, these never go back.
        double bisRechts = 0, abLinks = 0;
    };
    int Ebenen() const { return int(FEbenenAnfang.size()) - 1; }
    std::span<const TEintrag> Ebene(int ebene) const;
    // The nodes of a level that reach into [links, rechts].
    std::span<const TEintrag> Ebene(int ebene, double links, double rechts) const;

    // Paints the part of the picture within sichtbar onto maler, the picture's point ursprung
    // at the painter's origin: far out in a wide picture the painter's own coordinates would no
    // longer place text exactly. Asks weiter every thousand nodes, with how many are painted,
    // whether to go on; false stops it at once, and it returns false. A way through the tree
    // (weg[e] its node on level e, the last one the node asked now) is marked: its lines strong,
    // its marks bold, its texts framed, the last one filled.
    bool Male(QPainter& maler, const QRectF& sichtbar, const TFarben& farben,
              const std::function<bool(qint64)>& weiter = {}, QPointF ursprung = {},
              std::span<const int> weg = {}) const;
    double Ebenenhoehe() const { return FEbenenhoehe; }

private:
    std::shared_ptr<const TSchnappschuss> FBaum;
    TMasse FMasse;
    TAnordnung FAnordnung;
    std::vector<double> FBreiten;
    double FEbenenhoehe = 0;
    std::vector<TEintrag> FEintraege;
    std::vector<std::size_t> FEbenenAnfang{0}; // where each level begins in FEintraege, and the end
};
