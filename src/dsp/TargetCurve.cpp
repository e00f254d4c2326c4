/*
 * Reads a target response from text and evaluates it at any frequency. When the first real line
 * starts with "filter" or "preamp", the text becomes biquad sections whose dB levels are summed in
 * double precision. Any other text is a list of frequency and level points, interpolated in log
 * frequency and shifted so its mean over the fit frequencies is 0 dB.
 */
#include "TargetCurve.h"

#include "FilterCalc.h"
#include "GraphGeometry.h"
#include "MagnitudeSums.h"
#include "ParamText.h"
#include "ResponseCsv.h"
#include "ValueScales.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace orv {
namespace {

constexpr double kNyquistHz = kGraphSampleRate / 2;
// Far beyond any real curve, and small enough that sums of levels stay finite.
constexpr double kLargestLevelDb = 1000;

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    return line;
}

bool IsCommentOrBlank(std::string_view line) {
    return line.empty() || line.front() == '#' || line.front() == '*';
}

// The fields of a curve line: runs of characters between spaces, tabs and commas.
std::vector<std::string_view> CurveFields(std::string_view line) {
    // Runs of separators yield no empty fields: "100,, -3.5" gives "100" and "-3.5".
    std::vector<std::string_view> out;
    auto separator = [](char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && separator(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !separator(line[j])) ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Calls f(lineNumber, trimmed line) for every line of the text.
template <typename F> void ForEachLine(std::string_view text, F&& f) {
    // Lines split at '\n' only, and a trailing '\r' is trimmed as space. Numbering starts at 1, a
    // final newline adds no empty line, and f returning false stops the walk.
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!f(++lineNumber, TrimmedLine(line))) return;
    }
}

std::string Quoted(std::string_view s) { return "\"" + ShortQuote(s) + "\""; }

} // namespace

// Built once, on first use: the grid frequencies of a graph of the fit size that lie within the
// fit range.
const std::vector<float>& FitFrequencies() {
    static const std::vector<float> hz = [] {
        GraphGeometry g;
        g.Resize(kFitGraphWidth, kFitGraphHeight);
        std::vector<float> out;
        for (int i = 0; i < g.GridCount; ++i) {
            const float f = g.GridFrequency(i);
            if (f >= kFitLowHz && f <= kFitHighHz) out.push_back(f);
        }
        return out;
    }();
    return hz;
}

std::vector<CurvePoint> ParseCurveText(std::string_view text) {
    std::vector<CurvePoint> points;
    bool headerSeen = false;
    ForEachLine(text, [&](int lineNumber, std::string_view line) {
        if (IsCommentOrBlank(line)) return true;
        const auto fields = CurveFields(line);
        if (fields.empty()) return true; // separators only
        CurvePoint p;
        if (!ParseNumber(fields[0], p.hz)) {
            // One line of column names may come before the first point.
            if (points.empty() && !headerSeen) {
                headerSeen = true;
                return true;
            }
            throw CurveTextError(lineNumber, "cannot read the frequency " + Quoted(fields[0]));
        }
        if (fields.size() < 2) throw CurveTextError(lineNumber, "no level after the frequency");
        if (!ParseNumber(fields[1], p.dB)) throw CurveTextError(lineNumber, "cannot read the level " + Quoted(fields[1]));
        if (std::fabs(p.dB) > kLargestLevelDb)
            throw CurveTextError(lineNumber, "the level " + FloatText(static_cast<float>(p.dB)) + " dB is beyond +-1000 dB");
        // Written negated so that a NaN frequency is refused too.
        if (!(p.hz > 0)) throw CurveTextError(lineNumber, "the frequency must be above 0 Hz");
        if (!points.empty() && !(p.hz > points.back().hz))
            throw CurveTextError(lineNumber, "the frequency " + FloatText(static_cast<float>(p.hz)) +
                                                 " Hz is not above the one before it");
        points.push_back(p);
        return true;
    });
    if (points.size() < 2) throw CurveTextError(0, "a curve needs two frequency and level lines at least");
    // The points' span must overlap the fit range; it need not cover it.
    if (points.back().hz < kFitLowHz || points.front().hz > kFitHighHz)
        throw CurveTextError(0, "the curve does not reach into 20 Hz .. 20 kHz");
    return points;
}

// Only the first line that is not blank or a comment decides. Its first six characters,
// lowercased, must read "filter" or "preamp", so "Preamp: -6 dB" and "FILTER 1" both qualify.
bool IsFilterSetText(std::string_view text) {
    bool filterSet = false;
    ForEachLine(text, [&](int, std::string_view line) {
        if (IsCommentOrBlank(line)) return true;
        std::string head(line.substr(0, 6));
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        filterSet = head == "filter" || head == "preamp";
        return false;
    });
    return filterSet;
}

double ShelfSlopeForQ(double gainDb, double q) {
    // 1/Q^2 = (A + 1/A)(1/S - 1) + 2, solved for S; A + 1/A >= 2 keeps the divisor positive.
    const double A = DbToShelfAmplitude(gainDb);
    // For example, Q = 0.7071 makes 1/Q^2 - 2 zero and gives S = 1 at any gain.
    return 1 / ((1 / (q * q) - 2) / (A + 1 / A) + 1);
}

