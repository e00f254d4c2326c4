#pragma once

#include "BiquadCoefficients.h"

#include <span>
#include <string_view>

namespace orv {

// Biquad design for the equaliser bands and crossover filters, used only to draw their
// responses: the device itself receives codes, never coefficients. Pure functions.

inline constexpr double kGraphSampleRate = 48000.0;
// 2 pi cut after the seventh decimal, as the device's own drawings use it.
inline constexpr double kTwoPi = 6.2831852;

double AngularFrequency(double freqHz, double sampleRate);
double DbToLinear(double dB);
double DbToShelfAmplitude(double dB);
double PeakingAlpha(double w0, double q);
// A deep cut with a steep slope makes the cookbook radicand negative; its magnitude is used
// then, which keeps the shelf finite and continuous across the point where it changes sign.
double ShelfAlpha(double w0, double A, double slope);
// The radicand of ShelfAlpha, (A + 1/A)(1/slope - 1) + 2: 1/Q^2 of the equivalent shelf.
double ShelfRadicand(double A, double slope);

BiquadCoefficients DesignPeaking(double freqHz, double sampleRate, double outGainDb, double q, double gainDb);
BiquadCoefficients DesignLowShelf(double freqHz, double sampleRate, double outGainDb, double slope, double gainDb);
BiquadCoefficients DesignHighShelf(double freqHz, double sampleRate, double outGainDb, double slope, double gainDb);
BiquadCoefficients DesignLowPassBessel(double freqHz, double sampleRate, double outGainDb);
BiquadCoefficients DesignLowPassButterworth(double freqHz, double sampleRate, double outGainDb);
BiquadCoefficients DesignHighPassBessel(double freqHz, double sampleRate, double outGainDb);
BiquadCoefficients DesignHighPassButterworth(double freqHz, double sampleRate, double outGainDb);

// The Q a shelf of the given slope has at the given gain, by the cookbook's relation between
// slope and Q (1/Q^2 = ShelfRadicand), with the same treatment of a negative radicand as ShelfAlpha.
double ShelfEquivalentQ(double gainDb, double slope);

// Filter-type catalogue.
enum class BandShape { Peaking, LowShelf, HighShelf };
BandShape ShapeOfBandType(int bandType);

enum class CrossoverSection { Butterworth, Bessel };
struct CrossoverDesign {
    CrossoverSection section = CrossoverSection::Butterworth;
    int sections = 1; // identical sections in cascade
};
// The section and cascade length of a crossover type code; the sub-output page has its own list.
CrossoverDesign CrossoverDesignFor(int typeCode, int page);

// The labels of a page's filter-type selector, in type-code order.
std::span<const std::string_view> CrossoverTypeLabels(int page);

// The design routine an equaliser band uses, with its values taken from the scales.
BiquadCoefficients DesignEqBand(int bandType, int freqIndex, int gainCode, int qIndex, int altQIndex);
// One section of a crossover; highPass for Kind 2, low-pass otherwise.
enum class PassKind { HighPass, LowPass };
BiquadCoefficients DesignCrossoverSection(PassKind kind, CrossoverSection section, int freqIndex);

} // namespace orv
