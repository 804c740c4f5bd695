/*
 * Holds the text setter to Qt's own drawing and to the edges of its image. The first test draws
 * each text with QPainter and with Setze on equal white images, reduces both to the box of their
 * ink and compares the edges. The second sets a text that hangs over two edges and probes single
 * pixels inside and outside its box.
 */
#include "Fensterschrift.h"
#include "Schriftsatz.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The box around everything that is not white.
QRect Tinte(const QImage& bild)
{
    // Null at first: uniting a null rectangle with a pixel gives that pixel, and an image without
    // ink returns a null box.
    QRect tinte;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                tinte |= QRect(x, y, 1, 1);
    return tinte;
}

} // namespace

// What it sets stands where Qt's own text drawing puts it, as wide and as high.
TEST(Schriftsatz, MatchesQtsOwnTextDrawing)
{
    for (const QString& text :
         {QStringLiteral("Amsel"), QStringLiteral("Ist es größer als ein Hund"),
          QStringLiteral("Fliegt es? „ja“ – 50 €")}) {
        QImage qt(400, 40, QImage::Format_RGB32);
        qt.fill(Qt::white);
        {
            QPainter maler(&qt);
            maler.setFont(Fensterschrift());
            maler.setPen(Qt::black);
            // drawText takes the baseline, Setze the top of the box, so the ascent is added to
            // bring both to y 10.
            maler.drawText(10, 10 + QFontMetrics(Fensterschrift()).ascent(), text);
        }
        QImage unser(400, 40, QImage::Format_RGB32);
        unser.fill(Qt::white);
        TSchriftsatz satz(Fensterschrift());
        satz.Setze(unser, 10, 10, text, qRgb(0, 0, 0), qRgb(255, 255, 255));

        const QRect a = Tinte(qt), b = Tinte(unser);
        EXPECT_NEAR(a.left(), b.left(), 1) << text.toStdString();
        EXPECT_NEAR(a.right(), b.right(), 2) << text.toStdString();
        EXPECT_EQ(a.top(), b.top()) << text.toStdString();
        EXPECT_EQ(a.bottom(), b.bottom()) << text.toStdString();
        EXPECT_NEAR(satz.Breite(text), QFontMetrics(Fensterschrift()).horizontalAdvance(text), 2);
    }
}

TEST(Schriftsatz, BoxIsOpaqueAndClippedToTheImage)
{
    QImage bild(80, 20, QImage::Format_RGB32);
    bild.fill(qRgb(255, 0, 0));
    TSchriftsatz satz(Fensterschrift());
    // Half outside on the left and at the bottom.
    const QString text = QStringLiteral("Wolfsrudel");
    satz.Setze(bild, -20, 10, text, qRgb(0, 0, 0), qRgb(255, 255, 255));
    // The first column right of the box, which starts at -20; rechts - 1 is its last.
    const int rechts = -20 + satz.Breite(text);
    ASSERT_LT(rechts + 1, bild.width());
    EXPECT_NE(bild.pixel(0, 19), qRgb(255, 0, 0));
    EXPECT_NE(bild.pixel(rechts - 1, 19), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(0, 9), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(rechts + 1, 15), qRgb(255, 0, 0));
}
