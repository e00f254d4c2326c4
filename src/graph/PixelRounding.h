#pragma once

namespace orv {

// floor and ceiling of a coordinate a drawing layer can have (the curves' are bounded to a few
// heights of the graph, far inside +-2^24), without the library's rounding-mode care; exact in
// double, and several times cheaper where the processor has no rounding instruction.
inline int FloorToInt(float v) {
    constexpr double kBias = 1 << 24;
    return static_cast<int>(static_cast<double>(v) + kBias) - static_cast<int>(kBias);
}
inline int CeilToInt(float v) {
    return -FloorToInt(-v);
}

} // namespace orv
