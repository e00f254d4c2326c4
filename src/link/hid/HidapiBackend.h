#pragma once

#include "HidBackend.h"

#include <cstddef>
#include <memory>
#include <string>

namespace orv {

// What the hidapi backend consults besides hidapi: the sysfs folder of the hidraw nodes (their
// report descriptors) and access(2), which tells a device the user may not open from a broken one.
struct HidPlatform {
    std::string sysfsHidraw = "/sys/class/hidraw";
    int (*access)(const char* path, int mode) = nullptr; // nullptr: the system's access(2)
};

// The real device through hidapi (hidraw). A reader thread collects input reports into a
// queue that the owning thread drains in arrival order.
class HidapiBackend final : public HidBackend {
public:
    // Input reports that arrive while this many wait are dropped, as a full hidraw queue does.
    static constexpr std::size_t kQueueLimit = 1024;
    static constexpr int kDefaultReportLength = 65; // when the descriptor cannot be read

    explicit HidapiBackend(HidPlatform platform = {});
    ~HidapiBackend() override;

    HidOpenResult Open(std::uint16_t vendorId, std::uint16_t productId) override;
    void Close() override;
    bool IsOpen() const override;
    int InputReportLength() const override;
    int OutputReportLength() const override;
    bool WriteReport(std::span<const std::uint8_t> report) override;
    bool ReadReport(std::vector<std::uint8_t>& report) override;
    // A device that still answers is kept open: closing it would lose reports in flight and stall
    // the caller while the reader thread stops. A failed one is closed and looked for again.
    HidOpenResult Reopen(std::uint16_t vendorId, std::uint16_t productId) override;
    std::string LastError() const override;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

inline constexpr const char* kUdevRuleName = "60-orvanta.rules";

} // namespace orv
