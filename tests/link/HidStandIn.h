#pragma once

#include <cstdint>
#include <string>

// A stand-in for the eight hidapi functions the hidapi backend calls (hid_init, hid_exit,
// hid_enumerate, hid_free_enumeration, hid_open_path, hid_close, hid_read_timeout, hid_write),
// linked into a test in place of hidapi-hidraw. Each device node is a Unix SOCK_SEQPACKET socket
// pair, one HID report per packet: the backend's handles use one end, the test (or the simulated
// device served on it) the other.
namespace orv::test::hidstandin {

// Makes a device node appear under `path` and returns the device's end of its socket pair,
// which the caller owns.
int Plug(const std::string& path, std::uint16_t vendorId, std::uint16_t productId);
// The device goes away: enumeration no longer lists it, reads on its open handles return -1 and
// writes fail.
void Unplug(const std::string& path);
// While set, opening the node fails (as it does for a node the user may not open).
void RefuseOpen(const std::string& path, bool refuse);
// Every node gone and the counters at zero.
void Reset();

int OpenHandles();
// Handles opened since the last Reset.
int Opens();
// Input reports that hid_read_timeout has handed out so far.
long ReportsRead();

} // namespace orv::test::hidstandin
