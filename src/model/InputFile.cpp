#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

InputRead Fault(FileFault f, int err = 0) {
    InputRead r;
    r.fault = f;
    r.err = err;
    return r;
}

// Reads up to `cap` bytes; false with errno kept on a read error.
bool ReadUpTo(int fd, std::size_t cap, std::string& out) {
    std::size_t got = 0;
    while (got < cap) {
        if (got == out.size()) out.resize(std::min(cap, got + kChunk));
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) { // standard input may have been left non-blocking
                pollfd p{fd, POLLIN, 0};
                ::poll(&p, 1, -1);
                continue;
            }
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

} // namespace

InputRead ReadInputFile(const std::string& path, std::size_t limit, OverLimit over, DashPath dash) {
    const bool standardInput = dash == DashPath::StandardInput && path == "-";
    int fd = STDIN_FILENO;
    if (!standardInput) {
        struct stat st {};
        // Looked at before opening: opening a device node may do something by itself.
        if (::stat(path.c_str(), &st) != 0) return Fault(FileFault::Io, errno);
        if (!S_ISREG(st.st_mode)) return Fault(FileFault::NotRegular);
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return Fault(FileFault::Io, errno);
        // And checked again on what was opened: the name may have been given to something else meanwhile.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Fault(FileFault::NotRegular);
        }
        if (over == OverLimit::Refuse && static_cast<std::uint64_t>(st.st_size) > limit) {
            ::close(fd);
            InputRead r = Fault(FileFault::TooLarge);
            r.size = static_cast<std::uint64_t>(st.st_size);
            return r;
        }
    }
    InputRead r;
    // One byte beyond the limit tells a file that grew (or a pipe) past it.
    const std::size_t cap = over == OverLimit::Refuse ? limit + 1 : limit;
    const bool ok = ReadUpTo(fd, cap, r.bytes);
    const int err = errno;
    if (!standardInput) ::close(fd);
    if (!ok) return Fault(FileFault::Io, err);
    if (r.bytes.size() > limit) {
        InputRead big = Fault(FileFault::TooLarge);
        big.size = r.bytes.size();
        return big;
    }
    return r;
}

} // namespace orv
