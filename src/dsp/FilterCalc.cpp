/*
 * Computes second-order filter coefficients used to draw the equaliser and crossover curves. Each
 * design turns frequency, gain and Q or slope into w0, a linear output gain and an amplitude A,
 * builds six raw terms and divides them by a0 through Normalised. DesignEqBand and
 * DesignCrossoverSection map the device's index and code values onto these designs at the fixed
 * graph sample rate. CrossoverDesignFor says how many identical sections each crossover type
 * cascades.
 */
#include "FilterCalc.h"

#include "ParamAddr.h"
#include "ValueScales.h"

#include <cmath>

namespace orv {
namespace {

// Every term is divided by a0, so the returned set always has a0 equal to 1, and a1 and a2 hold
// the divided feedback terms.
BiquadCoefficients Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    BiquadCoefficients c;
    c.b0 = b0 / a0;
    c.b1 = b1 / a0;
    c.b2 = b2 / a0;
    c.a1 = a1 / a0;
    c.a2 = a2 / a0;
    c.a0 = 1.0;
    return c;
}

// The argument named twoOverQ divides sin(w0), so it acts as 2Q: sqrt(2) gives Q 0.7071 and
// 2/sqrt(3) gives Q of about 0.577. The output gain G scales only the numerator, which leaves the
// poles unchanged.
BiquadCoefficients Pass(double freqHz, double sampleRate, double outGainDb, double twoOverQ, PassKind kind) {
    const double w0 = AngularFrequency(freqHz, sampleRate);
    const double G = DbToLinear(outGainDb);
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / twoOverQ;
    const double a0 = 1 + alpha;
    const double a1 = -2 * c;
    const double a2 = 1 - alpha;
    if (kind == PassKind::LowPass)
        return Normalised(G * (1 - c) / 2, G * (1 - c), G * (1 - c) / 2, a0, a1, a2);
    return Normalised(G * (1 + c) / 2, -G * (1 + c), G * (1 + c) / 2, a0, a1, a2);
}

} // namespace

double AngularFrequency(double freqHz, double sampleRate) { return freqHz * kTwoPi / sampleRate; }
double DbToLinear(double dB) { return std::pow(10.0, dB / 20.0); }
double DbToShelfAmplitude(double dB) { return std::pow(10.0, dB / 40.0); }
double PeakingAlpha(double w0, double q) { return std::sin(w0) / (2 * q); }

double ShelfRadicand(double A, double slope) { return (A + 1 / A) * (1 / slope - 1) + 2; }

double ShelfAlpha(double w0, double A, double slope) {
    return std::sin(w0) / 2 * std::sqrt(std::fabs(ShelfRadicand(A, slope)));
}

// After fabs the radicand is never negative, so only a radicand of exactly zero maps to HUGE_VAL,
// an infinite Q. Example: at 0 dB, A is 1 and the radicand is 2 / slope; slope 1 gives 2, so Q = 1
// / sqrt(2), about 0.7071.
double ShelfEquivalentQ(double gainDb, double slope) {
    const double r = std::fabs(ShelfRadicand(DbToShelfAmplitude(gainDb), slope));
    return r > 0 ? 1 / std::sqrt(r) : HUGE_VAL;
}

// A = 10^(gain/40) scales alpha up in the numerator and down in the denominator. The response
// therefore reaches the full gain at freqHz, while far from it the response stays at the output
// gain G.
BiquadCoefficients DesignPeaking(double freqHz, double sampleRate, double outGainDb, double q, double gainDb) {
    const double w0 = AngularFrequency(freqHz, sampleRate);
    const double G = DbToLinear(outGainDb);
    const double c = std::cos(w0);
    const double A = DbToShelfAmplitude(gainDb);
    const double alpha = PeakingAlpha(w0, q);
    return Normalised(G * (1 + alpha * A), G * (-2 * c), G * (1 - alpha * A), 1 + alpha / A, -2 * c, 1 - alpha / A);
}

// r is 2·sqrt(A)·alpha. Summing the terms at z = 1 gives G·A², the full linear gain, at low
// frequencies. The high shelf uses the same design with the signs of its cos(w0) terms swapped.
BiquadCoefficients DesignLowShelf(double freqHz, double sampleRate, double outGainDb, double slope, double gainDb) {
    const double w0 = AngularFrequency(freqHz, sampleRate);
    const double G = DbToLinear(outGainDb);
    const double c = std::cos(w0);
    const double A = DbToShelfAmplitude(gainDb);
    const double r = 2 * std::sqrt(A) * ShelfAlpha(w0, A, slope);
    return Normalised(G * A * ((A + 1) - (A - 1) * c + r), G * 2 * A * ((A - 1) - (A + 1) * c),
                      G * A * ((A + 1) - (A - 1) * c - r), (A + 1) + (A - 1) * c + r,
                      -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - r);
}

