#pragma once

#include "AtomicFile.h"
#include "RecordTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

struct ParamModel;
class UserInterface;

// A preset file is the 9000 records of a table, 28 bytes each, little-endian, no header.
inline constexpr std::size_t kRecordBytes = 28;
inline constexpr std::size_t kPresetFileBytes = RecordTable::kRecordCount * kRecordBytes; // 252000
inline constexpr std::string_view kPresetExtension = ".Orv02";

using RecordBytes = std::array<std::uint8_t, kRecordBytes>;
RecordBytes EncodeRecord(const ParamRecord& r);
ParamRecord DecodeRecord(const std::uint8_t* bytes);

// The first record of a table that could not be sent to the device. The packets lay a record out
// as the device's page layout and slot 0 of its address say, not only as its own Kind does, so a
// record is checked in every layout it may be sent in.
struct RecordFault {
    int addr = -1;
    int slot = -1;
    std::string problem; // empty: every record can be sent
    explicit operator bool() const { return !problem.empty(); }
};
RecordFault FirstUnsendableRecord(const RecordTable& t);

// The first record that shows the table is not one of this device: an address the start-up table
// defines that is undefined here or holds another Kind (a file of zeros, a torn or foreign file).
RecordFault FirstForeignRecord(const RecordTable& t);

// A table that may be loaded: every record sendable, and the device's own layout. The refusal
// names the first record at fault (BadData or NotThisDevice).
FileResult CheckPresetTable(const RecordTable& t);

// Writes the table atomically: a temporary file beside the target, flushed, then renamed over it.
FileResult WritePresetFile(const std::string& path, const RecordTable& table,
                           LinkPolicy links = LinkPolicy::ReplaceLinkedFile);
// Reads and checks a whole file into `table`; `table` is untouched when the file is refused.
FileResult ReadPresetFile(const std::string& path, RecordTable& table);
// The same for the bytes of a file already read.
FileResult ReadPresetBytes(std::string_view bytes, RecordTable& table);

// ParamTable to a file; failures are told to the user.
bool SavePresetFile(const std::string& path, const ParamModel& m, UserInterface& ui);
// A file into StagingTable; ParamTable is never touched. Bad files are refused and told.
bool LoadPresetFile(const std::string& path, ParamModel& m, UserInterface& ui);

// The file dialogs of the main window, for extension ext (".Orv02").
std::string AskOpenPath(UserInterface& ui, std::string_view ext, const std::string& programFolder);
std::string AskSavePath(UserInterface& ui, std::string_view ext, const std::string& programFolder);

// Appends ".Orv02" unless the path already ends in the extension, in any letter case.
std::string WithPresetExtension(std::string path);

// The folder presets are kept in: `mode` beside the program.
std::string PresetFolder(const std::string& programFolder);

} // namespace orv
