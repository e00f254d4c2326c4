#pragma once

#include <cstdint>
#include <span>

namespace orv {

// Report lengths in bytes, the report-id byte included; 0 when the descriptor has no such report.
struct ReportLengths {
    int input = 0;
    int output = 0;
};

// Reads the lengths of input report `inputId` and output report `outputId` from an HID report
// descriptor: Report Size x Report Count summed over the Input and Output items of each report
// id, with Push and Pop honoured. A descriptor without report ids counts as report id 0.
ReportLengths ParseReportLengths(std::span<const std::uint8_t> descriptor, std::uint8_t inputId,
                                 std::uint8_t outputId);

} // namespace orv
