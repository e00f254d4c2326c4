#pragma once

#include "BiquadCoefficients.h"

namespace orv {

// |H|^2 of a biquad at w written through phi = sin^2(w / 2):
// (N0 - N1 phi + N2 phi^2) / (D0 - D1 phi + D2 phi^2), the sums formed as the graph forms them.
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

} // namespace orv
