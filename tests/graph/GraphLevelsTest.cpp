/*
 * Tests the conversion of gain codes to y positions and back. Codes beyond the plotted range are
 * pinned to the plot's edges, the inverse recovers every code from kGainMin to kGainMax, and
 * clamping the result to the settable range is left to the caller.
 */
#include "GraphLevels.h"

#include "ValueScales.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

GraphGeometry Sized(int w, int h) {
    GraphGeometry g;
    g.Resize(w, h);
    return g;
}

TEST(GraphLevels, LevelsBeyondThePlotArePinnedToItsEdges) {
    // Three sizes, including a short 60-pixel graph, show that the pinning holds for any plot
    // height.
    for (const GraphGeometry& g : {Sized(965, 300), Sized(1920, 800), Sized(300, 60)}) {
        SCOPED_TRACE(g.GraphHeight);
        EXPECT_EQ(RoundHalfEven(GainToY(g, 410)), 10);   // +16 dB
        EXPECT_EQ(GainToY(g, 411), 10.0f);               // above +16 dB
        EXPECT_EQ(GainToY(g, -21), float(g.PlotBottom)); // below -27 dB
        EXPECT_EQ(RoundHalfEven(GainToY(g, -20)), g.PlotBottom);
        EXPECT_EQ(GainToY(g, 250), float(g.ZeroDbY));
        // -25 dB lies inside the plot, two dB above its bottom.
        EXPECT_FLOAT_EQ(GainToY(g, 0), DbToY(g, -25.0f));
    }
}

TEST(GraphLevels, YToGainInvertsGainToYAndLeavesClampingToTheCaller) {
    const GraphGeometry g = Sized(965, 300);
    EXPECT_EQ(YToGain(g, float(g.ZeroDbY)), 250);
    // A y above the plot reads back as the top-edge code 410, which ClampGain cuts to 370; below
    // the plot it reads -20, which is cut to 10.
    EXPECT_EQ(YToGain(g, 5), 410);
    EXPECT_EQ(ClampGain(YToGain(g, 5)), 370);
    EXPECT_EQ(YToGain(g, float(g.PlotBottom + 3)), -20);
    EXPECT_EQ(ClampGain(YToGain(g, float(g.PlotBottom + 3))), 10);
    for (int code = kGainMin; code <= kGainMax; ++code)
        ASSERT_EQ(YToGain(g, GainToY(g, code)), code) << code;
}

TEST(GraphLevels, FlatPlotMapsEveryYToZeroDb) {
    const GraphGeometry g = Sized(100, 18); // PlotBottom == top of the plot
    EXPECT_EQ(YToGain(g, 10.0f), 250);
}

} // namespace
} // namespace orv
