/*
 * Checks the biquad design routines against properties that can be read off their coefficients.
 * These are flatness at zero gain, unity passband and zeros of pass sections, the fixed Q each
 * pass section uses, output gain applied to the numerator alone, and a0 normalised to 1. It also
 * covers the shelf alpha when its radicand turns negative, the slope-to-Q relation of shelves, how
 * DesignEqBand picks a routine and scale from a band's codes, and which section kind and count
 * each crossover type gets on each page. All designs here use a 48 kHz sample rate.
 */
#include "FilterCalc.h"

#include "ParamAddr.h"
#include "ValueScales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orv {
namespace {

constexpr double kFs = 48000.0;

// With 2π taken as 6.2831852, 24000 Hz at 48000 Hz gives 6.2831852 × 0.5 = 3.1415926 exactly,
// which falls short of π by more than 5e-8.
TEST(FilterCalc, AngularFrequencyUsesTheShortenedTwoPi) {
    EXPECT_DOUBLE_EQ(AngularFrequency(24000, kFs), 3.1415926);
    EXPECT_GT(std::numbers::pi - AngularFrequency(24000, kFs), 5e-8);
}

// Matching numerator and denominator coefficients give a response of 1 at every frequency. The
// loops cover the extreme Q values and frequencies at both ends of the range.
TEST(FilterCalc, ZeroGainBandsAreFlatForAnyQOrSlope) {
    for (double q : {0.4, 0.71, 1.0, 2.0, 128.0}) {
        for (double hz : {17.0, 1000.0, 20200.0}) {
            SCOPED_TRACE(testing::Message() << "q " << q << " hz " << hz);
            for (const BiquadCoefficients& c :
                 {DesignPeaking(hz, kFs, 0, q, 0), DesignLowShelf(hz, kFs, 0, q, 0), DesignHighShelf(hz, kFs, 0, q, 0)}) {
                EXPECT_NEAR(c.b0, c.a0, 1e-12);
                EXPECT_NEAR(c.b1, c.a1, 1e-12);
                EXPECT_NEAR(c.b2, c.a2, 1e-12);
            }
        }
    }
}

TEST(FilterCalc, PassSectionsHaveUnityPassbandAndTheirZeros) {
    for (auto* design : {&DesignLowPassBessel, &DesignLowPassButterworth}) {
        const BiquadCoefficients c = design(1000, kFs, 0);
        // Since a0 is 1, the coefficient sums give the response at z = 1 (0 Hz), and the
        // alternating sums give it at z = −1 (half the sample rate). For the low-pass, b0 = b2
        // with b1 = 2·b0 puts a double zero at half the sample rate.
        EXPECT_DOUBLE_EQ(c.b0, c.b2);
        EXPECT_DOUBLE_EQ(c.b1, 2 * c.b0);
        EXPECT_NEAR(c.b0 + c.b1 + c.b2, 1 + c.a1 + c.a2, 1e-15); // unity at 0 Hz
    }
    for (auto* design : {&DesignHighPassBessel, &DesignHighPassButterworth}) {
        const BiquadCoefficients c = design(1000, kFs, 0);
        EXPECT_NEAR(c.b0 - c.b1 + c.b2, 1 - c.a1 + c.a2, 1e-15); // unity at half the sample rate
        EXPECT_NEAR(c.b0 + c.b1 + c.b2, 0, 1e-15);              // zero at 0 Hz
    }
}

TEST(FilterCalc, PassSectionsUseTheirFixedQ) {
    // alpha = sin(w0) / (2 Q) is recovered from a2 = (1 - alpha) / (1 + alpha).
    auto q = [](const BiquadCoefficients& c) {
        const double alpha = (1 - c.a2) / (1 + c.a2);
        // Butterworth sections must come out at Q 1/√2 and Bessel sections at 1/√3, checked here
        // at 1000 Hz.
        return std::sin(AngularFrequency(1000, kFs)) / (2 * alpha);
    };
    EXPECT_NEAR(q(DesignLowPassButterworth(1000, kFs, 0)), 1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(q(DesignHighPassButterworth(1000, kFs, 0)), 1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(q(DesignLowPassBessel(1000, kFs, 0)), 1 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(q(DesignHighPassBessel(1000, kFs, 0)), 1 / std::sqrt(3.0), 1e-12);
}

TEST(FilterCalc, OutputGainScalesTheNumeratorOnly) {
    const BiquadCoefficients flat = DesignPeaking(1000, kFs, 0, 1, 6);
    const BiquadCoefficients loud = DesignPeaking(1000, kFs, 6, 1, 6);
    // +6 dB is a factor of about 1.995, and −6 dB on a high-pass must divide b0 by that same
    // factor.
    const double g = std::pow(10.0, 6 / 20.0);
    EXPECT_NEAR(loud.b0, g * flat.b0, 1e-12);
    EXPECT_NEAR(loud.b2, g * flat.b2, 1e-12);
    EXPECT_DOUBLE_EQ(loud.a1, flat.a1);
    EXPECT_NEAR(DesignHighPassButterworth(500, kFs, -6).b0, DesignHighPassButterworth(500, kFs, 0).b0 / g, 1e-12);
}

TEST(FilterCalc, EveryResultIsNormalised) {
    const BiquadCoefficients all[] = {
        DesignPeaking(300, kFs, 0, 3, -10),        DesignLowShelf(300, kFs, 0, 0.5, 8),
        DesignHighShelf(300, kFs, 0, 2, -24),      DesignLowPassBessel(300, kFs, 0),
        DesignLowPassButterworth(300, kFs, 0),     DesignHighPassBessel(300, kFs, 0),
        DesignHighPassButterworth(300, kFs, 0),
    };
    // Compared exactly, because normalising divides a0 by itself.
    for (const auto& c : all) EXPECT_EQ(c.a0, 1.0);
}

// A steep slope with a deep cut makes the radicand negative; its magnitude is used, so the
// shelf stays finite and changes smoothly across the point where the radicand changes sign.
TEST(FilterCalc, NegativeShelfRadicandStaysFiniteAndContinuous) {
    const double w0 = AngularFrequency(1000, kFs);
    // At slope 2 the radicand changes sign between −22.9 and −22.8 dB. Alpha must be finite at −24
    // dB, and the values on either side of the sign change must lie within half of each other.
    EXPECT_LT(ShelfRadicand(DbToShelfAmplitude(-24.0), 2.0), 0);
    EXPECT_LT(ShelfRadicand(DbToShelfAmplitude(-22.9), 2.0), 0);
    EXPECT_GT(ShelfRadicand(DbToShelfAmplitude(-22.8), 2.0), 0);
    EXPECT_TRUE(std::isfinite(ShelfAlpha(w0, DbToShelfAmplitude(-24.0), 2.0)));
    const double before = ShelfAlpha(w0, DbToShelfAmplitude(-22.8), 2.0);
    const double after = ShelfAlpha(w0, DbToShelfAmplitude(-22.9), 2.0);
    EXPECT_GT(after, 0);
    EXPECT_NEAR(after, before, 0.5 * before);
}

TEST(FilterCalc, ShelfEquivalentQFollowsTheSlopeRelation) {
    // A slope of 1 is Q 0.707 at every gain.
    EXPECT_NEAR(ShelfEquivalentQ(0, 1.0), 1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(ShelfEquivalentQ(12, 1.0), 1 / std::sqrt(2.0), 1e-12);
    // Slope 0.5 at 0 dB gives Q 0.5 rather than half of 0.707, so Q does not scale linearly with
    // slope.
    EXPECT_NEAR(ShelfEquivalentQ(0, 0.5), 0.5, 1e-12);
    // The alpha a shelf is drawn with is the alpha of a peaking filter of that Q.
    const double w0 = AngularFrequency(200, kFs);
    EXPECT_NEAR(ShelfAlpha(w0, DbToShelfAmplitude(-9), 1.5), PeakingAlpha(w0, ShelfEquivalentQ(-9, 1.5)), 1e-15);
}

TEST(FilterCalc, BandTypesChooseTheirRoutineAndScale) {
    // The arguments are type, frequency code, gain code, Q code and slope code. Frequency code 205
    // is 1000 Hz, gain code 280 is +3 dB as (280 − 250) / 10, and Q code 16 is Q 1.0. For the high
    // shelf, gain code 200 gives −5 dB and slope code 28 gives the 2.0 it is compared with.
    const BiquadCoefficients pk = DesignEqBand(0, 205, 280, 16, 3);
    const BiquadCoefficients pkExpected = DesignPeaking(1000, kFs, 0, 1.0, 3.0);
    EXPECT_DOUBLE_EQ(pk.b0, pkExpected.b0);
    const BiquadCoefficients hs = DesignEqBand(2, 205, 200, 16, 28);
    EXPECT_DOUBLE_EQ(hs.b1, DesignHighShelf(1000, kFs, 0, 2.0, -5.0).b1);
    // Types 1, 3 and 255 all fall through to the low shelf, which takes its slope from QTable at
    // the slope code.
    for (int other : {1, 3, 255}) {
        const BiquadCoefficients ls = DesignEqBand(other, 205, 200, 16, 10);
        EXPECT_DOUBLE_EQ(ls.b1, DesignLowShelf(1000, kFs, 0, QTable()[10], -5.0).b1) << other;
    }
}

TEST(FilterCalc, CrossoverCatalogue) {
    struct Case {
        int type, page;
        CrossoverSection section;
        int sections;
    };
    // Each second-order section adds 12 dB an octave, so SubOut type 0 with four Butterworth
    // sections is its 48 dB type. The same type code means a different design on MainOut, and
    // SubOut type 9, beyond its five labels, gets the design of type 4.
    const Case cases[] = {
        {0, SubOut, CrossoverSection::Butterworth, 4}, {1, SubOut, CrossoverSection::Butterworth, 2},
        {2, SubOut, CrossoverSection::Butterworth, 1}, {3, SubOut, CrossoverSection::Bessel, 2},
        {4, SubOut, CrossoverSection::Bessel, 1},      {9, SubOut, CrossoverSection::Bessel, 1},
        {0, MainOut, CrossoverSection::Butterworth, 1}, {1, MainOut, CrossoverSection::Butterworth, 2},
        {3, Mic1, CrossoverSection::Butterworth, 2},   {0, Effect, CrossoverSection::Butterworth, 1},
    };
    for (const Case& c : cases) {
        const CrossoverDesign d = CrossoverDesignFor(c.type, c.page);
        EXPECT_EQ(d.section, c.section) << c.type << " on page " << c.page;
        EXPECT_EQ(d.sections, c.sections) << c.type << " on page " << c.page;
    }
}

TEST(FilterCalc, CrossoverLabelsMatchTheirTypes) {
    // Labels are listed in type-code order, so their positions must line up with the catalogue
    // above.
    EXPECT_THAT(CrossoverTypeLabels(SubOut), testing::ElementsAre("LinkWitz 48dB", "LinkWitz 24dB", "ButterWorth 12dB",
                                                                  "Bessel 24dB", "Bessel 12dB"));
    EXPECT_THAT(CrossoverTypeLabels(MainOut), testing::ElementsAre("ButterWorth 12dB", "ButterWorth 24dB"));
}

} // namespace
} // namespace orv
