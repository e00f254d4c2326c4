/*
 * Saves and loads presets as 9000 flat records of 28 little-endian bytes, and checks a loaded
 * table before it may replace anything. Loading decodes into a scratch table on the heap, and
 * CheckPresetTable then applies two tests. The first is that each record can be encoded in every
 * layout the packets may give it. The second is that its defined addresses and kinds match a
 * start-up table built once through InitParamTable. Only a table passing both is assigned to the
 * caller's. Saving writes ParamTable through WriteFileAtomically; the remaining functions build
 * the preset file dialogs and paths.
 */
#include "PresetFile.h"

#include "InputFile.h"
#include "ParamModel.h"
#include "UserInterface.h"
#include "ValueScales.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace orv {
namespace {

// 250 * 250 - 1 = 62499, the largest value two base-250 digits can carry.
constexpr int kTwoDigitMax = 62499; // two base-250 digits
constexpr int kBandTypeMax = 2;      // peaking, low shelf, high shelf

// Lowest byte first, so -1 is stored as FF FF FF FF and 0x01020304 as 04 03 02 01.
void Put32(std::uint8_t* p, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
void Put16(std::uint8_t* p, std::int16_t v) {
    auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}
std::int32_t Get32(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}
std::int16_t Get16(const std::uint8_t* p) {
    // Goes through uint16_t so that bytes FF FF come back as -1 instead of 65535.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

bool IsBool16(std::int16_t v) {
    return v == kTrue16 || v == kFalse16;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

FileDialogRequest PresetDialog(const char* title, std::string_view ext, const std::string& programFolder) {
    FileDialogRequest r;
    r.title = title;
    r.filterDescription = "音响配置文件 (*" + std::string(ext) + ")";
    r.filterPattern = "*" + std::string(ext);
    r.initialFolder = PresetFolder(programFolder);
    return r;
}

// Paths come back from a dialog as a buffer; anything after a NUL is not part of it.
std::string CutAtNul(std::string s) {
    // For example, "a/b.Orv02\0junk" becomes "a/b.Orv02".
    auto nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return s;
}

} // namespace

// Layout: Kind 0, Value 1..4, BandType 5, FreqIndex 6, Gain 10, QIndex 14, AltQIndex 18, then
// Defined, PerMode and BandOff as 16-bit values at 22, 24 and 26, which fills exactly 28 bytes.
// DecodeRecord must use the same offsets.
RecordBytes EncodeRecord(const ParamRecord& r) {
    RecordBytes b{};
    b[0] = r.Kind;
    Put32(&b[1], r.Value);
    b[5] = r.BandType;
    Put32(&b[6], r.FreqIndex);
    Put32(&b[10], r.Gain);
    Put32(&b[14], r.QIndex);
    Put32(&b[18], r.AltQIndex);
    Put16(&b[22], r.Defined);
    Put16(&b[24], r.PerMode);
    Put16(&b[26], r.BandOff);
    return b;
}

// The caller must supply at least kRecordBytes readable bytes; nothing here checks the length.
ParamRecord DecodeRecord(const std::uint8_t* b) {
    ParamRecord r;
    r.Kind = b[0];
    r.Value = Get32(&b[1]);
    r.BandType = b[5];
    r.FreqIndex = Get32(&b[6]);
    r.Gain = Get32(&b[10]);
    r.QIndex = Get32(&b[14]);
    r.AltQIndex = Get32(&b[18]);
    r.Defined = Get16(&b[22]);
    r.PerMode = Get16(&b[24]);
    r.BandOff = Get16(&b[26]);
    return r;
}

namespace {

// Returns the first problem as a message, or empty text when none applies. Band fields are checked
// only when asBand is set and Value only when asValue is set, and a record may be checked both
// ways.
std::string Problem(const ParamRecord& r, bool asBand, bool asValue) {
    if (r.Kind > kLowPassItem) return "类型 " + std::to_string(r.Kind) + " 无效";
    if (!IsBool16(r.Defined) || !IsBool16(r.PerMode) || !IsBool16(r.BandOff)) return "开关字段不是 0 或 -1";
    if (asBand) {
        if (r.BandType > kBandTypeMax) return "滤波器类型 " + std::to_string(r.BandType) + " 超出范围";
        if (!IsFrequencyIndex(r.FreqIndex)) return "频点序号 " + std::to_string(r.FreqIndex) + " 超出范围";
        if (!IsQIndex(r.QIndex)) return "Q 值序号 " + std::to_string(r.QIndex) + " 超出范围";
        if (!IsQIndex(r.AltQIndex)) return "斜率序号 " + std::to_string(r.AltQIndex) + " 超出范围";
        if (r.Gain < 0 || r.Gain > kTwoDigitMax) return "增益 " + std::to_string(r.Gain) + " 超出范围";
    }
    if (asValue && (r.Value < 0 || r.Value > kTwoDigitMax)) return "数值 " + std::to_string(r.Value) + " 超出范围";
    return {};
}

// The table as the device starts: its layout of defined addresses and their kinds.
const RecordTable& StartupTable() {
    // The whole ParamModel is built only to run InitParamTable. Just a heap copy of its ParamTable
    // is kept, for the life of the program.
    static const RecordTable* table = [] {
        auto m = std::make_unique<ParamModel>();
        InitParamTable(*m);
        return new RecordTable(m->ParamTable);
    }();
    return *table;
}

// The addresses the device takes as equaliser bands: fixed by its page layout, whatever a file says.
const std::array<bool, kAddressCount>& DeviceBandAddresses() {
    static const std::array<bool, kAddressCount> bands = [] {
        std::array<bool, kAddressCount> b{};
        // Only per-mode addresses are filled, so every global address stays false.
        for (int a = 0; a < kFirstGlobalAddr; ++a)
            b[static_cast<std::size_t>(a)] = StartupTable().at(kSingingSlot, a).IsBand();
        return b;
    }();
    return bands;
}

} // namespace

RecordFault FirstUnsendableRecord(const RecordTable& t) {
    const auto& deviceBands = DeviceBandAddresses();
    for (int addr = 0; addr < kAddressCount; ++addr) {
        // The global pages always travel as plain values.
        const bool global = IsGlobalAddr(addr);
        const bool layoutBand = deviceBands[static_cast<std::size_t>(addr)];
        const bool fileBand = t.at(kSingingSlot, addr).IsBand();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const ParamRecord& r = t.at(slot, addr);
            // Example: on a per-mode page where both the start-up layout and the file's slot 0 say
            // band, a band record is checked as a band only. If either source disagrees, the
            // record must pass both checks.
            const bool asBand = r.IsBand() || (!global && (layoutBand || fileBand));
            const bool asValue = !r.IsBand() || global || !layoutBand || !fileBand;
            if (std::string p = Problem(r, asBand, asValue); !p.empty()) return {addr, slot, std::move(p)};
        }
    }
    return {};
}

RecordFault FirstForeignRecord(const RecordTable& t) {
    const RecordTable& startup = StartupTable();
    // A flat index is addr * 3 + slot. Records the start-up table leaves undefined, such as slots
    // 1 and 2 of the global pages, impose nothing.
    for (int flat = 0; flat < RecordTable::kRecordCount; ++flat) {
        const ParamRecord& s = startup.flat(flat);
        const ParamRecord& r = t.flat(flat);
        if (!s.IsDefined()) continue;
        const int addr = flat / kSlotCount, slot = flat % kSlotCount;
        if (!r.IsDefined()) return {addr, slot, "未定义"};
        if (r.Kind != s.Kind)
            return {addr, slot, "类型 " + std::to_string(r.Kind) + "，应为 " + std::to_string(s.Kind)};
    }
    return {};
}

FileResult CheckPresetTable(const RecordTable& t) {
    // Sendability is tested first, so a file that fails both tests is reported as bad data.
    if (RecordFault f = FirstUnsendableRecord(t))
        return {false,
                "配置文件数据错误 (地址 " + std::to_string(f.addr) + "，模式 " + std::to_string(f.slot) + ": " +
                    f.problem + ")，文件未载入。",
                FileFault::BadData};
    if (RecordFault f = FirstForeignRecord(t))
        return {false,
                "不是本设备的配置文件 (地址 " + std::to_string(f.addr) + "，模式 " + std::to_string(f.slot) + ": " +
                    f.problem + ")，文件未载入。",
                FileFault::NotThisDevice};
    return {true, {}, FileFault::None};
}

FileResult WritePresetFile(const std::string& path, const RecordTable& table, LinkPolicy links) {
    std::vector<std::uint8_t> bytes(kPresetFileBytes);
    for (int r = 0; r < RecordTable::kRecordCount; ++r) {
        RecordBytes rb = EncodeRecord(table.flat(r));
        // Record r occupies bytes r * 28 up to r * 28 + 27 of the 252000-byte buffer.
        std::copy(rb.begin(), rb.end(), bytes.begin() + static_cast<std::ptrdiff_t>(r * kRecordBytes));
    }
    return WriteFileAtomically(path, bytes.data(), bytes.size(), links);
}

FileResult ReadPresetFile(const std::string& path, RecordTable& table) {
    // Only the first 252000 bytes are ever read: a longer file is an older save that kept its tail.
    const InputRead in = ReadInputFile(path, kPresetFileBytes, OverLimit::ReadPrefix);
    if (in.fault == FileFault::NotRegular) return {false, "无法读取文件: 不是普通文件", in.fault};
    if (!in) return {false, "无法读取文件: " + ErrnoText(in.err), in.fault};
    return ReadPresetBytes(in.bytes, table);
}

FileResult ReadPresetBytes(std::string_view bytes, RecordTable& table) {
    // A shorter file is refused before decoding, so DecodeRecord never reads past the data.
    if (bytes.size() < kPresetFileBytes)
        return {false,
                "文件长度不足 (" + std::to_string(bytes.size()) + " 字节，应为 " + std::to_string(kPresetFileBytes) +
                    " 字节)，不是有效的配置文件。",
                FileFault::TooShort};
    // The scratch table keeps the caller's table untouched when the check below refuses the file.
    auto decoded = std::make_unique<RecordTable>();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (int r = 0; r < RecordTable::kRecordCount; ++r)
        decoded->flat(r) = DecodeRecord(data + r * kRecordBytes);
    if (FileResult checked = CheckPresetTable(*decoded); !checked) return checked;
    // The only write to the caller's table, reached only after every record has passed.
    table = *decoded;
    return {true, {}, FileFault::None};
}

bool SavePresetFile(const std::string& path, const ParamModel& m, UserInterface& ui) {
    FileResult r = WritePresetFile(path, m.ParamTable);
    if (!r) ui.Tell(r.error);
    return r.ok;
}

bool LoadPresetFile(const std::string& path, ParamModel& m, UserInterface& ui) {
    // Loads into StagingTable only; moving it into ParamTable is left to the caller.
    FileResult r = ReadPresetFile(path, m.StagingTable);
    if (!r) ui.Tell(r.error);
    return r.ok;
}

std::string AskOpenPath(UserInterface& ui, std::string_view ext, const std::string& programFolder) {
    return CutAtNul(ui.AskOpenPath(PresetDialog("浏览配置文件", ext, programFolder)));
}

std::string AskSavePath(UserInterface& ui, std::string_view ext, const std::string& programFolder) {
    return CutAtNul(ui.AskSavePath(PresetDialog("保存配置文件", ext, programFolder)));
}

std::string WithPresetExtension(std::string path) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    // Only the last six characters are lowercased and compared, so "a.ORV02" stays as is and
    // "a.txt" becomes "a.txt.Orv02". A path shorter than six characters never matches and always
    // gets the extension.
    std::string tail = path.size() >= 6 ? path.substr(path.size() - 6) : path;
    std::transform(tail.begin(), tail.end(), tail.begin(), lower);
    if (tail != ".orv02") path += kPresetExtension;
    return path;
}

std::string PresetFolder(const std::string& programFolder) {
    // The folder is joined with "/" whatever the platform's own separator.
    return programFolder + "/mode";
}

} // namespace orv
