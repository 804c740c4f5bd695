#include "Knotenspeicher.h"

#include "Adressraum.h"
#include "Kindprozess.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <set>
#include <thread>
#include <vector>

// Enough plaetze for several blocks, freed in an order that empties blocks in the middle.
TEST(Knotenspeicher, SlotsNeverOverlapAndComeBackAfterRelease)
{
    constexpr std::size_t Groesse = 80;
    TKnotenspeicher speicher(Groesse, 8);
    std::vector<char*> plaetze;
    for (int i = 0; i < 100'000; ++i) {
        auto* slot = static_cast<char*>(speicher.Hole());
        std::memset(slot, i & 0xff, Groesse);
        plaetze.push_back(slot);
    }
    std::vector<char*> sortiert = plaetze;
    std::sort(sortiert.begin(), sortiert.end());
    for (std::size_t i = 1; i < sortiert.size(); ++i)
        ASSERT_GE(sortiert[i] - sortiert[i - 1], std::ptrdiff_t(Groesse));
    for (int i = 0; i < 100'000; ++i)
        ASSERT_EQ(static_cast<unsigned char>(plaetze[i][Groesse - 1]), i & 0xff) << i;

    // Every other slot, then the rest: blocks go half empty, then empty.
    for (std::size_t i = 0; i < plaetze.size(); i += 2)
        speicher.Gib(plaetze[i]);
    std::set<char*> frei;
    for (std::size_t i = 0; i < plaetze.size(); i += 2)
        frei.insert(plaetze[i]);
    for (std::size_t i = 0; i < 1000; ++i)
        EXPECT_TRUE(frei.count(static_cast<char*>(speicher.Hole())));
    for (std::size_t i = 1; i < plaetze.size(); i += 2)
        speicher.Gib(plaetze[i]);
}

// Slots are as far apart as their size, rounded up to the alignment asked for, and no further:
// a node needs no more than its own alignment.
TEST(Knotenspeicher, SlotsAreAlignedAsAskedAndNoMore)
{
    struct Fall
    {
        std::size_t groesse, ausrichtung, abstand;
    };
    for (const Fall fall : {Fall{75, 8, 80}, Fall{75, 16, 80}, Fall{88, 8, 88}, Fall{88, 16, 96}}) {
        SCOPED_TRACE(testing::Message() << fall.groesse << " aligned to " << fall.ausrichtung);
        TKnotenspeicher speicher(fall.groesse, fall.ausrichtung);
        auto* a = static_cast<char*>(speicher.Hole());
        auto* b = static_cast<char*>(speicher.Hole());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % fall.ausrichtung, 0u);
        EXPECT_EQ(std::size_t(b - a), fall.abstand);
        speicher.Gib(a);
        speicher.Gib(b);
    }
}

namespace {

constexpr rlim_t Grenzabstand = rlim_t{64} << 20;

// In a child, under a limit of the address space a little above what it holds: takes slots
// until the pool says there is no memory, and hands them and the pool to pruefe.
int BisZurGrenze(const std::function<int(TKnotenspeicher&, std::vector<void*>&)>& pruefe)
{
    return ImKind([&] {
        std::vector<void*> plaetze;
        plaetze.reserve(2'000'000);
        const rlimit grenze{BelegterAdressraum() + Grenzabstand, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &grenze);
        TKnotenspeicher speicher(80, 16);
        try {
            while (plaetze.size() < plaetze.capacity())
                plaetze.push_back(speicher.Hole());
            return 2; // the limit did not hold
        } catch (const std::bad_alloc&) {
        }
        return pruefe(speicher, plaetze);
    });
}

} // namespace

// A tree that did not fit gives its memory back to what comes next, also where the address
// space is limited and kept blocks would count against the limit.
TEST(Knotenspeicher, WhatRanOutOfMemoryIsThereAgainForWhatComesNext)
{
    if (!SpeicherBegrenzbar)
        GTEST_SKIP() << "the address sanitizer's memory cannot be limited";
    EXPECT_EQ(BisZurGrenze([](TKnotenspeicher& speicher, std::vector<void*>& plaetze) {
                  for (void* slot : plaetze)
                      speicher.Gib(slot);
                  void* danach = std::malloc(Grenzabstand / 2);
                  std::free(danach);
                  return danach ? 0 : 1;
              }),
              0);
}

// While a tree that does not fit still holds what it took, another thread finds memory: the
// tree ran out some way short of the limit, and that thread does not end the program.
TEST(Knotenspeicher, ATreeThatDoesNotFitLeavesRoomForOtherThreads)
{
    if (!SpeicherBegrenzbar)
        GTEST_SKIP() << "the address sanitizer's memory cannot be limited";
    EXPECT_EQ(BisZurGrenze([](TKnotenspeicher&, std::vector<void*>&) {
                  void* anderswo = nullptr;
                  std::thread faden([&] { anderswo = std::malloc(std::size_t{8} << 20); });
                  faden.join();
                  std::free(anderswo);
                  return anderswo ? 0 : 1;
              }),
              0);
}

#ifdef FAUNADROM_ASAN

namespace {

// Reads a byte where a slot is, as code that kept a pointer too long would.
int Lies(const void* stelle)
{
    return *static_cast<const volatile unsigned char*>(stelle);
}

} // namespace

// Under the address sanitizer a node used after it was freed is reported, as one from the heap
// would be, although it came from the pool: the pool is what users run, so the sanitizer sees it.
TEST(KnotenspeicherDeathTest, ANodeUsedAfterItWasFreedIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A neighbour keeps the block in use, so that the freed slot stays in the pool.
    const auto nachbar = std::make_unique<TWissensbaum>(QStringLiteral("Hund"));
    auto* knoten = new TWissensbaum(QStringLiteral("Amsel"));
    const TInhalt* text = &knoten->Inhalt();
    Lies(text);
    delete knoten;
    EXPECT_DEATH(Lies(text), "use-after-poison");
    // The free list's link in the slot's first bytes too.
    EXPECT_DEATH(Lies(knoten), "use-after-poison");
}

// The slots of a block never handed out yet are out of use as well.
TEST(KnotenspeicherDeathTest, ASlotNeverHandedOutIsReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TKnotenspeicher speicher(80, 8);
    auto* slot = static_cast<char*>(speicher.Hole());
    Lies(slot + 79); // its own
    EXPECT_DEATH(Lies(slot + 80), "use-after-poison");
    speicher.Gib(slot);
}

#endif
