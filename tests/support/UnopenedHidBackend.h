#pragma once

#include "HidBackend.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orv::test {

// A device that is never opened: each open gives `result` (not found, unless a test says otherwise)
// and leaves `error` as the line for the user; the ids asked for are recorded.
class UnopenedHidBackend final : public HidBackend {
public:
    HidOpenResult result = HidOpenResult::NotFound;
    std::string error;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;

    HidOpenResult Open(std::uint16_t v, std::uint16_t p) override {
        vendor = v;
        product = p;
        return result;
    }
    void Close() override {}
    bool IsOpen() const override { return false; }
    int InputReportLength() const override { return 0; }
    int OutputReportLength() const override { return 0; }
    bool WriteReport(std::span<const std::uint8_t>) override { return false; }
    bool ReadReport(std::vector<std::uint8_t>&) override { return false; }
    std::string LastError() const override { return error; }
};

} // namespace orv::test
