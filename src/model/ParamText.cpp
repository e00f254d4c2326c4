/*
 * Turns pages, slots, kinds and single records into text for messages and logs. DescribeValue
 * switches on a record's Kind; for filter records it asks IsFilterTypeItem whether the address is
 * a type followed by its frequency. ShortQuote trims long input text before it is quoted.
 */
#include "ParamText.h"

#include "ValueScales.h"

#include <array>
#include <charconv>

namespace orv {

std::string_view PageName(int page) {
    static constexpr std::array<std::string_view, kPageCount> kNames = {
        "Music",     "Mic1",   "Mic2",    "Effect",  "MainOut", "AuxOut",
        "CenterOut", "SubOut", "RecordL", "RecordR", "System"};
    // Any page outside 0..10, negatives included, reads as "?".
    return page >= 0 && page < kPageCount ? kNames[page] : std::string_view("?");
}

std::string_view SlotName(int slot) {
    switch (slot) {
    case kSingingSlot:
        return "singing";
    case kDanceSlot:
        return "dance";
    // Every slot other than 0 and 1, including negative or too-large values, reads as "reserved".
    default:
        return "reserved";
    }
}

std::string_view KindName(int kind) {
    switch (kind) {
    case kPlainValue:
        return "value";
    case kEqBand:
        return "band";
    case kHighPassItem:
        return "high-pass";
    case kLowPassItem:
        return "low-pass";
    default:
        return "?";
    }
}

std::string_view BandTypeName(int bandType) {
    switch (bandType) {
    case 0:
        return "PK";
    case 1:
        return "LS";
    case 2:
        return "HS";
    default:
        return "type?";
    }
}

std::string FrequencyText(int index) {
    char buf[32];
    // to_chars without a format gives the shortest text that reads back as the same number, so
    // 1000 prints as "1000".
    auto r = std::to_chars(buf, buf + sizeof buf, FrequencyAt(index));
    return std::string(buf, r.ptr) + " Hz";
}

bool IsFilterTypeItem(const RecordTable& t, int addr) {
    // Both addresses must exist and sit on the same page, so the last item of one page never pairs
    // with the first of the next. The layout is read from slot 0 whatever slot is being described.
    if (!IsValidAddr(addr) || !IsValidAddr(addr + 1) || PageOf(addr) != PageOf(addr + 1)) return false;
    const ParamRecord& r = t.at(kSingingSlot, addr);
    const ParamRecord& next = t.at(kSingingSlot, addr + 1);
    return (r.Kind == kHighPassItem || r.Kind == kLowPassItem) && next.Kind == r.Kind && next.IsDefined();
}

std::string DescribeValue(const RecordTable& t, int slot, int addr) {
    const ParamRecord& r = t.at(slot, addr);
    switch (r.Kind) {
    case kEqBand: {
        std::string s = r.IsBandOff() ? "off " : "";
        s += std::string(BandTypeName(r.BandType)) + " " + FrequencyText(r.FreqIndex) + " " +
             GainText(r.Gain) + " dB ";
        // A peaking band (type 0) shows its Q; the shelf types show AltQIndex as their slope.
        s += r.BandType == 0 ? "Q " + QText(r.QIndex) : "slope " + QText(r.AltQIndex);
        return s;
    }
    case kHighPassItem:
    case kLowPassItem:
        if (IsFilterTypeItem(t, addr)) return "type " + std::to_string(r.Value);
        return FrequencyText(r.Value);
    default:
        return std::to_string(r.Value);
    }
}

std::string ShortQuote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return std::string(text);
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // not inside a UTF-8 sequence
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace orv
