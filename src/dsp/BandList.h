#pragma once

#include "EqBand.h"

#include <array>
#include <cstddef>

namespace orv {

// The bands of the page on screen, in list order.
struct BandList {
    std::array<EqBand, kMaxBands> Bands{};
    int BandCount = 0;

    EqBand& operator[](int n) { return Bands[static_cast<std::size_t>(n)]; }
    const EqBand& operator[](int n) const { return Bands[static_cast<std::size_t>(n)]; }
    bool IsFull() const { return BandCount >= kMaxBands; }
};

} // namespace orv
