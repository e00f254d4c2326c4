#pragma once

#include "HidBackend.h"

#include <memory>

namespace orv {

// The real device through hidapi (hidraw). A reader thread collects input reports into a
// queue that the owning thread drains in arrival order.
class HidapiBackend final : public HidBackend {
public:
    HidapiBackend();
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
