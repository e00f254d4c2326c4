#pragma once

#include <cstdint>

namespace orv {

// Booleans kept in records, preset files and the link are 16-bit: true is -1, false is 0.
inline constexpr std::int16_t kTrue16 = -1;
inline constexpr std::int16_t kFalse16 = 0;
inline constexpr std::int16_t ToBool16(bool b) {
    return b ? kTrue16 : kFalse16;
}

// What a parameter is; decides its packet layout and how the graph treats it.
enum ParamKind : std::uint8_t {
    kPlainValue = 0,
    kEqBand = 1,
    kHighPassItem = 2,
    kLowPassItem = 3,
};

// One parameter in one slot of a table.
struct ParamRecord {
    std::uint8_t Kind = 0;
    std::int32_t Value = 0;
    std::uint8_t BandType = 0;
    std::int32_t FreqIndex = 0;
    std::int32_t Gain = 0;
    std::int32_t QIndex = 0;
    std::int32_t AltQIndex = 0;
    std::int16_t Defined = 0;
    std::int16_t PerMode = 0;
    std::int16_t BandOff = 0;

    bool IsBand() const { return Kind == kEqBand; }
    bool IsDefined() const { return Defined != 0; }
    bool IsPerMode() const { return PerMode != 0; }
    bool IsBandOff() const { return BandOff != 0; }

    // The six fields an EQ band edit changes.
    bool SameBandFields(const ParamRecord& o) const {
        return BandType == o.BandType && FreqIndex == o.FreqIndex && Gain == o.Gain && QIndex == o.QIndex &&
               AltQIndex == o.AltQIndex && BandOff == o.BandOff;
    }
    void CopyBandFields(const ParamRecord& o) {
        BandType = o.BandType;
        FreqIndex = o.FreqIndex;
        Gain = o.Gain;
        QIndex = o.QIndex;
        AltQIndex = o.AltQIndex;
        BandOff = o.BandOff;
    }

    friend bool operator==(const ParamRecord&, const ParamRecord&) = default;
};

} // namespace orv
