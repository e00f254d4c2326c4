#pragma once

#include "RecordTable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Command codes of the editor's packets.
enum LinkCommand : int {
    WriteParam = 0,
    ReadBackBlock = 1,
    WriteBlock = 2,
    StorePreset = 3,
    ReadMenuVisibility = 5,
    PasswordCommand = 8,
    ReadPresetNo = 9,
    ReadBlock = 11,
};

inline constexpr std::uint8_t kStartByte = 0xFE;
inline constexpr std::uint8_t kSyncByte = 0xFF;
inline constexpr std::uint8_t kFillByte = 0x23;
inline constexpr std::uint8_t kHandshakeCode = 0xFA;
inline constexpr int kTwoDigitMax = 250 * 250 - 1; // 62499
// Bytes 0xFA..0xFF frame the stream; a one-byte field never carries them.
inline constexpr int kOneByteFieldMax = 249;
// A band's frequency carries this offset when the band is switched off.
inline constexpr int kBandOffOffset = 30000;
inline constexpr int kDancePresetOffset = 11;
inline constexpr int kPresetCount = 10;
inline constexpr std::string_view kHandshakeText = "ORV_CTRL";

// Sum of the bytes modulo 256, sent as 0 where it would be 253..255.
std::uint8_t PacketChecksum(std::span<const std::uint8_t> bytes);
std::uint8_t RawChecksum(std::span<const std::uint8_t> bytes);

// The 15-byte handshake the editor sends while it looks for the device.
std::vector<std::uint8_t> HandshakeFrame();

// A device frame around `payload`: FE, length, payload, checksum.
std::vector<std::uint8_t> DeviceFrame(std::span<const std::uint8_t> payload);

enum class DeviceModel { Full, Reduced };
// "MV-520I_" (full) or "MV-520__" (reduced) at the start of a payload; false when neither.
bool ParseIdentity(std::span<const std::uint8_t> payload, DeviceModel& model);
std::string_view IdentityText(DeviceModel model);

inline void PutDigits(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v / 250));
    out.push_back(static_cast<std::uint8_t>(v % 250));
}
inline int Digits(const std::uint8_t* p) { return p[0] * 250 + p[1]; }

// The pages of each part of a preset, in transfer order.
inline constexpr int kSingingPages[] = {0, 1, 2, 3, 4, 5, 6, 7};
inline constexpr int kDancePages[] = {0, 4, 5, 6, 7};
inline constexpr int kGlobalPages[] = {8, 9, 10};
inline constexpr int kBlocksPerPreset = 16;
bool IsDancePage(int page);

// Block data of one page: `layout` (slot 0 Kind) decides which entries are bands.
struct PageRange {
    int first = 0;
    int last = -1;
};
std::size_t BlockDataSize(const RecordTable& layout, PageRange range, int page);
// Why the record cannot travel in a packet; empty when it can.
std::string EncodeProblem(const ParamRecord& r, bool band);
// Appends the entries; the caller has checked EncodeProblem for each record.
void EncodeEntry(std::vector<std::uint8_t>& out, const ParamRecord& r, bool band);
void EncodeBlock(std::vector<std::uint8_t>& out, const RecordTable& layout, const RecordTable& src, int slot,
                 PageRange range, int page);

// Decodes one page's entries into `dst`; false, with nothing written, unless the payload has
// exactly the page's size.
bool DecodeBlock(std::span<const std::uint8_t> payload, const RecordTable& layout, RecordTable& dst, int slot,
                 PageRange range, int page);

} // namespace orv
