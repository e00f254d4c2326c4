#include "AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

FileResult WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
    std::string tmp = FolderOf(path) + "/.orvanta-save-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return {false, "保存文件失败: " + std::string(std::strerror(errno))};
    int err = 0;
    if (!WriteAll(fd, static_cast<const std::uint8_t*>(data), size)) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (!err) {
        // Keep the permissions of the file being replaced; a new file gets the usual ones.
        struct stat st {};
        mode_t mode = 0666 & ~[] {
            mode_t u = ::umask(0);
            ::umask(u);
            return u;
        }();
        if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
        ::fchmod(fd, mode);
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return {false, "保存文件失败: " + std::string(std::strerror(err))};
    }
    return {true, {}};
}

} // namespace orv
