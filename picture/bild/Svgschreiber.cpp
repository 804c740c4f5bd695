/*
 * Writes a picture as SVG in two ways: a tree plan as lines, marks and texts, or a finished image
 * as a PNG embedded in base64. Both send their output through TPuffer, which hands it to ausgabe
 * in large pieces; the image passes through TPngSchreiber and TBasis64 first. Where weiter answers
 * false, the function returns false at once, and what ausgabe has received by then is an
 * incomplete file.
 */
#include "Svgschreiber.h"

#include "Pngschreiber.h"
#include "Schnappschuss.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Collects the file's text and hands it on in pieces of this size.
constexpr qsizetype Stueck = 1 << 16;

// Gathers small writes into a buffer of two pieces and hands it on as soon as one piece is full.
// There is no flush on destruction: without a last Ende the remaining bytes are lost. It keeps
// only a reference to the output function, which must outlive it.
class TPuffer
{
public:
    explicit TPuffer(const TSvgAusgabe& ausgabe) : FAusgabe(ausgabe), FText(2 * Stueck) {}

    TPuffer& operator<<(const char* roh) { return Roh(roh, std::strlen(roh)); }
    TPuffer& operator<<(char zeichen) { return Roh(&zeichen, 1); }
    // A coordinate: to a hundredth of a pixel, without trailing zeros.
    TPuffer& operator<<(double zahl)
    {
        char ziffern[32];
        // Rounding can leave a negative zero, as for -0.004; it is replaced by 0.0, so that no
        // "-0" is written. to_chars writes a point in every locale, as SVG needs.
        const double gerundet = std::round(zahl * 100) / 100;
        auto [ende, fehler] =
            std::to_chars(ziffern, ziffern + sizeof ziffern, gerundet == 0 ? 0.0 : gerundet,
                          std::chars_format::fixed, 2);
        // A number too long for the buffer writes nothing.
        if (fehler != std::errc())
            ende = ziffern;
        // The two fixed decimals keep this from eating into the whole part: "100.00" stops at the
        // point and becomes "100", "12.50" becomes "12.5".
        while (ende > ziffern && ende[-1] == '0')
            --ende;
        if (ende > ziffern && ende[-1] == '.')
            --ende;
        return Roh(ziffern, std::size_t(ende - ziffern));
    }
    // Also keeps an int from being ambiguous between the char and double overloads.
    TPuffer& operator<<(int zahl) { return *this << double(zahl); }
    // A node's text from its Windows-1252 bytes: each byte as the character a picture shows for
    // it, in UTF-8, the characters with a meaning in XML escaped.
    TPuffer& Text(QByteArrayView bytes)
    {
        // Built once, at the first text, so that each byte afterwards costs only a lookup.
        static const std::array<std::string, 256> Tabelle = [] {
            std::array<std::string, 256> tabelle;
            for (int b = 0; b < 256; ++b) {
                const QChar zeichen = TSchnappschuss::Zeichen(static_cast<unsigned char>(b));
                switch (zeichen.unicode()) {
                case u'&':
                    tabelle[std::size_t(b)] = "&amp;";
                    break;
                case u'<':
                    tabelle[std::size_t(b)] = "&lt;";
                    break;
                case u'>':
                    tabelle[std::size_t(b)] = "&gt;";
                    break;
                case u'"':
                    tabelle[std::size_t(b)] = "&quot;";
                    break;
                default:
                    tabelle[std::size_t(b)] = QString(zeichen).toUtf8().toStdString();
                }
            }
            return tabelle;
        }();
        for (const char byte : bytes) {
            // Without the cast a signed char would index below the table: byte 228 would be -28.
            const std::string& zeichen = Tabelle[static_cast<unsigned char>(byte)];
            Roh(zeichen.data(), zeichen.size());
        }
        return *this;
    }
    TPuffer& Roh(QByteArrayView bytes) { return Roh(bytes.data(), std::size_t(bytes.size())); }
    TPuffer& Roh(const char* daten, std::size_t laenge)
    {
        // On entry less than one piece is waiting, so more than a piece is free and each pass
        // moves on. Longer data is split over several passes.
        while (laenge > 0) {
            const std::size_t teil = std::min(laenge, FText.size() - FVoll);
            std::memcpy(FText.data() + FVoll, daten, teil);
            FVoll += teil;
            daten += teil;
            laenge -= teil;
            if (FVoll >= Stueck)
                Ende();
        }
        return *this;
    }
    void Ende()
    {
        if (FVoll > 0)
            FAusgabe(QByteArrayView(FText.data(), qsizetype(FVoll)));
        FVoll = 0;
    }

private:
    const TSvgAusgabe& FAusgabe;
    std::vector<char> FText;
    std::size_t FVoll = 0;
};

