#pragma once

#include "FilterSetText.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The frequency range a page is fitted and measured over.
inline constexpr double kFitLowHz = 20.0;
inline constexpr double kFitHighHz = 20000.0;
// The fit evaluates the page as a graph of this width draws it: one point per pixel column.
inline constexpr int kFitGraphWidth = 1000;
inline constexpr int kFitGraphHeight = 400;

// The grid columns of that graph between kFitLowHz and kFitHighHz, in increasing order.
const std::vector<float>& FitFrequencies();

// A curve text refused at a line.
struct CurveTextError : std::runtime_error {
    // Line 0: the text as a whole.
    CurveTextError(int line, const std::string& what)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), lineNumber(line) {}
    int lineNumber;
};

struct CurvePoint {
    double hz = 0;
    double dB = 0;
};

// Lines of frequency in Hz and level in dB, separated by spaces, tabs or a comma; an optional header
// line before the first point, blank lines and '#' or '*' comments are skipped, columns after the
// second (a phase) are ignored. Frequencies must be positive and strictly increasing, levels within
// +-1000 dB; there must be two points at least, and they must reach into kFitLowHz..kFitHighHz.
// Throws CurveTextError naming the line.
std::vector<CurvePoint> ParseCurveText(std::string_view text);

// Whether a text is a filter set ("Filter" and "Preamp" lines) rather than a curve: decided by its
// first line that is neither blank nor a comment.
bool IsFilterSetText(std::string_view text);

// What a page is fitted to.
//  - A filter set is absolute: the curve of its ON filters as RBJ biquads at the graph's sample rate,
//    shelves taking Q as the text gives it; far from its filters it is 0 dB.
//  - A curve is relative: linear in log frequency between its points, and shifted by its mean level
//    over the fit frequencies it covers, so that its absolute level does not matter. It covers only
//    the span of its points; beyond them it is held flat for drawing, but never fitted.
class TargetCurve {
public:
    // Throws FilterSetError for a filter at or above half the sample rate, where it has no curve.
    static TargetCurve FromFilterSet(const FilterSet& set);
    static TargetCurve FromPoints(std::vector<CurvePoint> points);
    // A decoded text of either kind; throws FilterSetError or CurveTextError.
    static TargetCurve FromText(std::string_view text);

    bool IsFilterSet() const { return !isCurve_; }
    const FilterSet& Filters() const { return filters_; }
    const std::vector<CurvePoint>& Points() const { return points_; }
    // The level subtracted from a curve (0 for a filter set).
    double Offset() const { return offset_; }

    // Whether the target has a level at hz: everywhere for a filter set, between its ends for a curve.
    bool Covers(double hz) const;
    double LevelAt(double hz) const;
    std::vector<double> Levels(std::span<const float> hz) const;

private:
    double RawCurveLevel(double hz) const;

    bool isCurve_ = false;
    FilterSet filters_;
    std::vector<BiquadCoefficients> sections_; // one per ON filter
    std::vector<CurvePoint> points_;
    double offset_ = 0;
};

// The RBJ shelf of the given Q as a shelf slope (the device's form), at the given gain.
double ShelfSlopeForQ(double gainDb, double q);

// |H|^2 of a biquad at phi = sin^2(w / 2), in dB; as the graph computes it, in double precision.
double SectionLevelDb(const BiquadCoefficients& c, double phi);

} // namespace orv
