#include "AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

constexpr std::time_t kStaleTempSeconds = 3600;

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

FileResult Failed(int err) {
    return {false, "保存文件失败: " + std::string(std::strerror(err)), FileFault::Io};
}

// A save that was killed leaves its temporary file behind; the next save into the folder removes
// the ones this user left there long enough ago that no save can still be writing them.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int fd = ::dirfd(dir);
    const std::string_view prefix = kSaveTempPrefix;
    const std::time_t cutoff = std::time(nullptr) - kStaleTempSeconds;
    const uid_t me = ::geteuid();
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue; // mkstemp's six letters
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != me || st.st_mtime >= cutoff) continue;
        ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(dir);
}

// The rename is only durable once the folder that holds the name is on disk too.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno; // EINVAL: a file system without folder flushes
    ::close(fd);
    return err;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputTarget ResolveOutputTarget(const std::string& path, LinkPolicy links) {
    OutputTarget t;
    t.path = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // A missing folder is reported by the write itself, with its own cause.
        t.kind = errno == ENOENT ? OutputTarget::Kind::NewFile : OutputTarget::Kind::Unusable;
        t.err = errno;
        return t;
    }
    if (S_ISREG(st.st_mode)) {
        t.kind = OutputTarget::Kind::RegularFile;
        return t;
    }
    if (!S_ISLNK(st.st_mode) || links == LinkPolicy::RefuseLinks) {
        t.kind = OutputTarget::Kind::NotRegular;
        return t;
    }
    // A link is followed only when its chain ends at a regular file.
    if (::stat(path.c_str(), &st) != 0) {
        t.kind = errno == ENOENT ? OutputTarget::Kind::NotRegular : OutputTarget::Kind::Unusable;
        t.err = errno;
        return t;
    }
    if (!S_ISREG(st.st_mode)) {
        t.kind = OutputTarget::Kind::NotRegular;
        return t;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        // A link the system resolves by itself but that names no path, such as a deleted file's.
        t.kind = OutputTarget::Kind::NotRegular;
        return t;
    }
    t.path = real;
    std::free(real);
    t.kind = OutputTarget::Kind::RegularFile;
    return t;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

FileResult WriteFileAtomically(const std::string& path, const void* data, std::size_t size, LinkPolicy links) {
    const OutputTarget target = ResolveOutputTarget(path, links);
    if (target.kind == OutputTarget::Kind::NotRegular)
        return {false, "保存文件失败: 目标不是普通文件", FileFault::NotRegular};
    if (target.kind == OutputTarget::Kind::Unusable) return Failed(target.err);

    const std::string folder = FolderOf(target.path);
    RemoveStaleTemporaries(folder);
    std::string tmp = folder + "/" + kSaveTempPrefix + "XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return Failed(errno);
    int err = 0;
    if (!WriteAll(fd, static_cast<const std::uint8_t*>(data), size)) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (!err) {
        // Keep the permissions of the file being replaced; a new file gets the usual ones.
        struct stat st {};
        mode_t mode = NewFileMode();
        if (target.kind == OutputTarget::Kind::RegularFile && ::stat(target.path.c_str(), &st) == 0)
            mode = st.st_mode & 07777;
        ::fchmod(fd, mode);
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), target.path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return Failed(err);
    }
    if (int e = SyncFolder(folder)) return Failed(e);
    return {true, {}, FileFault::None};
}

} // namespace orv
