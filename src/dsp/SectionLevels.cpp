#include "SectionLevels.h"

#include "SectionLevelsKernel.h"

#include <cmath>

namespace orv {

FactoredSide FactoredSide::Of(double p0, double p1, double p2) {
    const double disc = p1 * p1 - 4 * p2 * p0;
    if (disc < 0) {
        // Complex roots c +- i d (so p2 > 0): p2 (phi - c)^2 + p2 d^2.
        const double s = std::sqrt(p2);
        const double c = p1 / (2 * p2);
        return {static_cast<float>(s), static_cast<float>(-s * c), static_cast<float>(s),
                static_cast<float>(-s * c), static_cast<float>(-disc / (4 * p2))};
    }
    // Real roots q / p2 and p0 / q, with q the root of q^2 - p1 q + p2 p0 = 0 of the larger size:
    // P = (p2 phi - q)(phi - p0 / q).
    const double q = 0.5 * (p1 + std::copysign(std::sqrt(disc), p1));
    if (q == 0) // p1 = 0 and p2 p0 = 0: P is p2 phi^2 + p0 with one of the two zero
        return {static_cast<float>(p2), 0.0f, 1.0f, 0.0f, static_cast<float>(p0)};
    return {static_cast<float>(p2), static_cast<float>(-q), 1.0f, static_cast<float>(-p0 / q), 0.0f};
}

SectionFactors SectionFactors::Of(const MagnitudeSums& t) {
    return {FactoredSide::Of(t.N0, t.N1, t.N2), FactoredSide::Of(t.D0, t.D1, t.D2)};
}

namespace levels_build {
namespace {

int BaselineSectionLevels(const float* phi, float* level, int points, const SectionFactors& s) {
    return levels_kernel::SectionLevels(phi, level, points, s);
}
void BaselineAddScaled(float* curve, const float* level, int points, float times) {
    levels_kernel::AddScaledLevels(curve, level, points, times);
}
void BaselineSumCurves(float* total, const float* const* curves, int count, int points) {
    levels_kernel::SumCurves(total, curves, count, points);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORV_HAVE_AVX2_BUILD 1
// AVX2 without FMA: the same operations as the baseline, twice as wide.
#define ORV_AVX2 __attribute__((target("avx2")))
ORV_AVX2 int Avx2SectionLevels(const float* phi, float* level, int points, const SectionFactors& s) {
    return levels_kernel::SectionLevels(phi, level, points, s);
}
ORV_AVX2 void Avx2AddScaled(float* curve, const float* level, int points, float times) {
    levels_kernel::AddScaledLevels(curve, level, points, times);
}
ORV_AVX2 void Avx2SumCurves(float* total, const float* const* curves, int count, int points) {
    levels_kernel::SumCurves(total, curves, count, points);
}
#endif

const Loops kBaseline{&BaselineSectionLevels, &BaselineAddScaled, &BaselineSumCurves};

const Loops& Chosen() {
    static const Loops& loops = Avx2() != nullptr ? *Avx2() : kBaseline;
    return loops;
}

} // namespace

const Loops& Baseline() {
    return kBaseline;
}

const Loops* Avx2() {
#ifdef ORV_HAVE_AVX2_BUILD
    static const Loops avx2{&Avx2SectionLevels, &Avx2AddScaled, &Avx2SumCurves};
    // (cpu_init first: this may run before the constructors that would otherwise have done it)
    static const bool present = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return present ? &avx2 : nullptr;
#else
    return nullptr;
#endif
}

} // namespace levels_build

int SectionLevels(const float* phi, float* level, int points, const SectionFactors& factors) {
    return levels_build::Chosen().sectionLevels(phi, level, points, factors);
}

void AddScaledLevels(float* curve, const float* level, int points, float times) {
    levels_build::Chosen().addScaled(curve, level, points, times);
}

void SumCurves(float* total, const float* const* curves, int count, int points) {
    levels_build::Chosen().sumCurves(total, curves, count, points);
}

} // namespace orv
