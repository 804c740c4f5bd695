/*
 * Sets text by blending cached glyph masks into an image. Setze has Forme turn the text into glyph
 * indices and pen positions, fetches each mask through Glyphe and blends it with a table of ready
 * colours. Breite and Tinte measure from the same character table, mostly without a layout, and so
 * agree with what Setze draws. Measuring fills the caches too, with no lock, so one object must
 * not be used by two threads at once.
 */
#include "Schriftsatz.h"

#include <QFontMetrics>

#include <algorithm>

TSchriftsatz::TSchriftsatz(const QFont& schrift)
    : FRoh(QRawFont::fromFont(schrift)), FHoehe(QFontMetrics(schrift).height()),
      FOberlaenge(QFontMetrics(schrift).ascent())
{}

// The slow way of Zeichen, for a character not met before. The table grows to the highest
// character used, so the reference returned holds only until a later call enlarges it: after 'A'
// (65) it has 66 entries, and a character 233 moves it to 234.
const TSchriftsatz::TZeichen& TSchriftsatz::NeuesZeichen(char16_t zeichen)
{
    if (zeichen >= FZeichen.size())
        FZeichen.resize(std::size_t(zeichen) + 1);
    TZeichen& z = FZeichen[zeichen];
    if (!z.bekannt) {
        // An empty list from the font gives glyph 0 and advance 0 through value(0), never an
        // access out of range.
        const QList<quint32> glyphe = FRoh.glyphIndexesForString(QString(QChar(zeichen)));
        z.glyphe = glyphe.value(0);
        z.vorschub = FRoh.advancesForGlyphIndexes(QList<quint32>{z.glyphe}).value(0).x();
        const TGlyphe& bild = Glyphe(z.glyphe);
        z.tinte = QRect(bild.versatz, bild.maske.size());
        z.bekannt = true;
    }
    return z;
}

void TSchriftsatz::Forme(const QString& text)
{
    if (Geformt(text))
        return;
    // The pen runs on in fractions and only each glyph's place is rounded, so the errors do not
    // add up: three advances of 7.4 put the glyphs at 0, 7 and 15 and give a width of 22.
    FOrte.clear();
    qreal x = 0;
    // The font maps each character to its glyph on its own, so a text's glyphs and advances
    // are those of its characters; only a pair of surrogates makes one glyph of two.
    if (Einzeln(text)) {
        FIndizes.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const TZeichen& z = Zeichen(text[i].unicode());
            FIndizes[i] = z.glyphe;
            FOrte.push_back(qRound(x));
            x += z.vorschub;
        }
    } else {
        FIndizes = FRoh.glyphIndexesForString(text);
        const QList<QPointF> vorschuebe = FRoh.advancesForGlyphIndexes(FIndizes);
        for (const QPointF& vorschub : vorschuebe) {
            FOrte.push_back(qRound(x));
            x += vorschub.x();
        }
    }
    FBreite = qRound(x);
    FText = text;
    FGeformt = true;
}

QRect TSchriftsatz::Tinte(const QString& text)
{
    if (!Einzeln(text)) {
        Forme(text);
        QRect tinte(0, 0, FBreite, FHoehe);
        for (qsizetype i = 0; i < FIndizes.size(); ++i) {
            const TGlyphe& glyphe = Glyphe(FIndizes[i]);
            if (!glyphe.maske.isNull())
                tinte |= QRect(QPoint(FOrte[std::size_t(i)], FOberlaenge) + glyphe.versatz,
                               glyphe.maske.size());
        }
        return tinte;
    }
    // Starts from the text's box and only ever widens it. rechts and unten lie one past the last
    // pixel, unlike QRect::right() and bottom(), so the differences below are width and height.
    // For a box 20 wide whose last glyph reaches to 22, the result is 22 wide.
    int links = 0, oben = 0, rechts = 0, unten = FHoehe;
    qreal x = 0;
    for (const QChar zeichen : text) {
        const TZeichen& z = Zeichen(zeichen.unicode());
        if (!z.tinte.isEmpty()) {
            const int stift = qRound(x);
            links = std::min(links, stift + z.tinte.left());
            rechts = std::max(rechts, stift + z.tinte.left() + z.tinte.width());
            oben = std::min(oben, FOberlaenge + z.tinte.top());
            unten = std::max(unten, FOberlaenge + z.tinte.top() + z.tinte.height());
        }
        x += z.vorschub;
    }
    rechts = std::max(rechts, qRound(x));
    return {links, oben, rechts - links, unten - oben};
}

bool TSchriftsatz::Einzeln(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar z) { return z.isSurrogate(); });
}

