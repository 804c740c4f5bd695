#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Sets texts in one font straight into an RGB32 image. Qt renders each glyph once; after that a
// text is only blended in. A picture of tens of thousands of texts is then a matter of
// milliseconds, where a painter's text drawing takes microseconds per glyph.
class TSchriftsatz
{
public:
    explicit TSchriftsatz(const QFont& schrift = QFont());

    int Breite(const QString& text);
    int Hoehe() const { return FHoehe; }
    // What Setze at (0, 0) changes: its box and every glyph that reaches beyond it.
    QRect Tinte(const QString& text);
    // The text with its top left corner at (x, y), on an opaque box of the background colour
    // as wide as the text and as high as the font. Whatever lies outside the image is left out.
    void Setze(QImage& bild, int x, int y, const QString& text, QRgb schrift, QRgb grund);

private:
    struct TGlyphe
    {
        QImage maske;   // coverage, one byte a pixel
        QPoint versatz; // of the mask's top left from the pen on the baseline
    };
    const TGlyphe& Glyphe(quint32 index);
    // Lays the text out once; the drawing asks for a width and then draws the same text.
    void Forme(const QString& text);
    // A character's glyph and advance, looked up once: laying out a text of single characters
    // is then a matter of table lookups, where the font's own calls allocate lists each time.
    struct TZeichen
    {
        quint32 glyphe = 0;
        qreal vorschub = 0;
        QRect tinte; // the glyph's pixels, from the pen on the baseline
        bool bekannt = false;
    };
    const TZeichen& Zeichen(char16_t zeichen)
    {
        if (zeichen < FZeichen.size() && FZeichen[zeichen].bekannt)
            return FZeichen[zeichen];
        return NeuesZeichen(zeichen);
    }
    const TZeichen& NeuesZeichen(char16_t zeichen);
    // Whether the text's characters are its glyphs: none of them a surrogate.
    static bool Einzeln(const QString& text);
    bool Geformt(const QString& text) const;

    // The blends of the text colour into the background for every coverage, since nearly every
    // glyph pixel lies on the text's own box.
    void Mischtafel(QRgb schrift, QRgb grund);

    QRawFont FRoh;
    int FHoehe;
    int FOberlaenge;
    std::vector<std::optional<TGlyphe>> FGlyphen; // by glyph index, filled as glyphs are used
    std::vector<TZeichen> FZeichen;               // by character, filled as characters are used
    QString FText;
    bool FGeformt = false;
    QList<quint32> FIndizes;
    std::vector<int> FOrte;
    int FBreite = 0;
    std::array<QRgb, 256> FMischung{};
    QRgb FMischSchrift = 0;
    QRgb FMischGrund = 0;
    bool FGemischt = false;
};
