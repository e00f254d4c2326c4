/*
 * Maps levels to y on the response graph, with ZeroDbY as 0 dB and the 43 dB span laid over the
 * distance between PlotTop and PlotBottom.
 */
#include "GraphLevels.h"

#include "ValueScales.h"

namespace orv {

namespace {
constexpr float kTopDb = 16.0f;
constexpr float kBottomDb = -27.0f;
constexpr float kSpanDb = 43.0f;
} // namespace

float DbToY(const GraphGeometry& g, float dB) {
    return dB * static_cast<float>(GraphGeometry::kPlotTop - g.PlotBottom) / kSpanDb +
           static_cast<float>(g.ZeroDbY);
}

float GainToY(const GraphGeometry& g, int gainCode) {
    // A gain code counts tenths of a dB above kGainZero.
    const float dB = static_cast<float>(gainCode - kGainZero) / 10.0f;
    if (dB > kTopDb) return static_cast<float>(GraphGeometry::kPlotTop);
    if (dB < kBottomDb) return static_cast<float>(g.PlotBottom);
    return DbToY(g, dB);
}

int YToGain(const GraphGeometry& g, float y) {
    float dB = 0;
    if (y < static_cast<float>(GraphGeometry::kPlotTop)) {
        dB = kTopDb;
    } else if (y > static_cast<float>(g.PlotBottom)) {
        dB = kBottomDb;
    } else {
        const float span = static_cast<float>(g.PlotBottom - GraphGeometry::kPlotTop);
        // A plot without height maps every y to 0 dB.
        dB = span > 0 ? kSpanDb * (static_cast<float>(g.ZeroDbY) - y) / span : 0.0f;
    }
    // Rounds half to even, the same rounding the renderer uses for y.
    return RoundHalfEven(dB * 10.0f + static_cast<float>(kGainZero));
}

} // namespace orv
