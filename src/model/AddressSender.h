#pragma once

namespace orv {

// How the model sends one parameter to the device: the link implements it with
// a WriteParam packet built from the table at that address.
class AddressSender {
public:
    virtual ~AddressSender() = default;
    virtual bool IsOnline() const = 0;
    // True when the device confirmed the packet.
    virtual bool SendAddress(int addr) = 0;
};

// Used where no device can ever be reached.
class NoDeviceSender final : public AddressSender {
public:
    bool IsOnline() const override { return false; }
    bool SendAddress(int) override { return false; }
};

} // namespace orv
