#pragma once

#include <cstddef>
#include <string>

namespace orv {

// What kind of failure a file operation met, for callers that word their own lead-in.
enum class FileFault {
    None,
    Io,            // the system refused an open, read, write, rename or flush
    NotRegular,    // a device node, a pipe, a socket, a folder or a link to nothing
    TooLarge,      // above the size the reader takes
    TooShort,      // a preset file shorter than a whole table
    BadData,       // a record the device could not take
    NotThisDevice, // a table whose layout is not the device's
};

struct FileResult {
    bool ok = false;
    std::string error; // Chinese text for the user, with the cause
    FileFault fault = FileFault::None;
    explicit operator bool() const { return ok; }
};

// How a link standing where a file is to be written is treated.
enum class LinkPolicy {
    ReplaceLinkedFile, // a link to a regular file: that file is replaced, in its own folder; the link stays
    RefuseLinks,       // any link is refused: for file names the program chose itself inside a folder
};

// Where a write to `path` lands.
struct OutputTarget {
    enum class Kind {
        NewFile,     // nothing there yet: a new file at `path`
        RegularFile, // an existing regular file, reached directly or through links
        NotRegular,  // something that must never be replaced by a file
        Unusable,    // the path cannot be looked at (`err`): a loop of links, no permission, ...
    };
    Kind kind = Kind::Unusable;
    std::string path; // the file that gets replaced: `path` itself or the end of its links
    int err = 0;
};
OutputTarget ResolveOutputTarget(const std::string& path, LinkPolicy links);

// True when both paths, links followed, name one existing file (same device and inode).
bool IsSameFile(const std::string& a, const std::string& b);

// Writes a whole file or nothing: a temporary file beside the target, flushed to disk, renamed over
// it, then the folder flushed so that the rename itself survives a power cut. On failure the old
// file is untouched and no temporary file is left. Anything but a regular file (or, with
// ReplaceLinkedFile, a link to one) at `path` is refused. Temporary files that an earlier save of
// the same user left in that folder more than an hour ago are removed first.
FileResult WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                               LinkPolicy links = LinkPolicy::ReplaceLinkedFile);

// The name prefix of the temporary files a save makes.
inline constexpr const char* kSaveTempPrefix = ".orvanta-save-";

} // namespace orv
