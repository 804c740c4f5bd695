/*
 * Writes a picture as an SVG file, handing its text on in pieces instead of holding it whole. The
 * first SchreibeSvg turns a tree's plan into lines, marks and texts; the second wraps a finished
 * image as a PNG in base64. Both start with Kopf and write through a TPuffer, which passes its
 * text on once enough has gathered and needs Ende() for the last piece. Both ask weiter from time
 * to time and return at once on false, leaving the output unfinished.
 */
#include "Svgschreiber.h"

#include "Pngschreiber.h"

#include <QFontMetricsF>

#include <charconv>
#include <cmath>

namespace {

// Collects the file's text and hands it on in pieces of this size.
constexpr qsizetype Stueck = 1 << 16;

// Holds the output by reference, so that must outlive it. Nothing is handed on at destruction:
// text still gathered when Ende() isn't called is dropped.
class TPuffer
{
public:
    explicit TPuffer(const TSvgAusgabe& ausgabe) : FAusgabe(ausgabe) { FText.reserve(2 * Stueck); }

    TPuffer& operator<<(const char* roh)
    {
        FText.append(roh);
        return Voll();
    }
    // A coordinate: to a hundredth of a pixel, without trailing zeros.
    TPuffer& operator<<(double zahl)
    {
        char ziffern[32];
        const double gerundet = std::round(zahl * 100) / 100;
        // to_chars writes a point whatever the locale. A rounded -0.001 is negative zero, which
        // the comparison turns into plain 0, so that no "-0" appears.
        auto [ende, fehler] =
            std::to_chars(ziffern, ziffern + sizeof ziffern, gerundet == 0 ? 0.0 : gerundet,
                          std::chars_format::fixed, 2);
        if (fehler != std::errc())
            ende = ziffern;
        // Two decimals are written each time, so the stripping of zeros stops at the point: 12.50
        // becomes 12.5, and 100.00 becomes 100, not 1.
        while (ende > ziffern && ende[-1] == '0')
            --ende;
        if (ende > ziffern && ende[-1] == '.')
            --ende;
        FText.append(ziffern, ende - ziffern);
        return Voll();
    }
    TPuffer& operator<<(int zahl) { return *this << double(zahl); }
    TPuffer& operator<<(char zeichen)
    {
        // An overload of its own: taken as an int, 'M' would be written as 77.
        FText.append(zeichen);
        return Voll();
    }
    // Text of the picture: the characters with a meaning in XML escaped.
    TPuffer& Text(const QString& text)
    {
        for (const QChar zeichen : text) {
            switch (zeichen.unicode()) {
            case u'&':
                FText.append("&amp;");
                break;
            case u'<':
                FText.append("&lt;");
                break;
            case u'>':
                FText.append("&gt;");
                break;
            case u'"':
                FText.append("&quot;");
                break;
            default:
                // Each QChar is encoded alone, which suits texts built by Zeichen, one QChar per
                // byte; the halves of a surrogate pair would not survive this.
                if (zeichen.unicode() < 0x80)
                    FText.append(char(zeichen.unicode()));
                else
                    FText.append(QString(zeichen).toUtf8());
            }
        }
        return Voll();
    }
    void Roh(QByteArrayView bytes)
    {
        FText.append(bytes);
        Voll();
    }
    void Ende()
    {
        if (!FText.isEmpty())
            FAusgabe(FText);
        FText.clear();
    }

private:
    TPuffer& Voll()
    {
        if (FText.size() >= Stueck)
            Ende();
        return *this;
    }
    const TSvgAusgabe& FAusgabe;
    QByteArray FText;
};

QByteArray Farbe(const QColor& farbe)
{
    return farbe.name(QColor::HexRgb).toLatin1();
}

void Kopf(TPuffer& svg, double breite, double hoehe)
{
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << breite << "\" height=\"" << hoehe << "\" viewBox=\"0 0 " << breite << ' ' << hoehe
        << "\">\n<title>Wissenstruktur</title>\n";
}

} // namespace

