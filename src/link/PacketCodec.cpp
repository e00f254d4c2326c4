/*
 * Builds and checks the link's frames and converts preset pages between RecordTable entries and
 * packet bytes. Numbers travel as two base-250 digits (PutDigits, Digits), so for 0..62499 each
 * byte stays at or below 249, and the start and sync bytes appear only where a frame puts them. A
 * band entry takes 8 bytes and any other entry 2. EncodeProblem must pass for each record before
 * EncodeEntry or EncodeBlock runs, and DecodeBlock checks the payload size against BlockDataSize
 * before it writes anything.
 */
#include "PacketCodec.h"

#include <algorithm>

namespace orv {

std::uint8_t RawChecksum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

std::uint8_t PacketChecksum(std::span<const std::uint8_t> bytes) {
    std::uint8_t s = RawChecksum(bytes);
    // A sum of 253..255 goes out as 0: bytes summing to 509 give 509 & 0xFF = 253, which is sent
    // as 0.
    return s >= 253 ? 0 : s;
}

std::vector<std::uint8_t> HandshakeFrame() {
    std::vector<std::uint8_t> f;
    f.reserve(15);
    // The header is the start byte, the handshake code and three fill bytes, then 15, the whole
    // frame's length: 6 header bytes, the 8 text bytes and 1 checksum byte.
    for (std::uint8_t b : {kStartByte, kHandshakeCode, kFillByte, kFillByte, kFillByte, std::uint8_t{15}}) f.push_back(b);
    for (char c : kHandshakeText) f.push_back(static_cast<std::uint8_t>(c));
    // Unlike DeviceFrame, the handshake keeps the raw checksum even when it falls in 253..255.
    f.push_back(RawChecksum(f));
    return f;
}

std::vector<std::uint8_t> DeviceFrame(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> f;
    f.reserve(payload.size() + 3);
    f.push_back(kStartByte);
    // The length counts the start, length and checksum bytes too, so a 5-byte payload gives 8.
    f.push_back(static_cast<std::uint8_t>(payload.size() + 3));
    f.insert(f.end(), payload.begin(), payload.end());
    // The checksum covers the start and length bytes as well as the payload.
    f.push_back(PacketChecksum(f));
    return f;
}

bool ParseIdentity(std::span<const std::uint8_t> payload, DeviceModel& model) {
    static constexpr std::string_view kPrefix = "MV-520";
    // Eight bytes are needed: "MV-520", the model letter at index 6 and '_' at index 7.
    if (payload.size() < 8) return false;
    if (!std::equal(kPrefix.begin(), kPrefix.end(), payload.begin())) return false;
    if (payload[7] != '_') return false;
    // `model` is written only on success; each false return leaves it untouched.
    if (payload[6] == 'I') model = DeviceModel::Full;
    else if (payload[6] == '_') model = DeviceModel::Reduced;
    else return false;
    return true;
}

std::string_view IdentityText(DeviceModel model) { return model == DeviceModel::Full ? "MV-520I_" : "MV-520__"; }

bool IsDancePage(int page) { return std::find(std::begin(kDancePages), std::end(kDancePages), page) != std::end(kDancePages); }

namespace {
bool IsBandEntry(const RecordTable& layout, int addr, int page) {
    // Only pages below 8 hold bands, and slot 0 of `layout` decides, whatever slot is being moved;
    // for page 8 and above the layout is not consulted at all.
    return page < 8 && layout.at(0, addr).Kind == kEqBand;
}
} // namespace

std::size_t BlockDataSize(const RecordTable& layout, PageRange range, int page) {
    std::size_t n = 0;
    // With entries 3..5 where only 3 is a band on page 2, the block holds 8 + 2 + 2 = 12 bytes;
    // the default empty range (last < first) gives 0.
    for (int a = range.first; a <= range.last; ++a) n += IsBandEntry(layout, a, page) ? 8 : 2;
    return n;
}

std::string EncodeProblem(const ParamRecord& r, bool band) {
    auto out = [](const char* what, long v, long hi) {
        return std::string(what) + " " + std::to_string(v) + " 不在 0~" + std::to_string(hi) + " 之内";
    };
    // A plain entry carries only Value as two digits, so only its range is checked.
    if (!band) return (r.Value < 0 || r.Value > kTwoDigitMax) ? out("数值", r.Value, kTwoDigitMax) : std::string{};
    if (r.BandType > kOneByteFieldMax) return out("滤波器类型", r.BandType, kOneByteFieldMax);
    if (r.AltQIndex < 0 || r.AltQIndex > kOneByteFieldMax) return out("斜率序号", r.AltQIndex, kOneByteFieldMax);
    // Below the offset, so that the device and the read-back can tell an index from a switched-off band.
    if (r.FreqIndex < 0 || r.FreqIndex >= kBandOffOffset) return out("频点序号", r.FreqIndex, kBandOffOffset - 1);
    if (r.Gain < 0 || r.Gain > kTwoDigitMax) return out("增益", r.Gain, kTwoDigitMax);
    if (r.QIndex < 0 || r.QIndex > kTwoDigitMax) return out("Q 值序号", r.QIndex, kTwoDigitMax);
    return {};
}

void EncodeEntry(std::vector<std::uint8_t>& out, const ParamRecord& r, bool band) {
    if (!band) {
        PutDigits(out, r.Value);
        return;
    }
    out.push_back(r.BandType);
    out.push_back(static_cast<std::uint8_t>(r.AltQIndex));
    // A switched-off band sends its index plus the offset: index 12 becomes 30012, sent as digits
    // 120 and 12.
    PutDigits(out, r.FreqIndex + (r.IsBandOff() ? kBandOffOffset : 0));
    PutDigits(out, r.Gain);
    PutDigits(out, r.QIndex);
}

void EncodeBlock(std::vector<std::uint8_t>& out, const RecordTable& layout, const RecordTable& src, int slot,
                 PageRange range, int page) {
    for (int a = range.first; a <= range.last; ++a) EncodeEntry(out, src.at(slot, a), IsBandEntry(layout, a, page));
}

bool DecodeBlock(std::span<const std::uint8_t> payload, const RecordTable& layout, RecordTable& dst, int slot,
                 PageRange range, int page) {
    // Checked before the loop, so a payload of the wrong size leaves `dst` untouched.
    if (payload.size() != BlockDataSize(layout, range, page)) return false;
    std::size_t p = 0;
    for (int a = range.first; a <= range.last; ++a) {
        ParamRecord& r = dst.at(slot, a);
        const std::uint8_t* d = payload.data() + p;
        if (IsBandEntry(layout, a, page)) {
            r.BandType = d[0];
            r.AltQIndex = d[1];
            int v = Digits(d + 2);
            // Digits 120 and 12 give 30012, at or above the offset, so the band reads back as off
            // with FreqIndex 12.
            r.BandOff = ToBool16(v >= kBandOffOffset);
            r.FreqIndex = v >= kBandOffOffset ? v - kBandOffOffset : v;
            r.Gain = Digits(d + 4);
            r.QIndex = Digits(d + 6);
            p += 8;
        } else {
            r.Value = Digits(d);
            p += 2;
        }
    }
    return true;
}

} // namespace orv
