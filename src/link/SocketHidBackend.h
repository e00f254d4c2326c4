#pragma once

#include "HidBackend.h"

#include <string>

namespace orv {

// A device played by another program over a Unix SOCK_SEQPACKET socket: each packet is one HID
// report with its report-id byte, output reports towards the device, input reports back.
class SocketHidBackend final : public HidBackend {
public:
    explicit SocketHidBackend(std::string path, int reportLength = 65);
    ~SocketHidBackend() override;

    HidOpenResult Open(std::uint16_t vendorId, std::uint16_t productId) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }
    int InputReportLength() const override { return reportLength_; }
    int OutputReportLength() const override { return reportLength_; }
    bool WriteReport(std::span<const std::uint8_t> report) override;
    bool ReadReport(std::vector<std::uint8_t>& report) override;
    // A healthy connection is kept; a broken one is made again.
    HidOpenResult Reopen(std::uint16_t vendorId, std::uint16_t productId) override;
    std::string LastError() const override { return lastError_; }

private:
    std::string path_;
    int reportLength_;
    int fd_ = -1;
    bool broken_ = false;
    std::string lastError_;
};

} // namespace orv
