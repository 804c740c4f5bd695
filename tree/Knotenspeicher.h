#pragma once

#include <array>
#include <cstddef>

// Built with the address sanitizer, which then watches the slots: see TKnotenspeicher.
#if defined(__SANITIZE_ADDRESS__)
#define FAUNADROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAUNADROM_ASAN 1
#endif
#endif
#ifdef FAUNADROM_ASAN
#include <sanitizer/asan_interface.h>
#endif

// Memory for tree nodes of one size: large blocks carved into equal slots. A tree of a million
// nodes then costs no allocator header per node and few page faults, since a block asks the
// system for huge pages. A block that empties is kept for the next nodes, its pages given back
// to the system to take whenever it needs them. Under the address sanitizer no slot that is out
// of use may be touched, freed or never handed out yet: a node used after it was freed is
// reported as one from the heap would be.
//
// Not thread-safe: the knowledge tree lives on the thread of the windows.
class TKnotenspeicher
{
public:
    // Slots of slotGroesse bytes, each aligned as ausrichtung asks (a power of two).
    TKnotenspeicher(std::size_t slotGroesse, std::size_t ausrichtung);
    TKnotenspeicher(const TKnotenspeicher&) = delete;
    TKnotenspeicher& operator=(const TKnotenspeicher&) = delete;

    void* Hole()
    {
        // Inline for the common case, a slot of the current block never handed out before: a
        // loader takes millions in a row. The slots a little further on are asked for ahead,
        // for writing, so that a node's first stores need not wait for memory.
        TBlock* block = FMitPlatz;
        if (!block || block->frei || block->neu + 1 >= FSlotsJeBlock)
            return HoleAusDerListe();
        char* slot = block->Slots() + block->neu++ * FSlotGroesse;
        Erlaube(slot, FSlotGroesse);
        ++block->lebend;
        __builtin_prefetch(slot + VorausBytes, 1);
        return slot;
    }
    void Gib(void* slot) noexcept;

private:
    static constexpr std::size_t VorausBytes = 2048;

    // What the address sanitizer lets be touched: a slot handed out, and what the pool itself
    // reads and writes, as the free list's link in a freed slot.
    static void Erlaube([[maybe_unused]] void* anfang, [[maybe_unused]] std::size_t laenge) noexcept
    {
#ifdef FAUNADROM_ASAN
        ASAN_UNPOISON_MEMORY_REGION(anfang, laenge);
#endif
    }
    static void Sperre([[maybe_unused]] void* anfang, [[maybe_unused]] std::size_t laenge) noexcept
    {
#ifdef FAUNADROM_ASAN
        ASAN_POISON_MEMORY_REGION(anfang, laenge);
#endif
    }

    struct TBlock
    {
        TBlock* vorher = nullptr;
        TBlock* nachher = nullptr;
        void* frei = nullptr; // freed slots, linked through their first bytes
        std::size_t neu = 0;  // slots never handed out start here
        std::size_t lebend = 0;
        bool eingereiht = false;

        char* Slots() { return reinterpret_cast<char*>(this) + SlotAnfang; }
        static constexpr std::size_t SlotAnfang = 64;
    };
    void* HoleAusDerListe();
    TBlock* NeuerBlock();
    void Einreihen(TBlock* block) noexcept;
    void Ausreihen(TBlock* block) noexcept;

    std::size_t FSlotGroesse;
    std::size_t FSlotsJeBlock;
    TBlock* FMitPlatz = nullptr; // blocks with a free slot, most recently used first
    // Empty blocks kept back, up to 1 GiB: one node coming and going maps and unmaps no block
    // each time, and a tree loaded after another finds its memory ready.
    std::array<void*, 512> FLeer{};
    std::size_t FLeerAnzahl = 0;
};
