/*
 * Serves a SimulatedDevice over a Unix seqpacket socket from the single thread that calls Run.
 * Listen first claims the path with a per-path lock, then replaces a socket file only if nothing
 * answers on it, and binds and listens. Run applies the scheduled unplug, replug and silence
 * faults at the top of each loop. It then polls the listening and client sockets, passes each
 * received packet to the device as an output report, and sends back every input report that has
 * fallen due. A client that is accepted or adopted closes the previous one.
 */
#include "DevsimSocketServer.h"

#include "SimulatedDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace orv {

DevsimSocketServer::DevsimSocketServer(std::string path, SimulatedDevice& device, const Clock& clock)
    : path_(std::move(path)), device_(device), clock_(clock) {}

// The client and listener are closed before the lock, so the path stays claimed until
// StopListening has unlinked the socket file.
DevsimSocketServer::~DevsimSocketServer() {
    CloseClient();
    StopListening();
    if (lockFd_ >= 0) ::close(lockFd_);
}

namespace {

// The path as every server names it, whatever the folder it was started in.
std::string CanonicalSocketPath(const std::string& path) {
    // Only the folder is resolved, because the socket file need not exist yet. A bare name
    // resolves against "." and "/x" resolves against "/". If realpath fails, for example because
    // the folder is missing, the path is returned as given, so two spellings of that path no
    // longer share a lock.
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) return path;
    std::string canonical = std::string(real) + "/" + name;
    std::free(real);
    return canonical;
}

} // namespace

// A lock per socket path that the system drops with the process: an abstract socket named after the
// path. Unlike a probe connection, taking it never disturbs the client of the server holding it.
bool DevsimSocketServer::LockPath(std::string& error) {
    if (lockFd_ >= 0) return true;
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    // The hash is taken over the canonical path, so "dev.sock" and "./dev.sock" started in the
    // same folder produce the same lock name.
    for (unsigned char c : CanonicalSocketPath(path_)) hash = (hash ^ c) * 1099511628211ull;
    char name[48];
    const int n = std::snprintf(name, sizeof name, "orvanta-devsim-%016llx", static_cast<unsigned long long>(hash));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The name carries no terminating zero. The length given to bind counts the leading zero byte
    // plus the n characters, and abstract names match by exactly that length.
    std::memcpy(addr.sun_path + 1, name, static_cast<std::size_t>(n)); // sun_path[0] = 0: abstract
    const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(n));
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = path_ + ": " + std::strerror(errno);
        return false;
    }
    // EADDRINUSE means a live process holds the same canonical path. The name disappears when that
    // process exits, so a crashed server leaves no lock behind.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        error = errno == EADDRINUSE ? path_ + ": a simulated device is already serving on this socket"
                                    : path_ + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // The lock is kept until destruction, so a Listen after a replug returns at the first check
    // without binding again.
    lockFd_ = fd;
    return true;
}

bool DevsimSocketServer::Listen(std::string& error) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit in sun_path together with the terminating zero that the memcpy below
    // copies.
    if (path_.empty() || path_.size() >= sizeof(addr.sun_path)) {
        error = "socket path is empty or too long: " + path_;
        return false;
    }
    std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
    // Taking the lock before touching the file keeps two servers starting on one path from both
    // judging the socket stale and unlinking each other's socket.
    if (!LockPath(error)) return false;
    // Only a stale socket is replaced, never some other file, nor a socket that some program answers on.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = path_ + " exists and is not a socket";
            return false;
        }
        const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        // A failed connect, or a failed socket call, counts as stale. Because the lock is held, a
        // successful connect can only come from a program that is not one of these servers.
        const bool live = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
        if (probe >= 0) ::close(probe);
        if (live) {
            error = path_ + ": another program is already serving on this socket";
            return false;
        }
        ::unlink(path_.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    // A backlog of 4. Whichever of the three calls fails, its errno is reported and the descriptor
    // is not leaked.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 4) != 0) {
        error = path_ + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    listenFd_ = fd;
    return true;
}

void DevsimSocketServer::Adopt(int fd) {
    CloseClient();
    clientFd_ = fd;
}

void DevsimSocketServer::CloseClient() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
}

void DevsimSocketServer::StopListening() {
    // The early return leaves the path alone when nothing was bound, for example after a failed
    // Listen.
    if (listenFd_ < 0) return;
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(path_.c_str());
}

void DevsimSocketServer::Run(const std::atomic<bool>& stop) {
    std::vector<std::uint8_t> buf(4096);
    while (!stop) {
        const std::int64_t now = clock_.NowUs();
        // Unplugging closes the client and removes the socket file, and the device drops its
        // queued reports.
        if (unplugAtUs >= 0 && now >= unplugAtUs) {
            unplugAtUs = -1;
            device_.Unplug();
            CloseClient();
            StopListening();
        }
        // A replug only fires while the device is unplugged, so one scheduled earlier waits for a
        // later unplug. If Listen fails here, Run continues with no listening socket.
        if (replugAtUs >= 0 && now >= replugAtUs && !device_.Plugged()) {
            replugAtUs = -1;
            device_.Replug();
            std::string ignored;
            Listen(ignored);
        }
        if (silentAtUs >= 0 && now >= silentAtUs) {
            silentAtUs = -1;
            device_.settings.faults.silent = true;
        }

        pollfd fds[2];
        nfds_t n = 0;
        if (listenFd_ >= 0) fds[n++] = {listenFd_, POLLIN, 0};
        if (clientFd_ >= 0) fds[n++] = {clientFd_, POLLIN, 0};
        // The wait in µs runs up to the device's next due report, clamped to 0..20,000. A report
        // due 5,000 µs from now gives a 5 ms wait, and an overdue report gives 0. The 20 ms cap
        // means stop and the scheduled faults are checked at least that often.
        const std::int64_t wait = std::clamp<std::int64_t>(device_.NextInputDueUs() - now, 0, 20'000);
        timespec ts{0, static_cast<long>(wait * 1000)};
        // EINTR just starts another pass of the loop. Any other ppoll error ends Run.
        if (::ppoll(fds, n, &ts, nullptr) < 0 && errno != EINTR) break;

        for (nfds_t i = 0; i < n; ++i) {
            // POLLHUP and POLLERR are handled as well, so the recv below sees 0 or an error and
            // closes the client.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // A client that the accept just replaced no longer matches clientFd_, so its entry is
            // skipped. The new descriptor was made while the old one was still open, so their
            // numbers differ.
            if (fds[i].fd == listenFd_) {
                const int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    CloseClient();
                    clientFd_ = c;
                }
            } else if (fds[i].fd == clientFd_) {
                for (;;) {
                    // The loop drains every queued packet without blocking. Each packet is one
                    // report. On a seqpacket socket, whatever lies beyond the 4,096-byte buffer is
                    // discarded.
                    const ssize_t got = ::recv(clientFd_, buf.data(), buf.size(), MSG_DONTWAIT);
                    if (got > 0) {
                        device_.WriteOutputReport({buf.data(), static_cast<std::size_t>(got)});
                        continue;
                    }
                    // A return of 0 means the peer has closed.
                    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) CloseClient();
                    break;
                }
            }
        }

        std::vector<std::uint8_t> report;
        // Due reports are taken from the device even when there is no client, so they are
        // discarded rather than piling up. A full socket (EAGAIN) loses just that report. Any
        // other send error closes the client.
        while (device_.ReadInputReport(report))
            if (clientFd_ >= 0 && ::send(clientFd_, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
                errno != EAGAIN)
                CloseClient();
    }
}

} // namespace orv
