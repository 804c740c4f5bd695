#pragma once

#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

// An input/output error with the number and message the user sees.
class EInOutError : public std::runtime_error
{
public:
    explicit EInOutError(int nummer);
    int Nummer() const { return FNummer; }

    // The program's number for an operating system error.
    static int NummerFuer(int systemFehler);

private:
    int FNummer;
};

// A file of fixed 51-byte records, read or written front to back through a buffer; every record
// is still taken and given as one unit.
class TSatzdatei
{
public:
    static constexpr int SatzGroesse = 51;
    using TSatz = std::array<char, SatzGroesse>;

    // Opens an existing file for reading only, so that read-only knowledge loads.
    static TSatzdatei ZumLesen(const QString& name);
    // Writes a regular file beside its target and puts it in place only on Schliesse(), so a
    // failure leaves the old file intact. Anything else (a device, say) is written in place.
    static TSatzdatei ZumSchreiben(const QString& name);

    TSatzdatei(TSatzdatei&& andere) noexcept;
    TSatzdatei& operator=(TSatzdatei&&) = delete;
    // Without Schliesse() a new file is thrown away and the target stays as it was.
    ~TSatzdatei();

    // Reads the next record; fewer than 51 bytes left is error 100. The record stays valid
    // until the next call.
    const char* Lies()
    {
        if (FEnde - FAnfang < SatzGroesse)
            FuelleNach();
        const char* satz = FPuffer.data() + FAnfang;
        FAnfang += SatzGroesse;
        return satz;
    }
    void Schreibe(const TSatz& satz);
    // Writes what is buffered, closes and, when writing beside the target, replaces it.
    void Schliesse();

private:
    TSatzdatei(int deskriptor, QByteArray ziel, QByteArray neu);
    void Leere();
    // Moves the rest of the buffer to its front and reads until a whole record is there.
    void FuelleNach();

    int FDeskriptor = -1;
    QByteArray FZiel; // the target, when a new file must replace it
    QByteArray FNeu;  // the new file beside the target
    std::vector<char> FPuffer;
    std::size_t FAnfang = 0;
    std::size_t FEnde = 0;
    bool FSchreibend = false;
};
