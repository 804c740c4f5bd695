/*
 * Turns rows of pixels into a PNG byte stream and passes it to the output function piece by piece.
 * The constructor emits signature and header; Zeilen packs each row and feeds it to one deflate
 * stream, whose output leaves as IDAT chunks; Ende drains that stream and closes the file. The
 * calls must come in that order, Ende once, as the stream's state and the row count carry over
 * from call to call.
 */
#include "Pngschreiber.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

namespace {

// An IDAT chunk once this much is deflated.
constexpr int ChunkGroesse = 1 << 16;

// Most significant byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
void Zahl(QByteArray& ziel, quint32 zahl)
{
    ziel.append(char(zahl >> 24));
    ziel.append(char(zahl >> 16));
    ziel.append(char(zahl >> 8));
    ziel.append(char(zahl));
}

} // namespace

struct TPngSchreiber::TStrom
{
    // Zeroed before deflateInit reads it: null allocator fields make zlib use its own allocation.
    z_stream z{};
};

TPngSchreiber::TPngSchreiber(int breite, int hoehe, TAusgabe ausgabe)
    : FStrom(std::make_unique<TStrom>()), FBreite(breite), FHoehe(hoehe),
      FAusgabe(std::move(ausgabe)), FZeile(1 + 3 * qsizetype(breite), '\0')
{
    // Line drawings on one colour: the default level packs them tightly and fast enough.
    if (deflateInit(&FStrom->z, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    // The buffer keeps this size for good, since next_out points straight into it.
    FGepackt.resize(ChunkGroesse);
    FStrom->z.next_out = reinterpret_cast<Bytef*>(FGepackt.data());
    FStrom->z.avail_out = ChunkGroesse;
    FAusgabe(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
    QByteArray kopf;
    Zahl(kopf, quint32(breite));
    Zahl(kopf, quint32(hoehe));
    kopf.append(char(8)); // bits per channel
    kopf.append(char(2)); // RGB
    kopf.append(char(0)); // deflate
    kopf.append(char(0)); // adaptive filtering, each row saying its filter
    kopf.append(char(0)); // not interlaced
    Chunk("IHDR", kopf);
}

TPngSchreiber::~TPngSchreiber()
{
    deflateEnd(&FStrom->z);
}

void TPngSchreiber::Chunk(const char* art, QByteArrayView daten)
{
    QByteArray kopf;
    Zahl(kopf, quint32(daten.size()));
    kopf.append(art, 4);
    FAusgabe(kopf);
    FAusgabe(daten);
    // The checksum covers type and data but not the length before them.
    uLong pruef = crc32(0, reinterpret_cast<const Bytef*>(art), 4);
    // Without data: crc32 given no buffer answers its starting value instead.
    if (!daten.isEmpty())
        pruef = crc32(pruef, reinterpret_cast<const Bytef*>(daten.data()), uInt(daten.size()));
    QByteArray summe;
    Zahl(summe, quint32(pruef));
    FAusgabe(summe);
}

void TPngSchreiber::Deflate(QByteArrayView daten, bool ende)
{
    z_stream& z = FStrom->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.data()));
    z.avail_in = uInt(daten.size());
    for (;;) {
        const int ergebnis = deflate(&z, ende ? Z_FINISH : Z_NO_FLUSH);
        if (ergebnis == Z_STREAM_ERROR)
            throw std::logic_error("deflate");
        // A full buffer leaves as a chunk of 65536 bytes. Only at the end does a part go out: with
        // avail_out at 65526, the last 10 bytes.
        const auto voll = ChunkGroesse - qsizetype(z.avail_out);
        if (z.avail_out == 0 || (ende && voll > 0)) {
            Chunk("IDAT", QByteArrayView(FGepackt.constData(), voll));
            z.next_out = reinterpret_cast<Bytef*>(FGepackt.data());
            z.avail_out = ChunkGroesse;
        }
        // Input used up is not enough while the buffer is full, as zlib may hold more output. At
        // the end only Z_STREAM_END counts.
        if (ende ? ergebnis == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0)
            return;
    }
}

void TPngSchreiber::Zeilen(const QImage& bild, int ab, int anzahl)
{
    // FZeilen counts over all calls, so rows beyond the announced height are dropped.
    for (int y = ab; y < ab + anzahl && FZeilen < FHoehe; ++y, ++FZeilen) {
        const auto* punkte = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        char* ziel = FZeile.data();
        *ziel++ = 0; // no filter: a line drawing deflates well as it is
        for (int x = 0; x < FBreite; ++x) {
            *ziel++ = char(qRed(punkte[x]));
            *ziel++ = char(qGreen(punkte[x]));
            *ziel++ = char(qBlue(punkte[x]));
        }
        Deflate(FZeile, false);
    }
}

void TPngSchreiber::Ende()
{
    Deflate({}, true);
    Chunk("IEND", {});
}
