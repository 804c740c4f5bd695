/*
 * Gives a descriptor one owner: -1 stands for none, and Nimm leaves it behind, so a taken number
 * is not closed twice.
 */
#pragma once

#include <unistd.h>
#include <utility>

// A file descriptor that is closed when it goes, unless it was taken.
class TDeskriptor
{
public:
    explicit TDeskriptor(int deskriptor = -1) : FDeskriptor(deskriptor) {}
    TDeskriptor(const TDeskriptor&) = delete;
    TDeskriptor& operator=(const TDeskriptor&) = delete;
    TDeskriptor(TDeskriptor&& anderer) noexcept : FDeskriptor(anderer.Nimm()) {}
    // The old descriptor is swapped into anderer and closes when that one is destroyed, not here.
    TDeskriptor& operator=(TDeskriptor&& anderer) noexcept
    {
        std::swap(FDeskriptor, anderer.FDeskriptor);
        return *this;
    }
    ~TDeskriptor()
    {
        if (FDeskriptor >= 0)
            ::close(FDeskriptor);
    }
    operator int() const { return FDeskriptor; }
    int Nimm() { return std::exchange(FDeskriptor, -1); }

private:
    int FDeskriptor;
};
