#pragma once

#include "RecordTable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace orv::cli {

// The largest JSON document import reads. An export is about 2.5 MB; the limit leaves room for
// one reformatted by hand while keeping the parsed document's memory bounded.
inline constexpr std::size_t kPresetJsonLimit = 16 * 1024 * 1024;

// All 9000 records of a table as the exported JSON document.
std::string ExportPresetJson(const RecordTable& t);

// An exported JSON document back into a table; null with `error` set (in English, quoting the
// model's own texts) when the document is refused. Refuses what loading a preset file refuses.
std::unique_ptr<RecordTable> ImportPresetJson(std::string_view text, std::string& error);

} // namespace orv::cli
