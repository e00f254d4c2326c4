/*
 * Replaces hidapi's entry points for tests with fake devices, one per plugged path, each backed by
 * a Unix sequenced-packet socket pair. The host's end of each pair is kept here, and the other end
 * is returned to the test, which plays the device through it. hid_enumerate lists the plugged
 * nodes, and hid_open_path hands out a duplicate of the host's end. Reads and writes go straight
 * through that descriptor, so one recv or send is one report. Unplugging shuts the host's end
 * down, which makes reads fail on every open handle; the counters let tests see opens, open
 * handles and reports read.
 */
#include "HidStandIn.h"

#include <hidapi.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// hidapi's opaque device handle; one heap object is made per successful open and freed by
// hid_close.
struct hid_device_ {
    int fd; // a duplicate of the node's end: each handle has its own descriptor of the socket
};

namespace orv::test::hidstandin {
namespace {

// One plugged device, stored in nodes under its path.
struct Node {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    int fd = -1; // the host's end of the socket pair
    bool refuse = false;
};

// Guards nodes. The counters are atomics, so the getters and hid_read_timeout need no lock.
std::mutex mutex;
std::map<std::string, Node> nodes;
std::atomic<int> openHandles{0};
std::atomic<int> opens{0};
std::atomic<long> reportsRead{0};

// The caller must hold the mutex.
void Remove(std::map<std::string, Node>::iterator it) {
    ::shutdown(it->second.fd, SHUT_RDWR); // every handle's duplicate sees the device gone
    ::close(it->second.fd);
    nodes.erase(it);
}

} // namespace

int Plug(const std::string& path, std::uint16_t vendorId, std::uint16_t productId) {
    int pair[2];
    // SEQPACKET keeps each write as one packet, so report boundaries survive; CLOEXEC keeps the
    // descriptors out of child processes.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return -1;
    std::lock_guard lock(mutex);
    // Plugging a path again first removes the old node, so handles opened on it see the device
    // gone.
    if (auto it = nodes.find(path); it != nodes.end()) Remove(it);
    nodes[path] = Node{vendorId, productId, pair[0], false};
    // The device end goes to the test, which owns it and must close it; -1 is returned if the pair
    // could not be made.
    return pair[1];
}

void Unplug(const std::string& path) {
    std::lock_guard lock(mutex);
    if (auto it = nodes.find(path); it != nodes.end()) Remove(it);
}

// Affects only a path that is plugged now; a later Plug on that path resets the flag to false.
void RefuseOpen(const std::string& path, bool refuse) {
    std::lock_guard lock(mutex);
    if (auto it = nodes.find(path); it != nodes.end()) it->second.refuse = refuse;
}

// openHandles is not reset: handles that are still open keep counting until hid_close.
void Reset() {
    std::lock_guard lock(mutex);
    while (!nodes.empty()) Remove(nodes.begin());
    reportsRead = 0;
    opens = 0;
}

int OpenHandles() { return openHandles; }
int Opens() { return opens; }
long ReportsRead() { return reportsRead; }

} // namespace orv::test::hidstandin

using namespace orv::test::hidstandin;

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) { return 0; }

int HID_API_EXPORT HID_API_CALL hid_exit(void) { return 0; }

// A zero vendor or product id matches any device. Entries are allocated with calloc, so unset
// fields are zero, and they are appended through the tail pointer in the map's path order; the
// caller frees them with hid_free_enumeration.
struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id, unsigned short product_id) {
    std::lock_guard lock(mutex);
    hid_device_info* first = nullptr;
    hid_device_info** tail = &first;
    for (const auto& [path, node] : nodes) {
        if ((vendor_id && vendor_id != node.vendorId) || (product_id && product_id != node.productId)) continue;
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = ::strdup(path.c_str());
        info->vendor_id = node.vendorId;
        info->product_id = node.productId;
        *tail = info;
        tail = &info->next;
    }
    return first;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs);
        devs = next;
    }
}

// Returns nullptr for an unknown or refused path, or when dup fails.
HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    std::lock_guard lock(mutex);
    const auto it = nodes.find(path);
    if (it == nodes.end() || it->second.refuse) return nullptr;
    const int fd = ::dup(it->second.fd);
    if (fd < 0) return nullptr;
    ++openHandles;
    ++opens;
    return new hid_device{fd};
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
    if (!dev) return;
    ::close(dev->fd);
    --openHandles;
    delete dev;
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds) {
    // Waits up to the timeout for a report; with a negative timeout poll waits without limit.
    pollfd p{dev->fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds);
    if (ready < 0) return -1;
    if (ready == 0) return 0;
    // MSG_DONTWAIT because poll has already reported data; a report longer than length is cut to
    // fit.
    const ssize_t n = ::recv(dev->fd, data, length, MSG_DONTWAIT);
    if (n > 0) {
        ++reportsRead;
        return static_cast<int>(n);
    }
    // An interrupted or spurious wakeup counts as no data, the same as a timeout.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
    return -1; // the device is gone
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length) {
    // MSG_NOSIGNAL makes a write to an unplugged device return -1 instead of raising SIGPIPE.
    const ssize_t n = ::send(dev->fd, data, length, MSG_NOSIGNAL);
    return n < 0 ? -1 : static_cast<int>(n);
}

} // extern "C"
