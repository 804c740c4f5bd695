#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

// When a knowledge file is read ahead on a thread of its own, and in what pieces. The fuzzer
// makes both small, so that small inputs take that way too; the program never changes them.
struct TVorlesen
{
    // From this size on a file is read ahead: it then takes about as long to load as to read,
    // and starting the thread costs next to nothing beside it.
    qint64 ab = qint64{1} << 20;
    // The records of a piece: about a quarter of a megabyte, large enough that handing a piece
    // over costs nothing worth counting, small enough that the pieces in flight stay in the
    // processor's cache.
    std::size_t stueckSaetze = 5140;
};
TVorlesen& Vorlesen();

// Reads a file front to back on a thread of its own, a few pieces ahead of the one who takes
// them: while a large knowledge file's records become nodes, the next ones are already being
// read, from the disk or from the system's cache. Every piece but the last holds whole records,
// stueckSaetze of them (see TVorlesen).
class TVorleser
{
public:
    // Reads up to laenge bytes from the descriptor's position on, through the system calls
    // that knowledge files go through. The descriptor stays the caller's and must stay open
    // while this lives.
    TVorleser(int deskriptor, qint64 laenge, std::size_t stueckSaetze);
    TVorleser(const TVorleser&) = delete;
    TVorleser& operator=(const TVorleser&) = delete;
    // Stops the thread after the read it is in, if any, and waits for it.
    ~TVorleser();

    // The next piece, once it is read; it stays valid until the next call. Empty after the
    // last one: at laenge, or where the file ended before. A read that failed gives its error
    // number instead, in its turn; fehler is 0 otherwise.
    QByteArrayView Naechstes(int& fehler);

private:
    void Lies();
    template <class Bedingung>
    void Warte(std::unique_lock<std::mutex>& sperre, Bedingung bedingung);

    static constexpr std::chrono::microseconds KurzesWarten{500};
    static constexpr std::size_t Stuecke = 4;

    const int FDeskriptor;
    qint64 FRest;
    std::array<std::vector<char>, Stuecke> FStueck;
    std::array<std::size_t, Stuecke> FLaenge{};

    std::mutex FSperre;
    std::condition_variable FSignal;
    std::size_t FGelesen = 0;  // pieces read
    std::size_t FGenommen = 0; // pieces given out; the one before it is still in use
    bool FAmEnde = false;      // nothing more comes after FGelesen pieces
    int FFehler = 0;           // why the reading stopped early
    bool FHalt = false;

    std::thread FFaden; // started by the constructor, once everything above is there
};
