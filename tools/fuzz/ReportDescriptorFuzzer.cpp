// libFuzzer target: the HID report-descriptor parser. Every length it gives is 0 (no such report)
// or one a report buffer can be made for.
#include "FuzzSupport.h"
#include "ReportDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Input: the input report id, the output report id, then the descriptor.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    if (size < 2) return 0;
    const ReportLengths r = ParseReportLengths({data + 2, size - 2}, data[0], data[1]);
    for (int len : {r.input, r.output})
        if (len != 0 && (len < 2 || len > 4097)) fuzz::Broken("report length " + std::to_string(len));
    return 0;
}
