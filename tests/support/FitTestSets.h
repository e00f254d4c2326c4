#pragma once

// Made-up targets for the page fit, the same on every run: filter sets the device can represent,
// filter sets with filters beyond its ranges, and smooth measured-like curves.

#include "FilterSetText.h"
#include "TargetCurve.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace orv::fitsets {

// A small generator of its own, so the sets do not depend on the standard library's engines.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : s_(seed * 2862933555777941757ull + 3037000493ull) {}
    double Uniform(double lo, double hi) {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(s_ >> 11) / 9007199254740992.0;
    }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }

private:
    std::uint64_t s_;
};

inline FilterSpec Filter(BandShape shape, double fc, double gain, double q) {
    FilterSpec f;
    f.shape = shape;
    f.fcHz = fc;
    f.gainDb = gain;
    f.q = q;
    return f;
}
inline FilterSpec Pk(double fc, double gain, double q) { return Filter(BandShape::Peaking, fc, gain, q); }
inline FilterSpec Ls(double fc, double gain, double q) { return Filter(BandShape::LowShelf, fc, gain, q); }
inline FilterSpec Hs(double fc, double gain, double q) { return Filter(BandShape::HighShelf, fc, gain, q); }

struct NamedSet {
    std::string name;
    FilterSet set;
};

inline FilterSet SetOf(std::vector<FilterSpec> filters) {
    FilterSet s;
    for (std::size_t k = 0; k < filters.size(); ++k) filters[k].lineNumber = static_cast<int>(k + 1);
    s.filters = std::move(filters);
    return s;
}

// Filters within the device's ranges, at frequencies, gains and Qs off its code steps: a low and a
// high shelf and `peaks` peaking filters spread over the range.
inline FilterSet RepresentableSet(std::uint64_t seed, int peaks) {
    Lcg r(seed);
    std::vector<FilterSpec> f;
    f.push_back(Ls(r.LogUniform(60, 160), r.Uniform(-6, 8), 0.7));
    for (int k = 0; k < peaks; ++k) {
        // One filter per slice of the range, so that they do not pile up on one frequency.
        const double lo = 25 * std::pow(640.0, static_cast<double>(k) / peaks);
        const double hi = 25 * std::pow(640.0, static_cast<double>(k + 1) / peaks);
        f.push_back(Pk(r.LogUniform(lo, hi), r.Uniform(-9, 7), r.LogUniform(0.5, 4.0)));
    }
    f.push_back(Hs(r.LogUniform(5000, 12000), r.Uniform(-6, 6), 0.7));
    return SetOf(std::move(f));
}

inline std::vector<NamedSet> RepresentableSets() {
    std::vector<NamedSet> out;
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
        out.push_back({"in range #" + std::to_string(seed), RepresentableSet(seed, 8 + static_cast<int>(seed % 3))});
    return out;
}

// Sets whose filters are wider than the device's Q 0.40, or lie below 19.7 Hz or above 20.2 kHz.
inline std::vector<NamedSet> BeyondRangeSets() {
    return {
        {"wide peaks", SetOf({Ls(105, 6.5, 0.7), Pk(60, -2.5, 0.25), Pk(1200, -1.8, 0.15), Pk(3000, 4.0, 0.3),
                              Pk(5600, -4.5, 3.0), Pk(9000, -3.0, 4.0), Hs(10000, 2.0, 0.7)})},
        {"below and above the range", SetOf({Ls(12, 8.0, 0.7), Pk(16, -3.0, 0.6), Pk(250, -2.0, 1.0),
                                             Pk(2500, 3.0, 1.4), Hs(21500, -6.0, 0.7), Pk(22000, 4.0, 1.0)})},
        {"very wide", SetOf({Pk(800, 2.5, 0.03), Pk(90, 4.0, 0.2), Pk(4200, -3.5, 0.8), Pk(7300, 2.5, 2.5),
                             Hs(15000, -4.0, 0.3)})},
        {"wide shelves", SetOf({Ls(200, -5.0, 0.3), Hs(2000, 4.0, 0.25), Pk(40, 3.0, 0.5), Pk(11000, -3.0, 1.2),
                                Pk(19000, 5.0, 0.4)})},
    };
}

struct NamedCurve {
    std::string name;
    std::vector<CurvePoint> points;
};

// A smooth curve on `count` log-spaced points from 20 Hz to 20 kHz, at an absolute level the fit
// must ignore: a tilt and wide bumps and dips of a few dB, as a measured response looks once smoothed.
inline std::vector<CurvePoint> MeasuredLikeCurve(std::uint64_t seed, int count) {
    Lcg r(seed);
    const double level = r.Uniform(60, 90);
    const double tilt = r.Uniform(-1.5, 1.5); // dB per decade
    struct Bump {
        double octave, width, height;
    };
    std::vector<Bump> bumps;
    for (int k = 0; k < 7; ++k) bumps.push_back({r.Uniform(0, 10), r.Uniform(0.35, 1.5), r.Uniform(-5, 5)});
    std::vector<CurvePoint> out;
    for (int i = 0; i < count; ++i) {
        const double hz = 20 * std::pow(1000.0, static_cast<double>(i) / (count - 1));
        const double octave = std::log2(hz / 20);
        double dB = level + tilt * std::log10(hz / 1000);
        for (const Bump& b : bumps) {
            const double x = (octave - b.octave) / b.width;
            dB += b.height * std::exp(-0.5 * x * x);
        }
        out.push_back({hz, dB});
    }
    return out;
}

inline std::vector<NamedCurve> MeasuredLikeCurves(int count = 400) {
    std::vector<NamedCurve> out;
    for (std::uint64_t seed = 11; seed <= 14; ++seed)
        out.push_back({"measured-like #" + std::to_string(seed - 10), MeasuredLikeCurve(seed, count)});
    return out;
}

} // namespace orv::fitsets