QByteArray Farbe(const QColor& farbe)
{
    // As #rrggbb; the alpha value is dropped.
    return farbe.name(QColor::HexRgb).toLatin1();
}

void Kopf(TPuffer& svg, double breite, double hoehe)
{
    // The viewBox equals the size, so one unit of the drawing is one logical pixel.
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
    // Centres ascent and descent around the middle: with 12 and 4 the baseline lies 4 below it,
    // and the text reaches from -8 to 8.
    const double markenGrundlinie =
        (markenmasse.ascent() - markenmasse.descent()) / 2; // from the box's middle
    // Each mark is built around the origin, so a use element needs only the centre of its place.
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
    // Added to each place taken from the plan before it is written; oberlaenge already contains
    // it.
    const double rand = TBaumplan::Rand;
    const double oberlaenge = textmasse.ascent() + rand;
    const double anzahl = double(std::max<std::size_t>(1, knoten.size()));
    qint64 geschrieben = 0;
    // Called once for each text, but weiter is asked only at every 1024th: with 4096 nodes it
    // hears 0.25, 0.5, 0.75 and 1. Without weiter nothing is counted.
    const auto schritt = [&] {
        return !weiter || ++geschrieben % 1024 != 0 || weiter(double(geschrieben) / anzahl);
    };
    // Level by level, as the view paints: the lines down from a level with their marks, then
    // its texts.
    for (int e = 0; e < plan.Ebenen(); ++e) {
        const auto eintraege = plan.Ebene(e);
        // linien says that a path element is open, imPfad how many lines it holds: 1200 lines in a
        // level make paths of 500, 500 and 200.
        bool linien = false;
        int imPfad = 0;
        for (const auto& eintrag : eintraege) {
            const auto& k = knoten[std::size_t(eintrag.knoten)];
            for (const int kind : {k.links, k.rechts}) {
                if (kind < 0)
                    continue;
                // A path of a few hundred lines at a time, so that no element grows long.
                if (!linien || imPfad == 500) {
                    svg << (linien ? "\"/>\n<path d=\"" : "<path d=\"");
                    linien = true;
                    imPfad = 0;
                }
                ++imPfad;
                const std::size_t i = std::size_t(eintrag.knoten);
                // From the bottom of the parent's row to the top of the child's. Each line begins
                // with its own M, so that lines do not join.
                svg << 'M' << x[i] + rand << ' ' << y[i] + masse.zeile + rand << 'L'
                    << x[std::size_t(kind)] + rand << ' ' << y[std::size_t(kind)] + rand;
            }
        }
        if (linien)
            svg << "\"/>\n";
        // SVG paints in the order of the file: the marks must follow all lines of the level, so
        // that their filled boxes cover the lines beneath.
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
            svg << "<text x=\"" << ort.center().x() + rand << "\" y=\"" << ort.top() + oberlaenge
                << "\">";
            svg.Text(plan.Schnappschuss()->Bytes(eintrag.knoten)) << "</text>\n";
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
        FRest.append(bytes);
        // Only whole groups of three bytes are encoded, as padding may stand only at the very end:
        // 2 bytes kept and 6 new ones make 8, of which 6 become 8 characters and 2 wait.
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
    // An image that could not be made or copied, as when memory ran out, is no picture.
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        throw std::bad_alloc();
    TPuffer svg(ausgabe);
    // Shown at its logical size while the PNG keeps every pixel: 2000 pixels at a ratio of 2
    // appear 1000 wide.
    const QSizeF groesse = bild.deviceIndependentSize();
    Kopf(svg, groesse.width(), groesse.height());
    svg << "<image width=\"" << groesse.width() << "\" height=\"" << groesse.height()
        << "\" xlink:href=\"data:image/png;base64,";
    TBasis64 basis64(svg);
    // The constructor already emits PNG bytes, so the opening of the data URI must be written
    // before it. The lambda refers to basis64 because std::function would otherwise hold a copy,
    // and the bytes left over would be missing at basis64.Ende().
    TPngSchreiber png(rgb.width(), rgb.height(), [&](QByteArrayView bytes) { basis64(bytes); });
    // Strips of 64 rows, so that weiter is asked in between; 200 rows make 64, 64, 64 and 8.
    for (int y = 0; y < rgb.height(); y += 64) {
        if (weiter && !weiter(double(y) / rgb.height()))
            return false;
        const int zeilen = std::min(64, rgb.height() - y);
        png.Zeilen(rgb, y, zeilen);
    }
    // The order matters: the PNG's last bytes must reach basis64 before it pads the rest, and both
    // must be done before the attribute is closed.
    png.Ende();
    basis64.Ende();
    svg << "\"/>\n</svg>\n";
    svg.Ende();
    return true;
}
