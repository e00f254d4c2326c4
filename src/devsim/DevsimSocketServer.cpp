#include "DevsimSocketServer.h"

#include "SimulatedDevice.h"

#include <algorithm>
#include <cerrno>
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

DevsimSocketServer::~DevsimSocketServer() {
    CloseClient();
    StopListening();
}

bool DevsimSocketServer::Listen(std::string& error) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path_.empty() || path_.size() >= sizeof(addr.sun_path)) {
        error = "socket path is empty or too long: " + path_;
        return false;
    }
    std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
    // Only a stale socket is replaced, never some other file.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = path_ + " exists and is not a socket";
            return false;
        }
        ::unlink(path_.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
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
    if (listenFd_ < 0) return;
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(path_.c_str());
}

void DevsimSocketServer::Run(const std::atomic<bool>& stop) {
    std::vector<std::uint8_t> buf(4096);
    while (!stop) {
        const std::int64_t now = clock_.NowUs();
        if (unplugAtUs >= 0 && now >= unplugAtUs) {
            unplugAtUs = -1;
            device_.Unplug();
            CloseClient();
            StopListening();
        }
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
        const std::int64_t wait = std::clamp<std::int64_t>(device_.NextInputDueUs() - now, 0, 20'000);
        timespec ts{0, static_cast<long>(wait * 1000)};
        if (::ppoll(fds, n, &ts, nullptr) < 0 && errno != EINTR) break;

        for (nfds_t i = 0; i < n; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (fds[i].fd == listenFd_) {
                const int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    CloseClient();
                    clientFd_ = c;
                }
            } else if (fds[i].fd == clientFd_) {
                for (;;) {
                    const ssize_t got = ::recv(clientFd_, buf.data(), buf.size(), MSG_DONTWAIT);
                    if (got > 0) {
                        device_.WriteOutputReport({buf.data(), static_cast<std::size_t>(got)});
                        continue;
                    }
                    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) CloseClient();
                    break;
                }
            }
        }

        std::vector<std::uint8_t> report;
        while (device_.ReadInputReport(report))
            if (clientFd_ >= 0 && ::send(clientFd_, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
                errno != EAGAIN)
                CloseClient();
    }
}

} // namespace orv
