#pragma once

#include "MagnitudeSums.h"

namespace orv {

// One side of the ratio of MagnitudeSums, P(phi) = p0 - p1 phi + p2 phi^2, factored once in double
// precision as (a1 phi + b1)(a2 phi + b2) + g so that single precision evaluates it without cancellation: with
// complex roots as a square plus a positive constant, with real roots as the product of two linear
// factors (each root from the form that does not cancel). Near a low corner with a high Q the
// three terms of P cancel to a few parts in a million; the factors do not.
struct FactoredSide {
    float a1 = 0, b1 = 1, a2 = 0, b2 = 1, g = 0;

    static FactoredSide Of(double p0, double p1, double p2);
};

struct SectionFactors {
    FactoredSide num, den;

    static SectionFactors Of(const MagnitudeSums& t);
};

// The grid loops of the response curves. Each is written in explicit 8-wide vectors and built once
// for the baseline instruction set and once for AVX2, chosen at run time. No build flag changes a
// value: both builds do the same operations in the same order, and nothing is fused.

// level[i] = the section's level in dB at phi[i], or NaN where the ratio is zero or negative
// (rounding near a notch), below the smallest normal float (-379 dB) or not finite. Returns the
// number of NaNs.
int SectionLevels(const float* phi, float* level, int points, const SectionFactors& factors);
// curve[i] += level[i] * times.
void AddScaledLevels(float* curve, const float* level, int points, float times);
// total[i] = the sum of curves[0..count-1][i], added in that order from 0.
void SumCurves(float* total, const float* const* curves, int count, int points);

// The two builds, for the test that holds them to the same bits.
namespace levels_build {
struct Loops {
    int (*sectionLevels)(const float*, float*, int, const SectionFactors&);
    void (*addScaled)(float*, const float*, int, float);
    void (*sumCurves)(float*, const float* const*, int, int);
};
const Loops& Baseline();
// Null where the processor has no AVX2 (or the compiler cannot target it).
const Loops* Avx2();
} // namespace levels_build

} // namespace orv
