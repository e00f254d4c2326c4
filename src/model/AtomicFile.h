#pragma once

#include <cstddef>
#include <string>

namespace orv {

struct FileResult {
    bool ok = false;
    std::string error; // Chinese text for the user, with the cause
    explicit operator bool() const { return ok; }
};

// Writes a whole file or nothing: a temporary file beside the target, flushed to disk, then
// renamed over it. On failure the old file is untouched and no temporary file is left.
FileResult WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

} // namespace orv