bool TSchriftsatz::Geformt(const QString& text) const
{
    // The same text again, as the drawing measures and then sets it: mostly the very string.
    return FGeformt && text.size() == FText.size() &&
           (text.constData() == FText.constData() || text == FText);
}

int TSchriftsatz::Breite(const QString& text)
{
    // Measured without laying the text out: a drawing measures many texts before it sets them.
    if (Geformt(text) || !Einzeln(text)) {
        Forme(text);
        return FBreite;
    }
    // The same advances summed in the same order as in Forme, so the width is the one Setze later
    // gives the box.
    qreal x = 0;
    for (const QChar z : text)
        x += Zeichen(z.unicode()).vorschub;
    return qRound(x);
}

// The reference holds only until a higher index enlarges the table. An empty mask is kept as well,
// so that the font is asked once for each glyph.
const TSchriftsatz::TGlyphe& TSchriftsatz::Glyphe(quint32 index)
{
    if (index >= FGlyphen.size())
        FGlyphen.resize(index + 1);
    std::optional<TGlyphe>& glyphe = FGlyphen[index];
    if (!glyphe)
        glyphe = TGlyphe{FRoh.alphaMapForGlyph(index, QRawFont::PixelAntialiasing)
                             .convertToFormat(QImage::Format_Alpha8),
                         FRoh.boundingRect(index).topLeft().toPoint()};
    return *glyphe;
}

namespace {

QRgb Mische(QRgb grund, QRgb schrift, int deckung)
{
    // Coverage 0 gives the ground, 255 the text colour; the division cuts off: black on white at
    // 128 gives 255 * 127 / 255 = 127.
    const auto kanal = [deckung](int g, int s) {
        return (s * deckung + g * (255 - deckung)) / 255;
    };
    return qRgb(kanal(qRed(grund), qRed(schrift)), kanal(qGreen(grund), qGreen(schrift)),
                kanal(qBlue(grund), qBlue(schrift)));
}

} // namespace

void TSchriftsatz::Mischtafel(QRgb schrift, QRgb grund)
{
    // FGemischt tells a table never filled from one made for two colours of value 0.
    if (FGemischt && schrift == FMischSchrift && grund == FMischGrund)
        return;
    for (int d = 0; d < 256; ++d)
        FMischung[std::size_t(d)] = Mische(grund, schrift, d);
    FMischSchrift = schrift;
    FMischGrund = grund;
    FGemischt = true;
}

void TSchriftsatz::Setze(QImage& bild, int x, int y, const QString& text, QRgb schrift, QRgb grund)
{
    Forme(text);
    Mischtafel(schrift, grund);
    // bits() first gives the image its own copy of shared pixels; the pointer is then used for the
    // whole text. The image must have four bytes a pixel.
    uchar* const bits = bild.bits();
    const qsizetype zeilenlaenge = bild.bytesPerLine();
    const auto zeile = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * zeilenlaenge); };

    // Clipped to the image. A box wholly outside leaves an empty rectangle, and the loop does not
    // run.
    const QRect rahmen = QRect(x, y, FBreite, FHoehe) & bild.rect();
    for (int z = rahmen.top(); z <= rahmen.bottom(); ++z)
        std::fill(zeile(z) + rahmen.left(), zeile(z) + rahmen.right() + 1, grund);
    const int grundlinie = y + FOberlaenge;
    for (qsizetype i = 0; i < FIndizes.size(); ++i) {
        const TGlyphe& glyphe = Glyphe(FIndizes[i]);
        const QPoint ecke(x + FOrte[std::size_t(i)] + glyphe.versatz.x(),
                          grundlinie + glyphe.versatz.y());
        const QRect ziel = QRect(ecke, glyphe.maske.size()) & bild.rect();
        const uchar* maske = glyphe.maske.constBits();
        const qsizetype maskenzeile = glyphe.maske.bytesPerLine();
        for (int z = ziel.top(); z <= ziel.bottom(); ++z) {
            // Moved back by the glyph's left edge, so that the image column s indexes the mask
            // directly: with the edge at 100, column 103 reads byte 3; with the edge at -2, column
            // 0 reads byte 2.
            const uchar* deckung = maske + (z - ecke.y()) * maskenzeile - ecke.x();
            QRgb* punkte = zeile(z);
            for (int s = ziel.left(); s <= ziel.right(); ++s) {
                const int d = deckung[s];
                if (d == 0)
                    continue;
                // Neighbouring glyphs may overlap: only there the pixel is not the box's.
                punkte[s] =
                    punkte[s] == grund ? FMischung[std::size_t(d)] : Mische(punkte[s], schrift, d);
            }
        }
    }
}
