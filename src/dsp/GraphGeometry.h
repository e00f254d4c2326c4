#pragma once

namespace orv {

// The pixel geometry of the response graph and its logarithmic frequency axis
// (10 Hz at x = 40, 22000 Hz at PlotRight). Single precision, as the drawing uses it.
struct GraphGeometry {
    static constexpr int kPlotLeft = 40;
    static constexpr int kPlotTop = 10;
    // The narrowest graph that still has a grid point.
    static constexpr int kMinWidth = 46;

    int GraphWidth = 0;
    int GraphHeight = 0;
    int PlotRight = 0;
    int PlotBottom = 0;
    int ZeroDbY = 0;
    int GridCount = 0; // 0 for a graph narrower than kMinWidth
    float PixelsPerDecade = 0;

    // Recomputes every value for a drawing area of w x h pixels. False when the size is unchanged.
    bool Resize(int w, int h);

    float FreqToX(float hz) const;
    // A graph without a grid maps every column to 10 Hz.
    float XToFreq(float x) const;
    // The frequency of grid point i: column i + 40.
    float GridFrequency(int i) const { return XToFreq(static_cast<float>(i + kPlotLeft)); }
};

} // namespace orv