BiquadCoefficients DesignHighShelf(double freqHz, double sampleRate, double outGainDb, double slope, double gainDb) {
    const double w0 = AngularFrequency(freqHz, sampleRate);
    const double G = DbToLinear(outGainDb);
    const double c = std::cos(w0);
    const double A = DbToShelfAmplitude(gainDb);
    const double r = 2 * std::sqrt(A) * ShelfAlpha(w0, A, slope);
    return Normalised(G * A * ((A + 1) + (A - 1) * c + r), -2 * G * A * ((A - 1) + (A + 1) * c),
                      G * A * ((A + 1) + (A - 1) * c - r), (A + 1) - (A - 1) * c + r,
                      2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - r);
}

BiquadCoefficients DesignLowPassBessel(double freqHz, double sampleRate, double outGainDb) {
    return Pass(freqHz, sampleRate, outGainDb, 2 / std::sqrt(3.0), PassKind::LowPass);
}
BiquadCoefficients DesignLowPassButterworth(double freqHz, double sampleRate, double outGainDb) {
    return Pass(freqHz, sampleRate, outGainDb, 2 / std::sqrt(2.0), PassKind::LowPass);
}
BiquadCoefficients DesignHighPassBessel(double freqHz, double sampleRate, double outGainDb) {
    return Pass(freqHz, sampleRate, outGainDb, 2 / std::sqrt(3.0), PassKind::HighPass);
}
BiquadCoefficients DesignHighPassButterworth(double freqHz, double sampleRate, double outGainDb) {
    return Pass(freqHz, sampleRate, outGainDb, 2 / std::sqrt(2.0), PassKind::HighPass);
}

// Type 0 is peaking and type 2 is high shelf; type 1 and every other code, including unknown ones,
// fall to low shelf.
BandShape ShapeOfBandType(int bandType) {
    if (bandType == 0) return BandShape::Peaking;
    if (bandType == 2) return BandShape::HighShelf;
    return BandShape::LowShelf;
}

// On pages other than SubOut, code 0 is one Butterworth section and every other code is two. The
// SubOut order matches CrossoverTypeLabels, so code 2, labelled ButterWorth 12dB, gives one
// Butterworth section.
CrossoverDesign CrossoverDesignFor(int typeCode, int page) {
    if (page == SubOut) {
        switch (typeCode) {
        case 0: return {CrossoverSection::Butterworth, 4};
        case 1: return {CrossoverSection::Butterworth, 2};
        case 2: return {CrossoverSection::Butterworth, 1};
        case 3: return {CrossoverSection::Bessel, 2};
        default: return {CrossoverSection::Bessel, 1}; // 4 and above; a negative code reads as the last type too
        }
    }
    return {CrossoverSection::Butterworth, typeCode == 0 ? 1 : 2};
}

// The arrays are static, so the returned spans stay valid for the whole run of the program.
std::span<const std::string_view> CrossoverTypeLabels(int page) {
    static constexpr std::string_view kSubOut[] = {"LinkWitz 48dB", "LinkWitz 24dB", "ButterWorth 12dB", "Bessel 24dB",
                                                   "Bessel 12dB"};
    static constexpr std::string_view kOther[] = {"ButterWorth 12dB", "ButterWorth 24dB"};
    if (page == SubOut) return kSubOut;
    return kOther;
}

// Bands are drawn with 0 dB output gain at 48 kHz. Peaking bands take their Q from QIndex, while
// shelves read AltQIndex through the same QAt scale and use that value as the slope.
BiquadCoefficients DesignEqBand(int bandType, int freqIndex, int gainCode, int qIndex, int altQIndex) {
    const double hz = FrequencyAt(freqIndex);
    const double gainDb = GainDb(gainCode);
    switch (ShapeOfBandType(bandType)) {
    case BandShape::Peaking: return DesignPeaking(hz, kGraphSampleRate, 0, QAt(qIndex), gainDb);
    case BandShape::HighShelf: return DesignHighShelf(hz, kGraphSampleRate, 0, QAt(altQIndex), gainDb);
    case BandShape::LowShelf: break;
    }
    return DesignLowShelf(hz, kGraphSampleRate, 0, QAt(altQIndex), gainDb);
}

// Any section value other than Bessel gets the Butterworth design, and any kind other than
// HighPass gets the low-pass design.
BiquadCoefficients DesignCrossoverSection(PassKind kind, CrossoverSection section, int freqIndex) {
    const double hz = FrequencyAt(freqIndex);
    if (kind == PassKind::HighPass)
        return section == CrossoverSection::Bessel ? DesignHighPassBessel(hz, kGraphSampleRate, 0)
                                                   : DesignHighPassButterworth(hz, kGraphSampleRate, 0);
    return section == CrossoverSection::Bessel ? DesignLowPassBessel(hz, kGraphSampleRate, 0)
                                               : DesignLowPassButterworth(hz, kGraphSampleRate, 0);
}

} // namespace orv
