#pragma once

#include "HidBackend.h"
#include "LinkTransport.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orv {

// The USB transport: finds the device by vendor and product id, cuts outgoing bytes into
// output reports, polls input reports and hands their payload to the link in arrival order.
class USB_Comm final : public LinkTransport {
public:
    static constexpr int kReopenTicks = 100; // re-open on the 101st polling tick
    // While closed, a connect is tried on every 20th tick (100 ms) rather than on every tick:
    // enumerating HID devices every 5 ms costs a good part of a core.
    static constexpr int kClosedRetryTicks = 20;
    static constexpr std::uint8_t kOutputReportId = 0x01;
    static constexpr std::uint8_t kInputReportId = 0x02;

    explicit USB_Comm(HidBackend& backend) : backend_(backend) {}

    std::string VendorID = "&H1210";
    std::string ProductID = "&H0042";
    bool AutoReadData = true;

    int InputReportLength = 0;
    int OutputReportLength = 0;
    int usbplugticks = 0;
    int closedTicks = 0;

    // Called with the payload of every input report that carries data.
    std::function<void(std::span<const std::uint8_t>)> DataArrival;

    bool Connect();
    bool SendData(std::span<const std::uint8_t> data) override;
    // One run of the 5 ms polling timer: the re-open cycle, draining input, connecting.
    void PollTick();
    // Hands over every input report that has already arrived.
    void DrainInput();
    void Close();

    HidOpenResult LastOpenResult() const { return lastOpen_; }
    HidBackend& Backend() { return backend_; }

    // "&H" followed by hexadecimal digits, or decimal digits; 0 for anything else.
    static std::uint16_t ParseId(const std::string& text);
    // Builds the output reports for `data` (exposed for tests).
    std::vector<std::vector<std::uint8_t>> BuildReports(std::span<const std::uint8_t> data) const;

private:
    bool UsableLengths() const { return OutputReportLength >= 3 && InputReportLength >= 2; }
    bool WriteOne(const std::vector<std::uint8_t>& report);
    HidOpenResult OpenBackend(bool reopen);

    HidBackend& backend_;
    HidOpenResult lastOpen_ = HidOpenResult::NotFound;
    std::vector<std::uint8_t> readBuffer_;
};

} // namespace orv
