/*
 * Sets single-line texts straight into a 32-bit image, without a QPainter. Forme turns a text into
 * glyph numbers and pixel places and keeps the last result, so measuring with Breite and then
 * setting the same text shapes it once. Setze fills the text's box and blends in the coverage mask
 * of each glyph, which Glyphe renders at first use. The colours come from a table of 256 mixtures,
 * kept while the colour pair stays the same.
 */
#include "Schriftsatz.h"

#include <QFontMetrics>

#include <algorithm>

TSchriftsatz::TSchriftsatz(const QFont& schrift)
    : FRoh(QRawFont::fromFont(schrift)), FHoehe(QFontMetrics(schrift).height()),
      FOberlaenge(QFontMetrics(schrift).ascent())
{}

void TSchriftsatz::Forme(const QString& text)
{
    if (FGeformt && text == FText)
        return;
    FIndizes = FRoh.glyphIndexesForString(text);
    const QList<QPointF> vorschuebe = FRoh.advancesForGlyphIndexes(FIndizes);
    FOrte.clear();
    qreal x = 0;
    for (const QPointF& vorschub : vorschuebe) {
        // The exact sum is rounded, not each advance: four glyphs of 6.4 stand at 0, 6, 13 and 19
        // with a width of 26, where rounded advances would drift to 18 and 24.
        FOrte.push_back(qRound(x));
        x += vorschub.x();
    }
    FBreite = qRound(x);
    FText = text;
    FGeformt = true;
}

int TSchriftsatz::Breite(const QString& text)
{
    Forme(text);
    return FBreite;
}

const TSchriftsatz::TGlyphe& TSchriftsatz::Glyphe(quint32 index)
{
    if (index >= FGlyphen.size())
        FGlyphen.resize(index + 1);
    std::optional<TGlyphe>& glyphe = FGlyphen[index];
    // An optional, so that a glyph with an empty mask, such as a blank, still counts as rendered.
    if (!glyphe)
        glyphe = TGlyphe{FRoh.alphaMapForGlyph(index, QRawFont::PixelAntialiasing)
                             .convertToFormat(QImage::Format_Alpha8),
                         FRoh.boundingRect(index).topLeft().toPoint()};
    return *glyphe;
}

namespace {

QRgb Mische(QRgb grund, QRgb schrift, int deckung)
{
    const auto kanal = [deckung](int g, int s) {
        // Coverage 0 gives the ground and 255 the text colour exactly; black on white at 128 gives
        // 255 * 127 / 255 = 127.
        return (s * deckung + g * (255 - deckung)) / 255;
    };
    return qRgb(kanal(qRed(grund), qRed(schrift)), kanal(qGreen(grund), qGreen(schrift)),
                kanal(qBlue(grund), qBlue(schrift)));
}

} // namespace

void TSchriftsatz::Mischtafel(QRgb schrift, QRgb grund)
{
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
    uchar* const bits = bild.bits();
    const qsizetype zeilenlaenge = bild.bytesPerLine();
    const auto zeile = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * zeilenlaenge); };

    const QRect rahmen = QRect(x, y, FBreite, FHoehe) & bild.rect();
    for (int z = rahmen.top(); z <= rahmen.bottom(); ++z)
        std::fill(zeile(z) + rahmen.left(), zeile(z) + rahmen.right() + 1, grund);
    const int grundlinie = y + FOberlaenge;
    for (qsizetype i = 0; i < FIndizes.size(); ++i) {
        const TGlyphe& glyphe = Glyphe(FIndizes[i]);
        const QPoint ecke(x + FOrte[std::size_t(i)] + glyphe.versatz.x(),
                          grundlinie + glyphe.versatz.y());
        // Cut at the image, not at the box: a glyph may reach out of its box.
        const QRect ziel = QRect(ecke, glyphe.maske.size()) & bild.rect();
        const uchar* maske = glyphe.maske.constBits();
        const qsizetype maskenzeile = glyphe.maske.bytesPerLine();
        for (int z = ziel.top(); z <= ziel.bottom(); ++z) {
            // Moved by the glyph's corner so that the image's column s indexes the mask: with the
            // corner at x = 10, column 12 reads mask column 2.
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
