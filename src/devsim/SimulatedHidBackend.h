#pragma once

#include "HidBackend.h"
#include "SimulatedDevice.h"

namespace orv {

// The simulated device as seen through the transport: found only while plugged in and only
// under its own vendor and product id.
class SimulatedHidBackend final : public HidBackend {
public:
    explicit SimulatedHidBackend(SimulatedDevice& device) : device_(device) {}

    HidOpenResult Open(std::uint16_t vendorId, std::uint16_t productId) override {
        open_ = device_.Plugged() && vendorId == SimulatedDevice::kVendorId && productId == SimulatedDevice::kProductId;
        return open_ ? HidOpenResult::Opened : HidOpenResult::NotFound;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    int InputReportLength() const override { return device_.settings.inputReportLength; }
    int OutputReportLength() const override { return device_.settings.outputReportLength; }
    bool WriteReport(std::span<const std::uint8_t> report) override {
        return open_ && device_.WriteOutputReport(report);
    }
    bool ReadReport(std::vector<std::uint8_t>& report) override { return open_ && device_.ReadInputReport(report); }
    std::int64_t NextInputDueUs() const override { return open_ ? device_.NextInputDueUs() : -1; }

private:
    SimulatedDevice& device_;
    bool open_ = false;
};

} // namespace orv
