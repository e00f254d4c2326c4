// The response on the grid against the biquad's transfer function evaluated directly, in double.
#include "FilterCalc.h"
#include "ParamModel.h"
#include "ResponseModel.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>

namespace orv {
namespace {

// Sample rate handed to every coefficient design and matching the table constant used for the grid
// angle below.
constexpr double kFs = 48000.0;
// Points this far below 0 dB count as near one of the filter's zeros.
constexpr double kNearZeroDb = -80.0;
// A section fails if any grid point away from a zero differs from the direct evaluation by this
// many decibels or more.
constexpr double kToleranceDb = 0.01;

// Evaluates H at z^-1 = e^(-jw) as the ratio of the two quadratics and takes 20 log10 of its
// magnitude, entirely in double.
double DirectLevelDb(const BiquadCoefficients& c, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> h = (c.b0 + c.b1 * z1 + c.b2 * z2) / (c.a0 + c.a1 * z1 + c.a2 * z2);
    return 20 * std::log10(std::abs(h));
}

class ResponseAccuracy : public testing::Test {
protected:
    void SetUp() override {
        InitParamTable(model);
        // A 1920-pixel-wide graph gives a grid of 1920 - 45 = 1875 points for each comparison.
        response.PrepareGraph(1920, 600);
        response.RecomputeAllBands(true);
        band.Kind = 1;
        band.Number = 0;
    }

    // Worst difference over the grid between AddSectionResponse and the direct evaluation.
    double WorstError(const BiquadCoefficients& c) {
        response.ComputeBandCurve(EqBand{.FreqIndex = 0, .Kind = 2}); // clears band 0's curve
        response.CurrentCoefficients = c;
        // Needs the clearing call above: the curve read below must hold only this one section.
        response.AddSectionResponse(band);
        const GraphGeometry& g = response.Geometry();
        double worst = 0;
        for (int i = 0; i < g.GridCount; ++i) {
            // The grid's angle: 2 f times the table constant for pi / 48000.
            const double w = 2.0 * g.GridFrequency(i) * 6.54498e-5;
            const double expected = DirectLevelDb(c, w);
            // Near a zero the level falls steeply, so tiny float differences there become large dB
            // gaps that say nothing about accuracy.
            if (expected < kNearZeroDb) continue;
            worst = std::max(worst, std::fabs(response.BandCurveAt(i, 0) - expected));
        }
        // Counts comparisons so each test can check that its loops really ran.
        ++checked;
        return worst;
    }

    ParamModel model;
    NullBandListHost host;
    ResponseModel response{model, nullptr, host};
    EqBand band;
    int checked = 0;
};

TEST_F(ResponseAccuracy, PeakingAcrossFrequencyQAndGain) {
    for (int f = 1; f < kFrequencyCount; f += 6)
        for (int q : {0, 10, 16, 40, 70, 100})
            for (int gain : {10, 130, 245, 255, 370}) {
                // The gain step maps to dB as (gain - 250) / 10: 10 gives -24 dB, 245 gives -0.5
                // dB, 370 gives +12 dB.
                const auto c = DesignPeaking(FrequencyAt(f), kFs, 0, QAt(q), (gain - 250) / 10.0);
                ASSERT_LT(WorstError(c), kToleranceDb) << "f " << f << " q " << q << " gain " << gain;
            }
    // Guards against loop bounds that silently shrink to a handful of cases.
    EXPECT_GT(checked, 1000);
}

TEST_F(ResponseAccuracy, ShelvesAcrossFrequencySlopeAndGain) {
    for (int f = 1; f < kFrequencyCount; f += 6)
        for (int slope = 0; slope <= kAltQMax; slope += 4)
            for (int gain : {10, 100, 245, 300, 370})
                for (auto* design : {&DesignLowShelf, &DesignHighShelf}) {
                    const auto c = design(FrequencyAt(f), kFs, 0, QAt(slope), (gain - 250) / 10.0);
                    ASSERT_LT(WorstError(c), kToleranceDb) << "f " << f << " slope " << slope << " gain " << gain;
                }
}

TEST_F(ResponseAccuracy, PassSectionsAcrossFrequency) {
    for (int f = 1; f < kFrequencyCount; ++f)
        for (auto* design : {&DesignLowPassBessel, &DesignLowPassButterworth, &DesignHighPassBessel,
                             &DesignHighPassButterworth}) {
            // The pass designs take no Q or gain, so every frequency step is checked, not every
            // sixth.
            const auto c = design(FrequencyAt(f), kFs, 0);
            ASSERT_LT(WorstError(c), kToleranceDb) << "f " << f;
        }
}

} // namespace
} // namespace orv
