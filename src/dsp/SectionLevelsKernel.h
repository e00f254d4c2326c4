#pragma once

// The bodies of the grid loops, included by each translation unit that builds them for one
// instruction set. Everything here is inlined into its caller and calls no library routine, so a
// build for a wider instruction set never leaks into the baseline one. Vectors are the compiler's
// own 8-wide types; each lane is computed by the same operations as every other, so a point's
// value does not depend on its position, the vector width the compiler picks or the tail handling.

#include "SectionLevels.h"

#include <cstdint>
#include <cstring>

#define ORV_KERNEL static inline __attribute__((always_inline))

// The 32-byte vectors never cross a call: every function here is inlined. (The compiler warns at the
// end of the including unit, so the warning stays off for the rest of it: only the units that
// build these loops include this header.)
#pragma GCC diagnostic ignored "-Wpsabi"

namespace orv::levels_kernel {

using F8 = float __attribute__((vector_size(32)));
using I8 = std::int32_t __attribute__((vector_size(32)));

constexpr int kLanes = 8;

ORV_KERNEL F8 Splat(float v) {
    return F8{} + v;
}
ORV_KERNEL I8 Splat(std::int32_t v) {
    return I8{} + v;
}
ORV_KERNEL I8 Bits(F8 v) {
    return __builtin_bit_cast(I8, v);
}
ORV_KERNEL F8 Floats(I8 v) {
    return __builtin_bit_cast(F8, v);
}
// mask lanes are all ones or all zeros
ORV_KERNEL F8 Select(I8 mask, F8 yes, F8 no) {
    return Floats((mask & Bits(yes)) | (~mask & Bits(no)));
}
ORV_KERNEL F8 Load(const float* p) {
    F8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
ORV_KERNEL void Store(float* p, F8 v) {
    std::memcpy(p, &v, sizeof v);
}

// ln(x) for x a normal positive float. x = 2^e m with m in [sqrt(1/2), sqrt(2)); ln(m) = t q(t) with
// t = m - 1 and q of degree 7 interpolating ln(1 + t) / t at the Chebyshev points of that range.
// Within 1.1e-7 of the exact value over the whole float range (5e-7 dB); ln 2 is split so that
// e ln 2 adds no rounding of its own.
ORV_KERNEL F8 NaturalLog(F8 x) {
    const I8 bits = Bits(x);
    I8 exponent = ((bits >> 23) & 0xFF) - 127;
    F8 m = Floats((bits & 0x007FFFFF) | 0x3F800000); // 1 <= m < 2
    const I8 high = m > Splat(1.41421356f);          // all ones where m is reduced to m / 2
    m = Select(high, m * 0.5f, m);
    exponent -= high;
    const F8 t = m - 1.0f;
    F8 q = Splat(-0.0989535078f);
    q = q * t + 0.161262482f;
    q = q * t - 0.172782063f;
    q = q * t + 0.199133486f;
    q = q * t - 0.249689072f;
    q = q * t + 0.333346069f;
    q = q * t - 0.500003755f;
    q = q * t + 0.99999994f;
    const F8 e = __builtin_convertvector(exponent, F8);
    constexpr float kLn2High = 0.693359375f; // 8 significant bits: e times it is exact
    constexpr float kLn2Low = -2.12194440e-4f;
    return (e * kLn2Low + t * q) + e * kLn2High;
}

// A side of the ratio, each number in every lane.
struct Side8 {
    F8 a1, b1, a2, b2, g;
};
ORV_KERNEL Side8 Spread(const FactoredSide& f) {
    return {Splat(f.a1), Splat(f.b1), Splat(f.a2), Splat(f.b2), Splat(f.g)};
}
ORV_KERNEL F8 Evaluate(const Side8& f, F8 phi) {
    return (f.a1 * phi + f.b1) * (f.a2 * phi + f.b2) + f.g;
}

// One group of 8 points of SectionLevels. Counts the lanes that have a level.
ORV_KERNEL F8 Levels8(F8 phi, const Side8& num, const Side8& den, I8& usableLanes) {
    constexpr float kDbPerNeper = static_cast<float>(10.0 / 2.302585092994049898);
    constexpr float kSmallest = 1.17549435e-38f; // the smallest normal float
    constexpr float kLargest = 3.40282347e+38f;
    const F8 r = Evaluate(num, phi) / Evaluate(den, phi);
    // Zero, negative, below the smallest normal float (-379 dB), infinite or NaN: no level. Every
    // other ratio is a normal float, which is all that NaturalLog needs.
    const I8 usable = (r >= kSmallest) & (r <= kLargest);
    usableLanes -= usable;
    return Select(usable, NaturalLog(r) * kDbPerNeper, Splat(__builtin_nanf("")));
}

ORV_KERNEL int SectionLevels(const float* phi, float* level, int points, const SectionFactors& factors) {
    const Side8 num = Spread(factors.num);
    const Side8 den = Spread(factors.den);
    I8 usableLanes{};
    int i = 0;
    for (; i + kLanes <= points; i += kLanes)
        Store(level + i, Levels8(Load(phi + i), num, den, usableLanes));
    int unusable = i;
    for (int k = 0; k < kLanes; ++k)
        unusable -= usableLanes[k];
    if (i < points) {
        // The last few points through the same lanes, padded with a harmless phi.
        float in[kLanes], out[kLanes];
        for (int k = 0; k < kLanes; ++k)
            in[k] = i + k < points ? phi[i + k] : 0.5f;
        I8 ignored{};
        Store(out, Levels8(Load(in), num, den, ignored));
        for (int k = 0; i + k < points; ++k) {
            level[i + k] = out[k];
            unusable += out[k] != out[k] ? 1 : 0;
        }
    }
    return unusable;
}

ORV_KERNEL void AddScaledLevels(float* curve, const float* level, int points, float times) {
    int i = 0;
    for (; i + kLanes <= points; i += kLanes)
        Store(curve + i, Load(curve + i) + Load(level + i) * times);
    for (; i < points; ++i)
        curve[i] += level[i] * times;
}

ORV_KERNEL void SumCurves(float* total, const float* const* curves, int count, int points) {
    int i = 0;
    // 32 points at a time through every curve, in four independent sums: each point's sum is still
    // formed in curve order, and the total is written once.
    for (; i + 4 * kLanes <= points; i += 4 * kLanes) {
        F8 s0{}, s1{}, s2{}, s3{};
        for (int n = 0; n < count; ++n) {
            const float* c = curves[n] + i;
            s0 += Load(c);
            s1 += Load(c + kLanes);
            s2 += Load(c + 2 * kLanes);
            s3 += Load(c + 3 * kLanes);
        }
        Store(total + i, s0);
        Store(total + i + kLanes, s1);
        Store(total + i + 2 * kLanes, s2);
        Store(total + i + 3 * kLanes, s3);
    }
    for (; i < points; ++i) {
        float sum = 0.0f;
        for (int n = 0; n < count; ++n)
            sum += curves[n][i];
        total[i] = sum;
    }
}

} // namespace orv::levels_kernel
