// libFuzzer target: the preset file loader. The input patches a whole file (the start-up table or
// zeros), so that mutations reach every record; whatever the loader accepts must load the same
// again and be writable to the device.
#include "FuzzSupport.h"
#include "PresetFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace orv;

const std::string& StartupBytes() {
    static const std::string* bytes = [] {
        auto m = std::make_unique<ParamModel>();
        InitParamTable(*m);
        auto* s = new std::string(kPresetFileBytes, '\0');
        for (int r = 0; r < RecordTable::kRecordCount; ++r) {
            const RecordBytes b = EncodeRecord(m->ParamTable.flat(r));
            std::copy(b.begin(), b.end(), s->begin() + static_cast<std::ptrdiff_t>(r * kRecordBytes));
        }
        return s;
    }();
    return *bytes;
}

std::size_t Take24(const std::uint8_t*& data, std::size_t& size) {
    std::size_t v = 0;
    for (int i = 0; i < 3 && size > 0; ++i, ++data, --size) v |= std::size_t{*data} << (8 * i);
    return v;
}

} // namespace

// Input: a flags byte (bit 0: start from zeros; bit 1: cut the file to the length that follows),
// then patches of [offset: 3 bytes][length: 1 byte][bytes].
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = *data++;
    --size;
    std::string file = (flags & 1) ? std::string(kPresetFileBytes, '\0') : StartupBytes();
    if (flags & 2) file.resize(std::min(Take24(data, size), kPresetFileBytes + 64));
    while (size > 0) {
        const std::size_t at = Take24(data, size) % kPresetFileBytes;
        std::size_t n = size > 0 ? *data : 0;
        if (size > 0) ++data, --size;
        n = std::min({n, size, file.size() > at ? file.size() - at : std::size_t{0}});
        std::copy_n(data, n, file.begin() + static_cast<std::ptrdiff_t>(at));
        data += n;
        size -= n;
    }

    static auto* table = new RecordTable;
    const FileResult r = ReadPresetBytes(file, *table);
    if (!r) {
        if (r.error.empty() || r.fault == FileFault::None) fuzz::Broken("a refusal without a message");
        return 0;
    }
    // Accepted: the bytes are exactly the table, and every record can travel to the device.
    for (int i = 0; i < RecordTable::kRecordCount; ++i) {
        const RecordBytes b = EncodeRecord(table->flat(i));
        if (std::memcmp(b.data(), file.data() + i * kRecordBytes, kRecordBytes) != 0)
            fuzz::Broken("record " + std::to_string(i) + " does not encode back to its bytes");
    }
    static auto* checker = new fuzz::PacketChecker;
    if (std::string why = checker->WriteProblem(*table); !why.empty())
        fuzz::Broken("an accepted file cannot be written to the device: " + why);
    return 0;
}
