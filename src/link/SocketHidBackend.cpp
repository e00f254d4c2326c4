/*
 * Plays an HID device through a Unix SOCK_SEQPACKET connection to a path, one report per packet;
 * the vendor and product ids are ignored. Failures leave a line in lastError_ for LastError. A
 * failed send, or a receive that finds the peer gone or an error, marks the connection broken, and
 * Reopen then connects again while it keeps a healthy connection.
 */
#include "SocketHidBackend.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orv {

SocketHidBackend::SocketHidBackend(std::string path, int reportLength)
    : path_(std::move(path)), reportLength_(reportLength) {}

SocketHidBackend::~SocketHidBackend() { Close(); }

HidOpenResult SocketHidBackend::Open(std::uint16_t, std::uint16_t) {
    Close();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit sun_path together with its terminator; an empty path is refused as well.
    if (path_.empty() || path_.size() >= sizeof(addr.sun_path)) {
        lastError_ = "套接字路径无效: " + path_;
        return HidOpenResult::Failed;
    }
    std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastError_ = std::strerror(errno);
        return HidOpenResult::Failed;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
        const int err = errno;
        ::close(fd);
        lastError_ = path_ + ": " + std::strerror(err);
        // A refusal for permission reports NoPermission; every other connect error, such as a
        // missing socket, reports NotFound.
        return err == EACCES || err == EPERM ? HidOpenResult::NoPermission : HidOpenResult::NotFound;
    }
    fd_ = fd;
    // Only a successful connect clears the broken mark.
    broken_ = false;
    return HidOpenResult::Opened;
}

void SocketHidBackend::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool SocketHidBackend::WriteReport(std::span<const std::uint8_t> report) {
    if (fd_ < 0) return false;
    const ssize_t n = ::send(fd_, report.data(), report.size(), MSG_NOSIGNAL);
    if (n == static_cast<ssize_t>(report.size())) return true;
    // A short or failed send marks the connection broken without closing it; the next Reopen
    // reconnects.
    broken_ = true;
    return false;
}

bool SocketHidBackend::ReadReport(std::vector<std::uint8_t>& report) {
    if (fd_ < 0) return false;
    // The buffer is sized for packets up to 4096 bytes; after a failed read the report is left at
    // that size.
    report.resize(4096);
    const ssize_t n = ::recv(fd_, report.data(), report.size(), MSG_DONTWAIT);
    if (n > 0) {
        report.resize(static_cast<std::size_t>(n));
        return true;
    }
    // n == 0 means the peer closed the connection; EAGAIN, EWOULDBLOCK or EINTR mean only that
    // nothing is waiting, and the connection is kept.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        broken_ = true; // the other side went away: the next re-open reconnects
        Close();
    }
    return false;
}

HidOpenResult SocketHidBackend::Reopen(std::uint16_t vendorId, std::uint16_t productId) {
    if (fd_ >= 0 && !broken_) return HidOpenResult::Opened;
    return Open(vendorId, productId);
}

} // namespace orv
