#pragma once

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

// The text of a knowledge node: 0 to 50 bytes of Windows-1252 with a length count.
// Kept inline in the node, so a node costs no further allocation.
class TInhalt
{
public:
    static constexpr int MaxLaenge = 50;

    TInhalt() = default;

    // Takes the first 50 bytes. Inline: the reader calls it once per record.
    static TInhalt AusBytes(QByteArrayView bytes)
    {
        TInhalt inhalt;
        inhalt.FLaenge = static_cast<std::uint8_t>(std::min<qsizetype>(bytes.size(), MaxLaenge));
        std::copy_n(bytes.data(), inhalt.FLaenge, inhalt.FZeichen.begin());
        return inhalt;
    }
    // The text of a record of a knowledge file: its length byte and the 50 bytes that follow.
    // A length above 50 comes only from foreign files: it means all 50 bytes.
    static TInhalt AusSatz(const char* satz) { return TInhalt(satz); }
    // Encodes the text in Windows-1252 and takes the first 50 characters; nothing when the
    // text holds a character that Windows-1252 cannot hold.
    static std::optional<TInhalt> AusText(const QString& text);

    QByteArrayView Bytes() const { return {FZeichen.data(), FLaenge}; }
    QString Text() const;
    int Laenge() const { return FLaenge; }
    bool IstLeer() const { return FLaenge == 0; }

    friend bool operator==(const TInhalt& a, const TInhalt& b) { return a.Bytes() == b.Bytes(); }

private:
    // One fixed copy, as a loader of millions of records wants it: past the length the bytes
    // are never read.
    explicit TInhalt(const char* satz)
        : FLaenge(std::min<std::uint8_t>(static_cast<std::uint8_t>(satz[0]), MaxLaenge))
    {
        std::memcpy(FZeichen.data(), satz + 1, MaxLaenge);
    }

    std::uint8_t FLaenge = 0;
    std::array<char, MaxLaenge> FZeichen{};
};

// The first character of text that Windows-1252 cannot hold, or an empty string.
QString NichtDarstellbaresZeichen(const QString& text);
