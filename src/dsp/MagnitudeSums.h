#pragma once

#include "BiquadCoefficients.h"

#include <cmath>

namespace orv {

// |H|^2 of a biquad at w written through phi = sin^2(w / 2):
// (N0 - N1 phi + N2 phi^2) / (D0 - D1 phi + D2 phi^2). The graph's curves, the fit and its targets
// all form the sums here.
struct MagnitudeSums {
    double N0, N1, N2, D0, D1, D2;

    double Numerator(double phi) const { return N0 - N1 * phi + N2 * phi * phi; }
    double Denominator(double phi) const { return D0 - D1 * phi + D2 * phi * phi; }
};

inline MagnitudeSums SumsOf(const BiquadCoefficients& c) {
    return {(c.b0 + c.b1 + c.b2) * (c.b0 + c.b1 + c.b2),
            4 * (4 * c.b0 * c.b2 + c.b0 * c.b1 + c.b2 * c.b1),
            16 * c.b0 * c.b2,
            (c.a0 + c.a1 + c.a2) * (c.a0 + c.a1 + c.a2),
            4 * (4 * c.a0 * c.a2 + c.a0 * c.a1 + c.a2 * c.a1),
            16 * c.a0 * c.a2};
}

// phi at a frequency of the graph's grid as the graph's tables hold it: w / 2 = pi hz / 48000, with
// pi / 48000 to six significant digits, and sin^2 rounded to a float.
inline float GridPhiAt(float hz) {
    const double s = std::sin(hz * 6.54498e-5);
    return static_cast<float>(s * s);
}

} // namespace orv
