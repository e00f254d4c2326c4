#pragma once

#include "ParamRecord.h"
#include "ValueScales.h"

#include <cstdint>

namespace orv {

inline constexpr int kMaxBands = 17;

// One equaliser band or crossover filter of the page on screen, as the graph evaluates it.
struct EqBand {
    std::int32_t FreqIndex = 0;  // 0 on a crossover: switched off
    std::int32_t GainOrType = 0; // band: gain code; crossover: filter-type code
    std::int32_t QIndex = 0;
    std::int32_t AltQIndex = 0;  // shelf slope
    std::int32_t BandType = 0;   // 0 peaking, 1 low shelf, 2 high shelf
    std::int32_t Kind = 0;       // 1 band, 2 high-pass, 3 low-pass
    std::int32_t Address = 0;    // a crossover pair's type address
    std::int32_t FaderIndex = 0; // 0 when no slider is bound
    std::int32_t IsPair = 0;     // -1: type at Address, frequency at Address + 1
    std::int16_t BandOff = 0;
    std::int16_t Hidden = 0;
    std::uint8_t Number = 0;

    bool IsEqBand() const { return Kind == 1; }
    bool IsOff() const { return BandOff != 0; }
    bool IsHidden() const { return Hidden != 0; }
    bool IsCrossoverPair() const { return IsPair != 0; }
    // The address whose Value holds a crossover's frequency.
    int FrequencyAddress() const { return IsPair != 0 ? Address + 1 : Address; }
};

// How far a band's frequency may go when it is moved on the graph.
inline FreqTarget GraphPointTarget(const EqBand& b) {
    if (b.IsEqBand()) return FreqTarget::EqPoint;
    return b.Kind == kHighPassItem ? FreqTarget::HighPassPoint : FreqTarget::LowPassPoint;
}

} // namespace orv
