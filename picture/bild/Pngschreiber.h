#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <functional>
#include <memory>

// Encodes a PNG image row by row as its rows come, so that an image of any size needs memory
// for a few rows only: RGB, 8 bits a channel, the rows deflated as they arrive and handed on in
// pieces. ausgabe takes each piece and throws where it cannot be kept.
class TPngSchreiber
{
public:
    using TAusgabe = std::function<void(QByteArrayView)>;

    TPngSchreiber(int breite, int hoehe, TAusgabe ausgabe);
    ~TPngSchreiber();
    TPngSchreiber(const TPngSchreiber&) = delete;
    TPngSchreiber& operator=(const TPngSchreiber&) = delete;

    // The next rows: rows ab to ab + anzahl - 1 of an image as wide as the picture, in
    // Format_RGB32.
    void Zeilen(const QImage& bild, int ab, int anzahl);
    // Ends the image once all its rows are there.
    void Ende();

private:
    void Chunk(const char* art, QByteArrayView daten);
    void Deflate(QByteArrayView daten, bool ende);

    struct TStrom;
    std::unique_ptr<TStrom> FStrom;
    int FBreite, FHoehe;
    int FZeilen = 0;
    TAusgabe FAusgabe;
    QByteArray FZeile;
    QByteArray FGepackt;
};