bool SchreibeSvg(const TBaumplan& plan, const TBaumplan::TFarben& farben,
                 const TSvgAusgabe& ausgabe, const std::function<bool(double)>& weiter)
{
    TPuffer svg(ausgabe);
    const TBaumplan::TMasse& masse = plan.Masse();
    const QFontMetricsF textmasse(masse.schrift);
    const QFontMetricsF markenmasse(masse.markenschrift);
    const QByteArray schrift = Farbe(farben.schrift);
    const QByteArray grund = Farbe(farben.grund);
    Kopf(svg, plan.Breite(), plan.Hoehe());
    // Texts are centred on their place, their baseline an ascent below their top; the marks
    // are drawn once and used at each line.
    svg << "<style>\ntext{font-family:'" << masse.schrift.family().toUtf8().constData()
        << "',sans-serif;font-size:" << masse.schrift.pixelSize()
        << "px;fill:" << schrift.constData() << ";text-anchor:middle;white-space:pre}\n"
        << ".m{font-size:" << masse.markenschrift.pixelSize() << "px;font-style:italic}\n"
        << "path{fill:none;stroke:#000;stroke-width:1}\n"
        << "</style>\n<rect width=\"" << plan.Breite() << "\" height=\"" << plan.Hoehe()
        << "\" fill=\"" << grund.constData() << "\"/>\n<defs>\n";
    // Centres the line of text: with an ascent of 10 and a descent of 3 it spans 13, from -6.5, so
    // the baseline lies at 3.5.
    const double markenGrundlinie =
        (markenmasse.ascent() - markenmasse.descent()) / 2; // from the box's middle
    // Each mark is built around the origin, so that x and y of a use element name its middle.
    for (const auto& [name, text, breite] :
         {std::tuple{"j", "ja", masse.ja}, std::tuple{"n", "nein", masse.nein}}) {
        svg << "<g id=\"" << name << "\"><rect x=\"" << -breite / 2 << "\" y=\""
            << -masse.markenzeile / 2 << "\" width=\"" << breite << "\" height=\""
            << masse.markenzeile << "\" fill=\"" << grund.constData()
            << "\"/><text class=\"m\" y=\"" << markenGrundlinie << "\">" << text << "</text></g>\n";
    }
    svg << "</defs>\n";

    const auto& knoten = plan.Schnappschuss()->knoten;
    const auto& x = plan.Anordnung().x;
    const auto& y = plan.Anordnung().y;
    // Added to each position written below: lines, marks and texts have to shift together.
    const double rand = TBaumplan::Rand;
    const double anzahl = double(std::max<std::size_t>(1, knoten.size()));
    qint64 geschrieben = 0;
    const auto schritt = [&] {
        // Without weiter nothing is counted. With it, the 1024th of 4096 nodes asks with 0.25, and
        // the nodes between go on unasked.
        return !weiter || ++geschrieben % 1024 != 0 || weiter(double(geschrieben) / anzahl);
    };
    // Level by level, as the view paints: the lines down from a level with their marks, then
    // its texts.
    for (int e = 0; e < plan.Ebenen(); ++e) {
        const auto eintraege = plan.Ebene(e);
        bool linien = false;
        int imPfad = 0;
        for (const auto& eintrag : eintraege) {
            const auto& k = knoten[std::size_t(eintrag.knoten)];
            for (const int kind : {k.links, k.rechts}) {
                if (kind < 0)
                    continue;
                // A path of a few hundred lines at a time, so that no element grows long.
                if (!linien || imPfad == 500) {
                    // Closes a full path before opening the next: 1200 lines on a level make paths
                    // of 500, 500 and 200.
                    svg << (linien ? "\"/>\n<path d=\"" : "<path d=\"");
                    linien = true;
                    imPfad = 0;
                }
                ++imPfad;
                const std::size_t i = std::size_t(eintrag.knoten);
                svg << 'M' << x[i] + rand << ' ' << y[i] + masse.zeile + rand << 'L'
                    << x[std::size_t(kind)] + rand << ' ' << y[std::size_t(kind)] + rand;
            }
        }
        if (linien)
            svg << "\"/>\n";
        // SVG paints in the order of the file, so the filled boxes of the marks cover the lines
        // written before them.
        for (const auto& eintrag : eintraege) {
            const auto& k = knoten[std::size_t(eintrag.knoten)];
            for (const int kind : {k.links, k.rechts})
                if (kind >= 0) {
                    const QPointF mitte = plan.Markenort(kind).center();
                    svg << "<use xlink:href=\"#" << (kind == k.links ? "j" : "n") << "\" x=\""
                        << mitte.x() + rand << "\" y=\"" << mitte.y() + rand << "\"/>\n";
                }
        }
        for (const auto& eintrag : eintraege) {
            if (!schritt())
                return false;
            const QRectF ort = plan.Textort(eintrag.knoten);
            svg << "<text x=\"" << ort.center().x() + rand << "\" y=\""
                << ort.top() + textmasse.ascent() + rand << "\">";
            svg.Text(plan.Schnappschuss()->Text(eintrag.knoten)) << "</text>\n";
        }
    }
    svg << "</svg>\n";
    svg.Ende();
    return true;
}

namespace {

// Base64 as the PNG's bytes come, with the one or two bytes left over kept for the next piece.
class TBasis64
{
public:
    explicit TBasis64(TPuffer& svg) : FSvg(svg) {}
    void operator()(QByteArrayView bytes)
    {
        // Three bytes make four characters, and padding may stand at the very end alone. A piece
        // of 7 bytes gives 8 characters and leaves one byte, which goes in front of the next
        // piece.
        FRest.append(bytes);
        const qsizetype ganz = FRest.size() - FRest.size() % 3;
        FSvg.Roh(FRest.left(ganz).toBase64());
        FRest.remove(0, ganz);
    }
    void Ende() { FSvg.Roh(FRest.toBase64()); }

private:
    TPuffer& FSvg;
    QByteArray FRest;
};

} // namespace

bool SchreibeSvg(const QImage& bild, const TSvgAusgabe& ausgabe,
                 const std::function<bool(double)>& weiter)
{
    TPuffer svg(ausgabe);
    // The size on the screen, not the count of pixels: 800 pixels at a ratio of 2 are shown 400
    // wide, while the PNG keeps all 800.
    const QSizeF groesse = bild.deviceIndependentSize();
    Kopf(svg, groesse.width(), groesse.height());
    svg << "<image width=\"" << groesse.width() << "\" height=\"" << groesse.height()
        << "\" xlink:href=\"data:image/png;base64,";
    TBasis64 basis64(svg);
    TPngSchreiber png(bild.width(), bild.height(), [&](QByteArrayView bytes) { basis64(bytes); });
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 64) {
        if (weiter && !weiter(double(y) / rgb.height()))
            return false;
        // An image of 150 rows goes in strips of 64, 64 and 22, with weiter asked before each.
        const int zeilen = std::min(64, rgb.height() - y);
        png.Zeilen(rgb, y, zeilen);
    }
    // The PNG ends first, as its closing bytes still pass through basis64, whose Ende() then
    // writes the rest with its padding; the buffer hands on its last piece after that.
    png.Ende();
    basis64.Ende();
    svg << "\"/>\n</svg>\n";
    svg.Ende();
    return true;
}
