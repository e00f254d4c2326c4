/*
 * Maps between graph pixels and a logarithmic frequency axis from 10 Hz to 22 kHz; Resize
 * recomputes the mapping whenever the size changes.
 */
#include "GraphGeometry.h"

#include "ValueScales.h"

#include <algorithm>
#include <cmath>

namespace orv {

bool GraphGeometry::Resize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    // A size of 0 by 0 is always recomputed and returns true.
    if (w == GraphWidth && h == GraphHeight && (w != 0 || h != 0)) return false;
    GraphWidth = w;
    GraphHeight = h;
    PlotRight = w - 5;
    PlotBottom = h - 8;
    GridCount = std::max(w - 45, 0);
    // Example: a height of 448 gives 430 · 16 / 43 + 10 = 170.
    ZeroDbY = RoundHalfEven(static_cast<float>((h - 18) * 16) / 43.0f + 10.0f);
    PixelsPerDecade = static_cast<float>(GridCount) / (std::log10(22000.0f) - 1.0f);
    return true;
}

float GraphGeometry::FreqToX(float hz) const {
    return (std::log10(hz) - 1.0f) * PixelsPerDecade + static_cast<float>(kPlotLeft);
}

float GraphGeometry::XToFreq(float x) const {
    if (PixelsPerDecade <= 0) return 10.0f;
    return std::pow(10.0f, 1.0f + (x - static_cast<float>(kPlotLeft)) / PixelsPerDecade);
}

} // namespace orv
