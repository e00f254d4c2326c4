#pragma once

#include "Clock.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace orv {

class SimulatedDevice;

// Serves the simulated device on a Unix SOCK_SEQPACKET socket, one HID report per packet, to one
// client at a time; a new client replaces the old one. While the device is unplugged the socket
// is gone, as a device node would be. A socket path that a live server answers on is never taken over.
class DevsimSocketServer {
public:
    DevsimSocketServer(std::string path, SimulatedDevice& device, const Clock& clock);
    ~DevsimSocketServer();

    // False with `error` set when the socket cannot be made, or another server answers on the path.
    bool Listen(std::string& error);
    // Serves an already connected socket (one end of a socket pair) as the client, with or
    // without a listening socket. The server closes it. Call before Run.
    void Adopt(int fd);
    // Serves until `stop` is set.
    void Run(const std::atomic<bool>& stop);

    // Scheduled faults, in microseconds on the clock; -1 for none.
    std::int64_t unplugAtUs = -1;
    std::int64_t replugAtUs = -1;
    std::int64_t silentAtUs = -1;

private:
    void CloseClient();
    void StopListening();
    bool LockPath(std::string& error);

    std::string path_;
    SimulatedDevice& device_;
    const Clock& clock_;
    int listenFd_ = -1;
    int clientFd_ = -1;
    int lockFd_ = -1; // held from the first Listen to the end, across unplugging
};

} // namespace orv
