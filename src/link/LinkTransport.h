#pragma once

#include <cstdint>
#include <span>

namespace orv {

// Where the link's outgoing bytes go: the USB transport in the program, a recorder in tests.
class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    // True when every byte was handed to the device. The link ignores a false: an unsent
    // packet simply gets no reply.
    virtual bool SendData(std::span<const std::uint8_t> data) = 0;
};

} // namespace orv
