// The grid loops of the response curves: one result whatever the build, and the levels they give.
#include "SectionLevels.h"

#include "FilterCalc.h"
#include "GraphGeometry.h"
#include "ValueScales.h"

#ifdef ORV_NATIVE_FLAGS_LEVELS
#include "NativeFlagsLevels.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr double kFs = 48000.0;

struct Build {
    std::string name;
    const levels_build::Loops* loops;
};

std::vector<Build> Builds() {
    std::vector<Build> builds{{"baseline", &levels_build::Baseline()}};
    if (levels_build::Avx2() != nullptr) builds.push_back({"avx2", levels_build::Avx2()});
#ifdef ORV_NATIVE_FLAGS_LEVELS
    builds.push_back({"-O3 -march=native", &test::NativeFlagsLoops()});
#endif
    return builds;
}

// sin^2(w / 2) on the grid of a graph 1920 pixels wide, as the response model fills it.
std::vector<float> GridPhi() {
    GraphGeometry g;
    g.Resize(1920, 600);
    std::vector<float> phi(static_cast<std::size_t>(g.GridCount));
    for (int i = 0; i < g.GridCount; ++i) phi[static_cast<std::size_t>(i)] = GridPhiAt(g.GridFrequency(i));
    return phi;
}

// Every kind of section across the editable ranges, and the degenerate ones: flat, no numerator.
std::vector<BiquadCoefficients> Sections() {
    std::vector<BiquadCoefficients> out{BiquadCoefficients{}, BiquadCoefficients{.b0 = 0}};
    for (int f = 1; f < kFrequencyCount; f += 24) {
        for (int q : {0, 16, 60, 100})
            for (int gain : {10, 200, 250, 370})
                out.push_back(DesignPeaking(FrequencyAt(f), kFs, 0, QAt(q), (gain - 250) / 10.0));
        for (int slope : {0, 10, 16})
            for (int gain : {10, 300}) {
                out.push_back(DesignLowShelf(FrequencyAt(f), kFs, 0, QAt(slope), (gain - 250) / 10.0));
                out.push_back(DesignHighShelf(FrequencyAt(f), kFs, 0, QAt(slope), (gain - 250) / 10.0));
            }
        for (auto* design : {&DesignLowPassBessel, &DesignLowPassButterworth, &DesignHighPassBessel,
                             &DesignHighPassButterworth})
            out.push_back(design(FrequencyAt(f), kFs, 0));
    }
    return out;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(SectionLevels, EveryBuildGivesTheSameBits) {
    const std::vector<Build> builds = Builds();
    const std::vector<float> phi = GridPhi();
    const int points = static_cast<int>(phi.size());
    std::vector<std::vector<float>> curves(3, std::vector<float>(phi.size(), 0.0f));
    for (const BiquadCoefficients& c : Sections()) {
        const SectionFactors f = SectionFactors::Of(SumsOf(c));
        std::vector<float> first(phi.size());
        const int firstUnusable = builds[0].loops->sectionLevels(phi.data(), first.data(), points, f);
        for (const Build& b : builds) {
            SCOPED_TRACE(b.name);
            std::vector<float> level(phi.size());
            ASSERT_EQ(b.loops->sectionLevels(phi.data(), level.data(), points, f), firstUnusable);
            ASSERT_TRUE(SameBits(level, first)) << "b0 " << c.b0 << " a1 " << c.a1 << " a2 " << c.a2;
            // A point's value does not depend on where the loop's groups of lanes end.
            for (int n : {1, 7, 9, 17}) {
                std::vector<float> head(static_cast<std::size_t>(n));
                b.loops->sectionLevels(phi.data(), head.data(), n, f);
                ASSERT_EQ(std::memcmp(head.data(), first.data(), head.size() * sizeof(float)), 0) << n;
            }
        }
        // Keep three curves of summed levels for the sums below.
        for (float& v : first)
            if (std::isnan(v)) v = 0.0f;
        builds[0].loops->addScaled(curves[curves.size() % 3].data(), first.data(), points, 2.0f);
        curves.push_back(first);
    }

    std::vector<const float*> parts;
    for (const auto& curve : curves)
        parts.push_back(curve.data());
    for (int count : {0, 1, 17}) {
        std::vector<float> first(phi.size(), -1.0f);
        builds[0].loops->sumCurves(first.data(), parts.data(), count, points);
        for (const Build& b : builds) {
            SCOPED_TRACE(b.name);
            std::vector<float> total(phi.size(), -1.0f);
            b.loops->sumCurves(total.data(), parts.data(), count, points);
            EXPECT_TRUE(SameBits(total, first)) << count;
            std::vector<float> scaled = curves[5];
            std::vector<float> expected = curves[5];
            builds[0].loops->addScaled(expected.data(), curves[40].data(), points, 4.0f);
            b.loops->addScaled(scaled.data(), curves[40].data(), points, 4.0f);
            EXPECT_TRUE(SameBits(scaled, expected));
        }
    }
}

// A side of the ratio held at a constant value: the level is that value's, in dB.
SectionFactors RatioOf(float num, float den) {
    return {{0, num, 0, 1, 0}, {0, den, 0, 1, 0}};
}

TEST(SectionLevels, LevelsOverTheWholeFloatRangeAndNoneWithoutARatio) {
    const std::vector<float> phi(11, 0.3f);
    std::vector<float> level(phi.size());
    for (double x : {1e-37, 3.7e-21, 1e-6, 0.5, 0.70710678, 0.9999999, 1.0, 1.0000001, 1.41421356, 1.9, 2.0,
                     1234.5, 6.02e23, 3e38}) {
        ASSERT_EQ(SectionLevels(phi.data(), level.data(), 11, RatioOf(static_cast<float>(x), 1.0f)), 0);
        const double expected = 10.0 * std::log10(static_cast<double>(static_cast<float>(x)));
        // Within 1e-6 dB, beyond the rounding of a level of hundreds of decibels to a float.
        EXPECT_NEAR(level[10], expected, 1e-6 + std::fabs(expected) * 1.2e-7) << x;
    }
    struct NoLevel {
        float num, den;
    };
    for (NoLevel c : {NoLevel{0, 1}, NoLevel{-1, 1}, NoLevel{1, 0}, NoLevel{1e-30f, 1e20f},
                      NoLevel{1e30f, 1e-20f}, NoLevel{0, 0}}) {
        EXPECT_EQ(SectionLevels(phi.data(), level.data(), 11, RatioOf(c.num, c.den)), 11)
            << c.num << " " << c.den;
        EXPECT_TRUE(std::isnan(level[0]) && std::isnan(level[10]));
    }
}

// The factored sides against the plain sums they stand for, where those sums do not cancel.
TEST(SectionLevels, FactoredSidesAreThePolynomials) {
    struct Poly {
        double p0, p1, p2;
    };
    // Complex roots, two real roots of either sign, a double root at 0, a constant, a line.
    for (Poly p : {Poly{1, 1, 1}, Poly{2, -3, 1}, Poly{-1, 0.5, 3}, Poly{0, 0, 16}, Poly{4, 0, 0},
                   Poly{1, 3, 0}, Poly{0.25, 1, 1}}) {
        const FactoredSide f = FactoredSide::Of(p.p0, p.p1, p.p2);
        for (double x : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0}) {
            const double expected = p.p0 - p.p1 * x + p.p2 * x * x;
            const double got = (f.a1 * x + f.b1) * (f.a2 * x + f.b2) + f.g;
            EXPECT_NEAR(got, expected, 1e-6 * (1 + std::fabs(expected)))
                << p.p0 << " " << p.p1 << " " << p.p2 << " at " << x;
        }
    }
}

} // namespace
} // namespace orv