// Evaluated from the unfactored sums in double. Each side is held at 1e-300 or above, so a side at
// zero or below gives a level far beyond 1000 dB instead of a log of a non-positive number.
double SectionLevelDb(const BiquadCoefficients& c, double phi) {
    const MagnitudeSums s = SumsOf(c);
    return 10 * std::log10(std::max(s.Numerator(phi), 1e-300) / std::max(s.Denominator(phi), 1e-300));
}

// Filters that are empty or off add no section but stay in the stored set. Every other filter
// needs Fc below 24000 Hz and a level within 1000 dB at every fit frequency.
TargetCurve TargetCurve::FromFilterSet(const FilterSet& set) {
    TargetCurve t;
    t.filters_ = set;
    for (const FilterSpec& f : set.filters) {
        if (f.empty || !f.on) continue;
        if (f.fcHz >= kNyquistHz)
            throw FilterSetError(f.lineNumber, "Fc " + HzText(f.fcHz) +
                                                   " Hz is not below half the sample rate (24000 Hz)");
        BiquadCoefficients c;
        switch (f.shape) {
        case BandShape::Peaking: c = DesignPeaking(f.fcHz, kGraphSampleRate, 0, f.q, f.gainDb); break;
        case BandShape::LowShelf:
            c = DesignLowShelf(f.fcHz, kGraphSampleRate, 0, ShelfSlopeForQ(f.gainDb, f.q), f.gainDb);
            break;
        case BandShape::HighShelf:
            c = DesignHighShelf(f.fcHz, kGraphSampleRate, 0, ShelfSlopeForQ(f.gainDb, f.q), f.gainDb);
            break;
        }
        // A gain or Q far outside any use gives no usable curve; it is refused, not fitted.
        for (float hz : FitFrequencies()) {
            // phi is formed in double here, not through GridPhiAt's rounded constant.
            const double s = std::sin(std::numbers::pi * hz / kGraphSampleRate);
            // Negated so that a NaN level is refused as well.
            if (!(std::fabs(SectionLevelDb(c, s * s)) <= kLargestLevelDb))
                throw FilterSetError(f.lineNumber, "the filter has no usable curve (its level passes +-1000 dB)");
        }
        t.sections_.push_back(c);
    }
    return t;
}

// offset_ is the mean raw level over the fit frequencies the points span. When none lies inside
// the span, the level at the first point's frequency, clamped into the fit range, is used instead.
TargetCurve TargetCurve::FromPoints(std::vector<CurvePoint> points) {
    if (points.size() < 2) throw CurveTextError(0, "a curve needs two points at least");
    TargetCurve t;
    t.isCurve_ = true;
    t.points_ = std::move(points);
    double sum = 0;
    int count = 0;
    for (float f : FitFrequencies()) {
        if (!t.Covers(f)) continue;
        sum += t.RawCurveLevel(f);
        ++count;
    }
    t.offset_ = count > 0 ? sum / count : t.RawCurveLevel(std::clamp(t.points_.front().hz, kFitLowHz, kFitHighHz));
    return t;
}

TargetCurve TargetCurve::FromText(std::string_view text) {
    // A text whose first real line starts with "filter" or "preamp" is never read as points.
    if (IsFilterSetText(text)) return FromFilterSet(ParseFilterSet(text));
    return FromPoints(ParseCurveText(text));
}

// Flat beyond the end points and linear in log frequency between them. With points at 100 Hz, 0 dB
// and 1000 Hz, 6 dB, 316 Hz gives t of about 0.5 and a level of 3 dB.
double TargetCurve::RawCurveLevel(double hz) const {
    if (points_.empty()) return 0;
    if (hz <= points_.front().hz) return points_.front().dB;
    if (hz >= points_.back().hz) return points_.back().dB;
    // upper_bound finds the first point above hz, so an hz equal to an inner point takes that
    // point as a, with t = 0.
    const auto next = std::upper_bound(points_.begin(), points_.end(), hz,
                                       [](double f, const CurvePoint& p) { return f < p.hz; });
    const CurvePoint& a = *(next - 1);
    const CurvePoint& b = *next;
    const double t = std::log(hz / a.hz) / std::log(b.hz / a.hz);
    return a.dB + t * (b.dB - a.dB);
}

bool TargetCurve::Covers(double hz) const {
    return !isCurve_ || (hz >= points_.front().hz && hz <= points_.back().hz);
}

double TargetCurve::LevelAt(double hz) const {
    // The point curve is shifted down by offset_; a filter set with no sections is 0 dB
    // everywhere.
    if (isCurve_) return RawCurveLevel(hz) - offset_;
    const double s = std::sin(std::numbers::pi * hz / kGraphSampleRate);
    double dB = 0;
    for (const BiquadCoefficients& c : sections_) dB += SectionLevelDb(c, s * s);
    return dB;
}

std::vector<double> TargetCurve::Levels(std::span<const float> hz) const {
    std::vector<double> out;
    out.reserve(hz.size());
    for (float f : hz) out.push_back(LevelAt(f));
    return out;
}

} // namespace orv
