#include "Suchindex.h"

#include "Wissensbaum.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 in one case: each byte as the first byte whose character folds to the same.
// Two texts match in any case exactly where their bytes do here, as Qt compares characters.
struct TFaltung
{
    std::array<char, 256> byte{};
    std::unordered_map<char16_t, char> zeichen; // a folded character's byte
};

const TFaltung& Faltung()
{
    static const TFaltung faltung = [] {
        TFaltung f;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const char16_t gefaltet =
                TInhalt::AusBytes(QByteArrayView(&byte, 1)).Text().at(0).toCaseFolded().unicode();
            const auto [eintrag, neu] = f.zeichen.try_emplace(gefaltet, byte);
            f.byte[std::size_t(b)] = eintrag->second;
        }
        return f;
    }();
    return faltung;
}

// The text in the folded bytes; none where a character has no byte, and so is in no text.
std::optional<std::string> Gefaltet(const QString& text)
{
    const TFaltung& f = Faltung();
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (const QChar zeichen : text) {
        const auto eintrag = f.zeichen.find(zeichen.toCaseFolded().unicode());
        if (eintrag == f.zeichen.end())
            return std::nullopt;
        bytes += eintrag->second;
    }
    return bytes;
}

// The first place of nadel in [anfang, ende), or ende. Sixteen places at a time are tested for
// the needle's first and last byte; only where both fit is the rest compared.
const char* FindeBytes(const char* anfang, const char* ende, const std::string& nadel)
{
    const std::size_t n = nadel.size();
    if (n == 0 || std::size_t(ende - anfang) < n)
        return ende;
    const char* letzter = ende - n; // the last place the needle may begin
#if defined(__SSE2__)
    const __m128i erstes = _mm_set1_epi8(nadel.front());
    const __m128i letztes = _mm_set1_epi8(nadel.back());
    const char* p = anfang;
    for (; p + 16 <= letzter + 1; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
        auto treffer = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(a, erstes), _mm_cmpeq_epi8(b, letztes))));
        while (treffer != 0) {
            const int bit = __builtin_ctz(treffer);
            if (std::memcmp(p + bit + 1, nadel.data() + 1, n - 1) == 0)
                return p + bit;
            treffer &= treffer - 1;
        }
    }
    anfang = p;
#endif
    const void* gefunden = ::memmem(anfang, std::size_t(ende - anfang), nadel.data(), n);
    return gefunden ? static_cast<const char*>(gefunden) : ende;
}

} // namespace

TSuchindex::TSuchindex(const TWissensbaum* wurzel)
{
    const TFaltung& f = Faltung();
    Durchlaufe(wurzel, [&](const TBinBaum& k, int, TSeite) {
        const auto& knoten = static_cast<const TWissensbaum&>(k);
        FKnoten.push_back(&knoten);
        FTexte += '\0';
        FAnfang.push_back(FTexte.size());
        for (const char byte : knoten.Inhalt().Bytes())
            FTexte += f.byte[static_cast<unsigned char>(byte)];
    });
    FAnfang.push_back(FTexte.size() + 1);
}

int TSuchindex::Nummer(const TWissensbaum* knoten) const
{
    const auto ort = std::find(FKnoten.begin(), FKnoten.end(), knoten);
    return ort == FKnoten.end() ? -1 : int(ort - FKnoten.begin());
}

int TSuchindex::Nummer(std::size_t position) const
{
    return int(std::upper_bound(FAnfang.begin(), FAnfang.end(), position) - FAnfang.begin()) - 1;
}

std::int64_t TSuchindex::Suche(const std::string& nadel, std::size_t von, std::size_t bis,
                               bool amAnfang) const
{
    const char* const daten = FTexte.data();
    // Beginning a text: the zero byte before it comes first. A text from elsewhere may hold a
    // zero byte itself, or a fit run on into the next text: each fit is checked.
    const std::string gesucht = amAnfang ? '\0' + nadel : nadel;
    const std::size_t vorne = amAnfang ? 1 : 0;
    for (const char* p = daten + von - vorne;;) {
        p = FindeBytes(p, daten + bis, gesucht);
        if (p == daten + bis)
            return -1;
        const std::size_t ort = std::size_t(p - daten) + vorne;
        const int i = Nummer(ort);
        if (i >= 0 && (!amAnfang || ort == FAnfang[std::size_t(i)]) &&
            ort + nadel.size() < FAnfang[std::size_t(i) + 1])
            return std::int64_t(ort);
        ++p;
    }
}

const TWissensbaum* TSuchindex::Finde(const QString& text, const TWissensbaum* ab,
                                      bool irgendwo) const
{
    const auto nadel = Gefaltet(text);
    if (!nadel || FKnoten.empty())
        return nullptr;
    const int start = ab ? Nummer(ab) : -1;
    // The texts after ab, then those before it, then ab's own.
    const auto bereich = [&](int erster, int hinter) -> const TWissensbaum* {
        if (erster >= hinter)
            return nullptr;
        const std::size_t von = FAnfang[std::size_t(erster)];
        const std::size_t bis = std::min(FAnfang[std::size_t(hinter)] - 1, FTexte.size());
        const std::int64_t ort = Suche(*nadel, von, bis, !irgendwo);
        return ort < 0 ? nullptr : FKnoten[std::size_t(Nummer(std::size_t(ort)))];
    };
    const int anzahl = int(FKnoten.size());
    if (const auto* danach = bereich(start + 1, anzahl))
        return danach;
    if (start < 0)
        return nullptr;
    if (const auto* davor = bereich(0, start))
        return davor;
    return bereich(start, start + 1);
}
