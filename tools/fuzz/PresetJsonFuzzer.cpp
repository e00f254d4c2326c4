// libFuzzer target: the JSON import. A document that is accepted must pass the preset file's own
// checks and survive an export and a second import unchanged.
#include "FuzzSupport.h"
#include "PresetFile.h"
#include "PresetJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Input: a mode byte, then text. Mode 0: the whole document. Mode 1: the content of the records
// array of an otherwise valid document, so that mutations reach the record checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    if (size == 0) return 0;
    const bool recordsOnly = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string doc = recordsOnly ? "{\"format\": \"orvanta-preset\", \"version\": 1, \"records\": [" +
                                              std::string(text) + "]}"
                                        : std::string(text);
    std::string error;
    auto t = cli::ImportPresetJson(doc, error);
    if (!t) {
        if (error.empty()) fuzz::Broken("a refusal without a message");
        return 0;
    }
    if (!CheckPresetTable(*t)) fuzz::Broken("an accepted document fails the preset file's checks");
    auto again = cli::ImportPresetJson(cli::ExportPresetJson(*t), error);
    if (!again || !(*again == *t)) fuzz::Broken("export and import change an accepted table: " + error);
    return 0;
}
