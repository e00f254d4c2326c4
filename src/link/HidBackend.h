#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orv {

enum class HidOpenResult { Opened, NotFound, NoPermission, Failed };

// One way of reaching an HID device: hidraw, the simulated device, or a socket. Reports
// include their report-id byte.
class HidBackend {
public:
    virtual ~HidBackend() = default;

    virtual HidOpenResult Open(std::uint16_t vendorId, std::uint16_t productId) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Report lengths in bytes, report id included; valid while open.
    virtual int InputReportLength() const = 0;
    virtual int OutputReportLength() const = 0;
    virtual bool WriteReport(std::span<const std::uint8_t> report) = 0;
    // Takes one input report that has already arrived; never blocks.
    virtual bool ReadReport(std::vector<std::uint8_t>& report) = 0;
    // The periodic re-open that notices an unplugged and replugged device.
    virtual HidOpenResult Reopen(std::uint16_t vendorId, std::uint16_t productId) {
        Close();
        return Open(vendorId, productId);
    }
    // When the next input report is due (microseconds on the loop's clock), so that a loop can
    // sleep exactly until then; -1 when the backend cannot tell.
    virtual std::int64_t NextInputDueUs() const { return -1; }
    // A line for the user on the last failed open (which device, which permission).
    virtual std::string LastError() const { return {}; }
};

} // namespace orv
