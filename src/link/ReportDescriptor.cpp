#include "ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orv {
namespace {

struct Globals {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

constexpr std::uint64_t kMostBits = 8 * 4096;

int BytesOf(std::uint64_t bits) {
    if (bits == 0 || bits > kMostBits) return 0; // no report, or none a device could send
    return static_cast<int>((bits + 7) / 8) + 1; // one more for the report id
}

// Adds an item's size x count to a report's bits. Past kMostBits the sum stays just above it:
// items of 32-bit sizes and counts could otherwise wrap it round to a small length.
void AddBits(std::uint64_t& bits, const Globals& g) {
    bits = std::min(bits + std::min(std::uint64_t{g.reportSize} * g.reportCount, kMostBits + 1), kMostBits + 1);
}

} // namespace

ReportLengths ParseReportLengths(std::span<const std::uint8_t> d, std::uint8_t inputId, std::uint8_t outputId) {
    std::array<std::uint64_t, 256> inBits{};
    std::array<std::uint64_t, 256> outBits{};
    Globals g;
    std::vector<Globals> stack;
    std::size_t i = 0;
    while (i < d.size()) {
        const std::uint8_t prefix = d[i];
        if (prefix == 0xFE) { // long item: size byte, tag byte, data
            if (i + 1 >= d.size()) break;
            i += 3 + std::size_t{d[i + 1]};
            continue;
        }
        const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + size > d.size()) break;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < size; ++k) v |= std::uint32_t{d[i + 1 + k]} << (8 * k);
        switch (prefix & 0xFC) {
        case 0x74: g.reportSize = v; break;
        case 0x94: g.reportCount = v; break;
        case 0x84: g.reportId = static_cast<std::uint8_t>(v); break;
        case 0xA4:
            if (stack.size() < 64) stack.push_back(g);
            break;
        case 0xB4:
            if (!stack.empty()) {
                g = stack.back();
                stack.pop_back();
            }
            break;
        case 0x80: AddBits(inBits[g.reportId], g); break;
        case 0x90: AddBits(outBits[g.reportId], g); break;
        default: break;
        }
        i += 1 + size;
    }
    ReportLengths r;
    r.input = BytesOf(inBits[inputId] ? inBits[inputId] : inBits[0]);
    r.output = BytesOf(outBits[outputId] ? outBits[outputId] : outBits[0]);
    return r;
}

} // namespace orv
