#include "Knotenspeicher.h"

#include "Adressraum.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <sys/resource.h>
#include <utility>

namespace {

constexpr std::size_t BlockGroesse = std::size_t{2} << 20; // one huge page

// Blocks are found from a slot's address by aligning it down, so addresses become numbers and
// back again here.
void* Adresse(std::uintptr_t zahl)
{
    return reinterpret_cast<void*>(zahl); // NOLINT(performance-no-int-to-ptr)
}

// Under a limit of the address space a block kept for reuse counts against it, given back to
// the system or not: after a tree that did not fit, whatever comes next would find no memory.
bool AdressraumBegrenzt()
{
    rlimit grenze{};
    return ::getrlimit(RLIMIT_AS, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY;
}

} // namespace

TKnotenspeicher::TKnotenspeicher(std::size_t slotGroesse, std::size_t ausrichtung)
    : FSlotGroesse((slotGroesse + ausrichtung - 1) & ~(ausrichtung - 1)),
      FSlotsJeBlock((BlockGroesse - TBlock::SlotAnfang) / FSlotGroesse)
{
    static_assert(sizeof(TBlock) <= TBlock::SlotAnfang);
}

TKnotenspeicher::TBlock* TKnotenspeicher::NeuerBlock()
{
    // Twice the size is mapped, so that an aligned block lies inside; the rest goes back. The
    // alignment finds a slot's block from the slot's address alone.
    if (AdressraumKnapp(2 * BlockGroesse))
        throw std::bad_alloc();
    void* roh = ::mmap(nullptr, 2 * BlockGroesse, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh == MAP_FAILED)
        throw std::bad_alloc();
    const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
    const auto block = (anfang + BlockGroesse - 1) & ~(BlockGroesse - 1);
    if (block > anfang)
        ::munmap(roh, block - anfang);
    ::munmap(Adresse(block + BlockGroesse), anfang + BlockGroesse - block);
    ::madvise(Adresse(block), BlockGroesse, MADV_HUGEPAGE);
    auto* neu = new (Adresse(block)) TBlock;
    Sperre(neu->Slots(), BlockGroesse - TBlock::SlotAnfang);
    return neu;
}

void TKnotenspeicher::Einreihen(TBlock* block) noexcept
{
    block->vorher = nullptr;
    block->nachher = FMitPlatz;
    if (FMitPlatz)
        FMitPlatz->vorher = block;
    FMitPlatz = block;
    block->eingereiht = true;
}

void TKnotenspeicher::Ausreihen(TBlock* block) noexcept
{
    if (block->vorher)
        block->vorher->nachher = block->nachher;
    else
        FMitPlatz = block->nachher;
    if (block->nachher)
        block->nachher->vorher = block->vorher;
    block->eingereiht = false;
}

void* TKnotenspeicher::HoleAusDerListe()
{
    if (!FMitPlatz)
        Einreihen(FLeerAnzahl > 0 ? new (FLeer[--FLeerAnzahl]) TBlock : NeuerBlock());
    TBlock* block = FMitPlatz;
    void* slot;
    if (block->frei) {
        slot = block->frei;
        Erlaube(slot, FSlotGroesse);
        block->frei = *static_cast<void**>(slot);
    } else {
        slot = block->Slots() + block->neu++ * FSlotGroesse;
        Erlaube(slot, FSlotGroesse);
    }
    ++block->lebend;
    if (!block->frei && block->neu == FSlotsJeBlock)
        Ausreihen(block);
    return slot;
}

void TKnotenspeicher::Gib(void* slot) noexcept
{
    auto* block =
        static_cast<TBlock*>(Adresse(reinterpret_cast<std::uintptr_t>(slot) & ~(BlockGroesse - 1)));
    *static_cast<void**>(slot) = block->frei;
    block->frei = slot;
    Sperre(slot, FSlotGroesse);
    --block->lebend;
    if (!block->eingereiht)
        Einreihen(block);
    if (block->lebend > 0)
        return;
    Ausreihen(block);
    block->~TBlock();
    if (FLeerAnzahl < FLeer.size() && !AdressraumBegrenzt()) {
        // Kept for reuse, its bookkeeping made anew then. Its pages go back to the system
        // lazily, the huge page whole: the system takes them when it needs them, and until then
        // the next tree finds them in place, with no page to fault in and clear anew.
        FLeer[FLeerAnzahl++] = block;
        ::madvise(block, BlockGroesse, MADV_FREE);
        return;
    }
    // Whatever is mapped here next starts untouched by the sanitizer.
    Erlaube(block, BlockGroesse);
    ::munmap(block, BlockGroesse);
}
