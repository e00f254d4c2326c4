#pragma once

#include "AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv {

// What a reader does with a file above its limit.
enum class OverLimit {
    Refuse,     // the file is refused as too large, unread
    ReadPrefix, // the first `limit` bytes are read, the rest ignored
};

// What the path "-" names.
enum class DashPath {
    FileName,      // a file called "-"
    StandardInput, // the program's standard input, for text the user may pipe in
};

struct InputRead {
    FileFault fault = FileFault::None; // None, Io (with `err`), NotRegular or TooLarge
    int err = 0;
    std::uint64_t size = 0; // the size found, for a file refused as too large
    std::string bytes;
    explicit operator bool() const { return fault == FileFault::None; }
};

// Reads an input: only a regular file is opened (looked at before the open, and checked again on
// the opened file, which is opened without waiting so that a pipe or a device can never hang the
// read), and never more than `limit` bytes are held.
InputRead ReadInputFile(const std::string& path, std::size_t limit, OverLimit over,
                        DashPath dash = DashPath::FileName);

} // namespace orv
