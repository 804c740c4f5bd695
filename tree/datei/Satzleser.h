#pragma once

#include "Satz.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class TVorleser;

// A knowledge file read front to back through a buffer; every record is still taken as one
// unit. A large file is read ahead on a thread of its own.
class TSatzleser
{
public:
    // Opens a regular file for reading only, so that read-only knowledge loads. Anything else, a
    // FIFO or a device, is refused (error 5) without waiting for it, and no read goes beyond the
    // size the file had when it was opened.
    explicit TSatzleser(const QString& name);
    TSatzleser(const TSatzleser&) = delete;
    TSatzleser& operator=(const TSatzleser&) = delete;
    ~TSatzleser();

    // The records read ahead: at least one whole record, and as many more as the buffer holds
    // (fewer than 51 bytes left is error 100). They stay valid until Weiter(), which takes the
    // first anzahl of them as read; the others come again. A reader goes through a buffer at a
    // time rather than a call per record.
    QByteArrayView Vorrat()
    {
        if (FEnde - FAnfang < SatzGroesse)
            FuelleNach();
        return {FDaten + FAnfang, qsizetype((FEnde - FAnfang) / SatzGroesse * SatzGroesse)};
    }
    void Weiter(qsizetype anzahl) { FAnfang += std::size_t(anzahl) * SatzGroesse; }
    // Closes the file; a close that fails is error 1.
    void Schliesse();

private:
    // Checks what was opened and prepares the reading; the descriptor is open.
    void Beginne();
    // Moves the rest of the buffer to its front and reads until a whole record is there; or
    // takes the next piece of a file read ahead.
    void FuelleNach();

    int FDeskriptor;
    qint64 FRest = 0; // what is left to read of the file
    std::vector<char> FPuffer;
    std::unique_ptr<TVorleser> FVorleser; // reads a large file ahead, on a thread of its own
    const char* FDaten = nullptr;         // what is read: the buffer, or the reader's piece
    std::size_t FAnfang = 0;
    std::size_t FEnde = 0;
};
