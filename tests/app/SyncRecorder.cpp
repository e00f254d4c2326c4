// Preloaded into orvanta-cli by the tests: records the order of its fsync and rename calls, one
// line each, in the file that ORV_SYNC_LOG names ("fsync file", "fsync folder", "rename NAME").
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Log(const std::string& line) {
    const char* path = std::getenv("ORV_SYNC_LOG");
    if (!path) return;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) < 0) {
    }
    ::close(fd);
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    struct stat st {};
    ::fstat(fd, &st);
    Log(S_ISDIR(st.st_mode) ? "fsync folder" : "fsync file");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    const char* slash = std::strrchr(to, '/');
    Log(std::string("rename ") + (slash ? slash + 1 : to));
    return real(from, to);
}
