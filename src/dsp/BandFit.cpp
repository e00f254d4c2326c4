#include "BandFit.h"

#include "FilterCalc.h"
#include "FilterSetText.h"
#include "MagnitudeSums.h"
#include "ParamModel.h"
#include "ResponseModel.h"
#include "ValueScales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

namespace orv {
namespace {

// What a difference of d dB costs: its square for the least-squares fit, its eighth power where the
// largest differences are brought down.
enum class Weighting { Squares, EighthPower };

double Penalty(double d, Weighting w) {
    const double d2 = d * d;
    return w == Weighting::Squares ? d2 : (d2 * d2) * (d2 * d2);
}

// ---- The page on the fit grid, as the graph evaluates it ----

// The bands make up for at most this much of the page's crossovers. Within a crossover's edge (where
// it takes away less) the page is fitted to the target itself; beyond it the bands are fitted to the
// target plus this much and the rest of the fall is left to the crossover, so that they never stack
// boosts to undo a high-pass. Those frequencies are not counted in the fit's errors.
constexpr double kCrossoverMakeUpDb = 3.0;

// The page's band list and curves on a graph kFitGraphWidth wide, and the fit points: the grid
// columns between kFitLowHz and kFitHighHz that the target covers.
struct PageCurves {
    PageCurves(ParamModel& model, const TargetCurve& target) : response(model, nullptr, host) {
        response.PrepareGraph(kFitGraphWidth, kFitGraphHeight);
        response.RecomputeAllBands(true);
        const GraphGeometry& g = response.Geometry();
        const BandList& bands = response.Bands();
        for (int i = 0; i < g.GridCount; ++i) {
            const float f = g.GridFrequency(i);
            if (f < kFitLowHz || f > kFitHighHz) continue;
            ++candidates;
            if (!target.Covers(f)) continue;
            double passed = 0;
            for (int n = 0; n < bands.BandCount; ++n)
                if (!bands[n].IsEqBand()) passed += response.BandCurveAt(i, n);
            const double level = target.LevelAt(f);
            const bool within = passed >= -kCrossoverMakeUpDb;
            columns.push_back(static_cast<std::size_t>(i));
            hz.push_back(f);
            crossovers.push_back(passed);
            measured.push_back(within);
            levels.push_back(within ? level : level + passed + kCrossoverMakeUpDb);
        }
    }

    // A curve of the page's bands at the fit points.
    template <typename T> void Gather(std::span<const float> curve, T* out) const {
        for (std::size_t i = 0; i < columns.size(); ++i) out[i] = curve[columns[i]];
    }

    NullBandListHost host;
    ResponseModel response;
    int candidates = 0;               // grid columns between kFitLowHz and kFitHighHz
    std::vector<std::size_t> columns; // the fit points
    std::vector<float> hz;
    std::vector<double> crossovers; // the crossovers' sum
    std::vector<bool> measured;     // within the crossovers' edges: counted in the errors
    std::vector<double> levels;     // what the page is fitted to
};

FitQuality Measure(const PageCurves& page) {
    FitQuality q;
    q.candidates = page.candidates;
    std::vector<double> total(page.columns.size());
    page.Gather(page.response.TotalCurve(), total.data());
    double squares = 0;
    for (std::size_t i = 0; i < total.size(); ++i) {
        if (!page.measured[i]) continue;
        ++q.points;
        const double d = std::fabs(total[i] - page.levels[i]);
        squares += d * d;
        if (d > q.maxDb) {
            q.maxDb = d;
            q.worstHz = page.hz[i];
        }
    }
    q.rmsDb = q.points == 0 ? 0 : std::sqrt(squares / q.points);
    return q;
}

// ---- Continuous bands ----

// ln frequency, gain in dB, and ln Q (peaking) or ln slope (shelves).
constexpr int kParams = 3;

struct Band {
    BandShape shape = BandShape::Peaking;
    std::array<double, kParams> p{};
};

struct Limits {
    std::array<double, kParams> lo;
    std::array<double, kParams> hi;
};

const Limits& LimitsOf(BandShape shape) {
    static const auto make = [](int qLast) {
        return Limits{{std::log(FrequencyAt(1)), GainDb(kGainMin), std::log(QAt(0))},
                      {std::log(FrequencyAt(kFrequencyCount - 1)), GainDb(kGainMax), std::log(QAt(qLast))}};
    };
    static const Limits peaking = make(kQCount - 1);
    static const Limits shelf = make(kAltQMax);
    return shape == BandShape::Peaking ? peaking : shelf;
}

Band Clamped(Band b) {
    const Limits& l = LimitsOf(b.shape);
    for (int j = 0; j < kParams; ++j) b.p[j] = std::clamp(b.p[j], l.lo[j], l.hi[j]);
    return b;
}

BiquadCoefficients Design(const Band& b) {
    const double hz = std::exp(b.p[0]);
    const double x = std::exp(b.p[2]);
    switch (b.shape) {
    case BandShape::LowShelf: return DesignLowShelf(hz, kGraphSampleRate, 0, x, b.p[1]);
    case BandShape::HighShelf: return DesignHighShelf(hz, kGraphSampleRate, 0, x, b.p[1]);
    case BandShape::Peaking: break;
    }
    return DesignPeaking(hz, kGraphSampleRate, 0, x, b.p[1]);
}

MagnitudeSums SumsOf(const Band& b) { return SumsOf(Design(b)); }

constexpr double kDbPerNeper = 4.342944819032518; // 10 / ln 10

// Levels of continuous bands on the fit frequencies, by the graph's formula in double precision.
class Grid {
public:
    explicit Grid(std::span<const float> hz) {
        for (float f : hz) phi_.push_back(GridPhiAt(f));
    }
    int size() const { return static_cast<int>(phi_.size()); }

    void Levels(const Band& b, double* out) const {
        const MagnitudeSums s = SumsOf(b);
        double previous = 0;
        for (std::size_t i = 0; i < phi_.size(); ++i) {
            const double num = s.Numerator(phi_[i]);
            const double den = s.Denominator(phi_[i]);
            previous = num > 0 && den > 0 ? kDbPerNeper * std::log(num / den) : previous;
            out[i] = previous;
        }
    }

    // The derivatives of the band's level by each of its parameters: the sums are differentiated
    // numerically (central differences), the level then exactly, with no logarithm per point.
    void Slopes(const Band& b, std::array<double*, kParams> out) const {
        static constexpr std::array<double, kParams> kStep{1e-6, 1e-5, 1e-6};
        const MagnitudeSums s = SumsOf(b);
        std::array<MagnitudeSums, kParams> d{};
        for (int j = 0; j < kParams; ++j) {
            Band up = b, down = b;
            up.p[j] += kStep[j];
            down.p[j] -= kStep[j];
            const MagnitudeSums u = SumsOf(up), w = SumsOf(down);
            const double k = 1 / (2 * kStep[j]);
            d[j] = {(u.N0 - w.N0) * k, (u.N1 - w.N1) * k, (u.N2 - w.N2) * k,
                    (u.D0 - w.D0) * k, (u.D1 - w.D1) * k, (u.D2 - w.D2) * k};
        }
        for (std::size_t i = 0; i < phi_.size(); ++i) {
            const double p = phi_[i];
            const double num = s.Numerator(p);
            const double den = s.Denominator(p);
            const bool usable = num > 0 && den > 0;
            const double inum = usable ? 1 / num : 0;
            const double iden = usable ? 1 / den : 0;
            for (int j = 0; j < kParams; ++j) {
                out[j][i] = kDbPerNeper * (d[j].Numerator(p) * inum - d[j].Denominator(p) * iden);
            }
        }
    }

private:
    std::vector<float> phi_;
};

// a . b with four sums at once, which the processor overlaps.
double Dot(const double* a, const double* b, std::size_t n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; ++i) s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}

// Solves M x = b for a symmetric positive definite M (n x n, row-major) in place; false when M is
// not positive definite.
bool SolveCholesky(std::vector<double>& M, std::vector<double>& b, int n) {
    for (int j = 0; j < n; ++j) {
        double d = M[j * n + j];
        for (int k = 0; k < j; ++k) d -= M[j * n + k] * M[j * n + k];
        if (!(d > 0)) return false;
        const double l = std::sqrt(d);
        M[j * n + j] = l;
        for (int i = j + 1; i < n; ++i) {
            double s = M[i * n + j];
            for (int k = 0; k < j; ++k) s -= M[i * n + k] * M[j * n + k];
            M[i * n + j] = s / l;
        }
    }
    for (int i = 0; i < n; ++i) {
        double s = b[i];
        for (int k = 0; k < i; ++k) s -= M[i * n + k] * b[k];
        b[i] = s / M[i * n + i];
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int k = i + 1; k < n; ++k) s -= M[k * n + i] * b[k];
        b[i] = s / M[i * n + i];
    }
    return true;
}

// Bands with continuous parameters fitted to a goal curve by least squares (Levenberg-Marquardt,
// with the parameters held inside the device's ranges).
class ContinuousFit {
public:
    ContinuousFit(const Grid& grid, std::vector<double> goal) : grid_(grid), goal_(std::move(goal)) {}

    const std::vector<Band>& Bands() const { return bands_; }
    int Count() const { return static_cast<int>(bands_.size()); }
    int Points() const { return grid_.size(); }

    void Add(const Band& b) {
        bands_.push_back(Clamped(b));
        levels_.emplace_back(static_cast<std::size_t>(grid_.size()));
        grid_.Levels(bands_.back(), levels_.back().data());
    }
    void Set(int k, const Band& b) {
        bands_[static_cast<std::size_t>(k)] = Clamped(b);
        grid_.Levels(bands_[static_cast<std::size_t>(k)], levels_[static_cast<std::size_t>(k)].data());
    }
    void Remove(int k) {
        bands_.erase(bands_.begin() + k);
        levels_.erase(levels_.begin() + k);
    }

    // goal - sum of the bands.
    std::vector<double> Residual() const {
        std::vector<double> r = goal_;
        for (const auto& l : levels_)
            for (std::size_t i = 0; i < r.size(); ++i) r[i] -= l[i];
        return r;
    }
    double Cost() const {
        double c = 0;
        for (double r : Residual()) c += r * r;
        return c;
    }

    // Moves the parameters of the bands in `movable` (the others stay) to a local minimum of the cost.
    double Refine(const std::vector<int>& movable, int maxIterations);

private:
    const Grid& grid_;
    std::vector<double> goal_;
    std::vector<Band> bands_;
    std::vector<std::vector<double>> levels_;
};

double ContinuousFit::Refine(const std::vector<int>& movable, int maxIterations) {
    const std::size_t n = static_cast<std::size_t>(grid_.size());
    const int m = kParams * static_cast<int>(movable.size());
    std::vector<double> r = Residual(); // goal - sum: the model is the negative of the residual
    double cost = Dot(r.data(), r.data(), n);
    std::vector<double> J(n * static_cast<std::size_t>(m));
    std::vector<double> A(static_cast<std::size_t>(m * m)), g(static_cast<std::size_t>(m));
    std::vector<Band> trialBands(movable.size());
    std::vector<std::vector<double>> trialLevels(movable.size(), std::vector<double>(n));
    std::vector<double> trialR(n);
    double lambda = 1e-3;

    for (int iteration = 0; iteration < maxIterations; ++iteration) {
        for (std::size_t a = 0; a < movable.size(); ++a) {
            double* col = J.data() + a * kParams * n;
            grid_.Slopes(bands_[static_cast<std::size_t>(movable[a])], {col, col + n, col + 2 * n});
        }
        // Normal equations of the model's change: J d ~ r.
        for (int u = 0; u < m; ++u) {
            const double* cu = J.data() + static_cast<std::size_t>(u) * n;
            g[u] = Dot(cu, r.data(), n);
            for (int v = 0; v <= u; ++v) {
                const double* cv = J.data() + static_cast<std::size_t>(v) * n;
                A[u * m + v] = A[v * m + u] = Dot(cu, cv, n);
            }
        }
        // A parameter at a limit that the gradient pushes further out stays where it is.
        std::vector<bool> held(static_cast<std::size_t>(m));
        for (int u = 0; u < m; ++u) {
            const Band& b = bands_[static_cast<std::size_t>(movable[static_cast<std::size_t>(u / kParams)])];
            const int j = u % kParams;
            const Limits& l = LimitsOf(b.shape);
            held[u] = (b.p[j] <= l.lo[j] && g[u] < 0) || (b.p[j] >= l.hi[j] && g[u] > 0);
        }

        bool accepted = false;
        const double before = cost;
        while (!accepted && lambda < 1e10) {
            std::vector<double> M = A, d = g;
            for (int u = 0; u < m; ++u) {
                M[u * m + u] += lambda * (A[u * m + u] + 1e-9) + 1e-12;
                if (held[u]) {
                    for (int v = 0; v < m; ++v) M[u * m + v] = M[v * m + u] = 0;
                    M[u * m + u] = 1;
                    d[u] = 0;
                }
            }
            if (!SolveCholesky(M, d, m)) {
                lambda *= 4;
                continue;
            }
            trialR = goal_;
            for (std::size_t k = 0; k < bands_.size(); ++k) {
                const auto slot = std::find(movable.begin(), movable.end(), static_cast<int>(k));
                if (slot != movable.end()) continue;
                for (std::size_t i = 0; i < n; ++i) trialR[i] -= levels_[k][i];
            }
            for (std::size_t a = 0; a < movable.size(); ++a) {
                Band b = bands_[static_cast<std::size_t>(movable[a])];
                for (int j = 0; j < kParams; ++j) b.p[j] += d[a * kParams + static_cast<std::size_t>(j)];
                trialBands[a] = Clamped(b);
                grid_.Levels(trialBands[a], trialLevels[a].data());
                for (std::size_t i = 0; i < n; ++i) trialR[i] -= trialLevels[a][i];
            }
            const double trialCost = Dot(trialR.data(), trialR.data(), n);
            if (trialCost < cost) {
                accepted = true;
                cost = trialCost;
                r.swap(trialR);
                for (std::size_t a = 0; a < movable.size(); ++a) {
                    bands_[static_cast<std::size_t>(movable[a])] = trialBands[a];
                    levels_[static_cast<std::size_t>(movable[a])].swap(trialLevels[a]);
                }
                lambda = std::max(lambda * 0.3, 1e-9);
            } else {
                lambda *= 4;
            }
        }
        if (!accepted || before - cost <= 1e-7 * before + 1e-12) break;
    }
    return cost;
}

// ---- Device codes ----

struct Codes {
    int bandType = 0;
    int freq = 1;
    int gain = kGainZero;
    int q = 16;     // peaking Q index
    int slope = 10; // shelf slope index
};

int BandTypeOf(BandShape s) {
    return s == BandShape::Peaking ? 0 : s == BandShape::LowShelf ? 1 : 2;
}

// The nearest codes; the Q index of a shelf and the slope index of a peaking band are left at -1
// (the band keeps what it had).
Codes Quantised(const Band& b) {
    Codes c;
    c.bandType = BandTypeOf(b.shape);
    c.freq = NearestFrequencyIndex(std::exp(b.p[0]));
    c.gain = ClampGain(RoundHalfEven(b.p[1] * 10 + kGainZero));
    const int shape = NearestQIndex(std::exp(b.p[2]));
    c.q = b.shape == BandShape::Peaking ? shape : -1;
    c.slope = b.shape == BandShape::Peaking ? -1 : std::min(shape, kAltQMax);
    return c;
}

// The continuous band that the codes stand for.
Band BandOfCodes(const Codes& c) {
    const BandShape shape = ShapeOfBandType(c.bandType);
    return {shape, {std::log(FrequencyAt(c.freq)), GainDb(c.gain),
                    std::log(QAt(shape == BandShape::Peaking ? c.q : c.slope))}};
}

// ---- Where to put the next band ----

// Bands that would take up a part of the residual (goal - sum): for the two runs of one sign that
// cost the most, a peaking band at the run's peak as wide as its half-height, and a shelf where
// the run reaches an end of the range.
std::vector<Band> Proposals(const std::vector<double>& residual, std::span<const float> hz, Weighting w) {
    struct Run {
        std::size_t begin, end;
        double energy;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < residual.size();) {
        std::size_t j = i;
        double energy = 0;
        while (j < residual.size() && (residual[j] >= 0) == (residual[i] >= 0)) {
            energy += Penalty(residual[j], w);
            ++j;
        }
        runs.push_back({i, j, energy});
        i = j;
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.energy != b.energy ? a.energy > b.energy : a.begin < b.begin; });
    if (runs.size() > 2) runs.resize(2);

    std::vector<Band> out;
    for (const Run& run : runs) {
        std::size_t peak = run.begin;
        for (std::size_t i = run.begin; i < run.end; ++i)
            if (std::fabs(residual[i]) > std::fabs(residual[peak])) peak = i;
        const double height = residual[peak];
        std::size_t lo = peak, hi = peak;
        while (lo > run.begin && std::fabs(residual[lo - 1]) > std::fabs(height) / 2) --lo;
        while (hi + 1 < run.end && std::fabs(residual[hi + 1]) > std::fabs(height) / 2) ++hi;
        const double octaves = std::max(std::log2(static_cast<double>(hz[hi]) / hz[lo]), 1.0 / 36);
        out.push_back({BandShape::Peaking, {std::log(hz[peak]), height, std::log(QFromBandwidth(octaves))}});
        if (run.begin == 0) out.push_back({BandShape::LowShelf, {std::log(hz[hi]), height, 0.0}});
        if (run.end == residual.size()) out.push_back({BandShape::HighShelf, {std::log(hz[lo]), height, 0.0}});
    }
    return out;
}

// The filters of a filter set as starting bands, held to the device's ranges; where there are more
// filters than bands, those with the most energy on the fit grid.
std::vector<Band> BandsFromFilters(const FilterSet& set, const Grid& grid, int most) {
    std::vector<Band> bands;
    std::vector<std::pair<double, std::size_t>> order; // -energy, index
    std::vector<double> levels(static_cast<std::size_t>(grid.size()));
    for (const FilterSpec& f : set.filters) {
        if (f.empty || !f.on) continue;
        Band b{f.shape, {std::log(f.fcHz), f.gainDb, std::log(f.q)}};
        if (f.shape != BandShape::Peaking) b.p[2] = std::log(ShelfSlopeForQ(f.gainDb, f.q));
        bands.push_back(Clamped(b));
        grid.Levels(bands.back(), levels.data());
        order.emplace_back(-Dot(levels.data(), levels.data(), levels.size()), bands.size() - 1);
    }
    std::sort(order.begin(), order.end());
    std::vector<Band> out;
    for (std::size_t k = 0; k < order.size() && static_cast<int>(k) < most; ++k) out.push_back(bands[order[k].second]);
    return out;
}

std::vector<int> AllOf(int count) {
    std::vector<int> v(static_cast<std::size_t>(count));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The continuous fit only finds where the search on the codes starts, so it looks at every other
// fit point (and the last).
template <typename T> std::vector<T> Coarse(std::span<const T> fine) {
    std::vector<T> out;
    for (std::size_t i = 0; i < fine.size(); i += 2) out.push_back(fine[i]);
    if (fine.size() % 2 == 0 && !fine.empty()) out.push_back(fine.back());
    return out;
}

// The codes of at most `most` bands for the goal, from the lowest frequency up.
std::vector<Codes> FitContinuous(const TargetCurve& target, std::span<const float> fineHz,
                                 const std::vector<double>& goal, int most) {
    const std::vector<float> hz = Coarse<float>(fineHz);
    const Grid grid(hz);
    ContinuousFit fit(grid, Coarse<double>(goal));
    if (target.IsFilterSet()) {
        for (const Band& b : BandsFromFilters(target.Filters(), grid, most)) fit.Add(b);
        if (fit.Count() > 0) fit.Refine(AllOf(fit.Count()), 100);
    }
    // A curve this close needs no further band.
    const double enough = 1e-4 * fit.Points(); // an RMS error of 0.01 dB
    while (fit.Count() < most && fit.Cost() > enough) {
        const std::vector<double> residual = fit.Residual();
        double bestCost = HUGE_VAL;
        Band best;
        for (const Band& candidate : Proposals(residual, hz, Weighting::Squares)) {
            fit.Add(candidate);
            const double c = fit.Refine({fit.Count() - 1}, 25);
            if (c < bestCost) {
                bestCost = c;
                best = fit.Bands().back();
            }
            fit.Remove(fit.Count() - 1);
        }
        fit.Add(best);
        fit.Refine(AllOf(fit.Count()), 10);
    }
    if (fit.Count() > 0) fit.Refine(AllOf(fit.Count()), 300);

    // Each band in turn, the strongest first, goes to its nearest codes while the bands not yet
    // placed make up for the step.
    std::vector<std::pair<double, int>> order;
    std::vector<double> levels(static_cast<std::size_t>(grid.size()));
    for (int k = 0; k < fit.Count(); ++k) {
        grid.Levels(fit.Bands()[static_cast<std::size_t>(k)], levels.data());
        order.emplace_back(-Dot(levels.data(), levels.data(), levels.size()), k);
    }
    std::sort(order.begin(), order.end());
    std::vector<int> loose = AllOf(fit.Count());
    std::vector<Codes> codes(static_cast<std::size_t>(fit.Count()));
    for (const auto& [energy, k] : order) {
        codes[static_cast<std::size_t>(k)] = Quantised(fit.Bands()[static_cast<std::size_t>(k)]);
        fit.Set(k, BandOfCodes(codes[static_cast<std::size_t>(k)]));
        loose.erase(std::find(loose.begin(), loose.end(), k));
        if (!loose.empty()) fit.Refine(loose, 20);
    }
    std::sort(codes.begin(), codes.end(), [](const Codes& a, const Codes& b) {
        return std::tie(a.freq, a.bandType, a.gain, a.q, a.slope) < std::tie(b.freq, b.bandType, b.gain, b.q, b.slope);
    });
    return codes;
}

bool IsSendable(const Codes& c) {
    return c.bandType >= 0 && c.bandType <= 2 && c.freq >= 1 && c.freq < kFrequencyCount && c.gain >= kGainMin &&
           c.gain <= kGainMax && c.q >= 0 && c.q < kQCount && c.slope >= 0 && c.slope <= kAltQMax;
}

// A local search on the codes of the page's bands, each candidate evaluated by the response model
// itself, so that what it minimises is exactly what the graph draws.
class CodeSearch {
public:
    CodeSearch(PageCurves& page, std::vector<int> numbers, const std::vector<Codes>& codes)
        : page_(page), numbers_(std::move(numbers)), target_(page.levels), sum_(page.crossovers),
          codes_(codes), probe_(target_.size()) {
        for (std::size_t k = 0; k < numbers_.size(); ++k) {
            Evaluate(k, codes_[k]);
            curves_.push_back(probe_);
            for (std::size_t i = 0; i < sum_.size(); ++i) sum_[i] += probe_[i];
        }
        cost_ = Cost(sum_);
    }

    const std::vector<Codes>& Chosen() const { return codes_; }
    double Cost() const { return cost_; }
    void Weigh(Weighting w) {
        weighting_ = w;
        cost_ = Cost(sum_);
    }
    // target - the page's curve, at the fit points.
    std::vector<double> Residual() const {
        std::vector<double> r(target_.size());
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = target_[i] - sum_[i];
        return r;
    }

    // The cost if band k had the codes (infinite for codes the device cannot take).
    double Peek(std::size_t k, const Codes& c) {
        const double cost = IsSendable(c) ? TrialCost(k, c) : HUGE_VAL;
        Evaluate(k, codes_[k]);
        return cost;
    }

    // Band k takes the codes; false (and nothing changed) unless the cost falls.
    bool Try(std::size_t k, const Codes& c) {
        if (!IsSendable(c)) return false;
        const double trial = TrialCost(k, c);
        if (!(trial < cost_ * (1 - 1e-12))) return false;
        cost_ = trial;
        codes_[k] = c;
        Keep(k);
        return true;
    }

    // Steps the codes of the movable bands, one or two fields at a time, while the cost falls.
    void Improve(const std::vector<bool>& movable) {
        static constexpr std::array<std::array<int, 3>, 18> kMoves{{
            {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1},
            {1, 0, 1}, {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}, {1, 1, 0}, {1, -1, 0},
            {-1, 1, 0}, {-1, -1, 0}, {0, 1, 1}, {0, 1, -1}, {0, -1, 1}, {0, -1, -1},
        }};
        for (int pass = 0; pass < 60; ++pass) {
            bool improved = false;
            for (std::size_t k = 0; k < numbers_.size(); ++k) {
                if (!movable[k]) continue;
                for (const auto& move : kMoves) {
                    // Follow a move for as long as it helps.
                    for (;;) {
                        Codes c = codes_[k];
                        c.freq += move[0];
                        c.gain += move[1];
                        (c.bandType == 0 ? c.q : c.slope) += move[2];
                        if (!Try(k, c)) break;
                        improved = true;
                    }
                }
            }
            if (!improved) break;
        }
        // Leave every band of the response model at its chosen codes.
        for (std::size_t k = 0; k < numbers_.size(); ++k) Evaluate(k, codes_[k]);
    }

    // Moves each band's frequency one or two steps in turn, lets it and its neighbours settle, and
    // keeps the outcome when it is better: a way out of the places where single steps get stuck.
    void Kick(const std::vector<bool>& movable) {
        for (std::size_t k = 0; k < numbers_.size(); ++k) {
            if (!movable[k]) continue;
            for (int step : {-2, -1, 1, 2}) {
                const auto saved = std::make_tuple(codes_, curves_, sum_, cost_);
                Codes c = codes_[k];
                c.freq += step;
                if (!IsSendable(c)) continue;
                ForceCodes(k, c);
                Improve(Near(k, movable));
                if (cost_ < std::get<3>(saved) * (1 - 1e-9)) continue;
                std::tie(codes_, curves_, sum_, cost_) = saved;
            }
        }
        for (std::size_t k = 0; k < numbers_.size(); ++k) Evaluate(k, codes_[k]);
    }

private:
    // Band k and the four movable bands nearest to it in frequency.
    std::vector<bool> Near(std::size_t k, const std::vector<bool>& movable) const {
        std::vector<std::pair<int, std::size_t>> distance;
        for (std::size_t j = 0; j < numbers_.size(); ++j)
            if (movable[j]) distance.emplace_back(std::abs(codes_[j].freq - codes_[k].freq), j);
        std::sort(distance.begin(), distance.end());
        std::vector<bool> near(numbers_.size());
        for (std::size_t j = 0; j < distance.size() && j < 5; ++j) near[distance[j].second] = true;
        return near;
    }
    void ForceCodes(std::size_t k, const Codes& c) {
        Evaluate(k, c);
        codes_[k] = c;
        Keep(k);
        cost_ = Cost(sum_);
    }
    // Band k's curve becomes the one just evaluated.
    void Keep(std::size_t k) {
        for (std::size_t i = 0; i < sum_.size(); ++i) {
            sum_[i] += probe_[i] - curves_[k][i];
            curves_[k][i] = probe_[i];
        }
    }
    // Evaluates band k with the codes into probe_.
    void Evaluate(std::size_t k, const Codes& c) {
        EqBand& b = page_.response.Bands()[numbers_[k]];
        b.BandType = c.bandType;
        b.FreqIndex = c.freq;
        b.GainOrType = c.gain;
        b.QIndex = c.q;
        b.AltQIndex = c.slope;
        b.BandOff = kFalse16;
        page_.response.ComputeBandCurve(b);
        page_.Gather(page_.response.BandCurve(numbers_[k]), probe_.data());
    }
    double TrialCost(std::size_t k, const Codes& c) {
        Evaluate(k, c);
        double cost = 0;
        for (std::size_t i = 0; i < sum_.size(); ++i) {
            const double d = sum_[i] - curves_[k][i] + probe_[i] - target_[i];
            cost += Penalty(d, weighting_);
        }
        return cost;
    }
    double Cost(const std::vector<double>& sum) const {
        double cost = 0;
        for (std::size_t i = 0; i < sum.size(); ++i) cost += Penalty(sum[i] - target_[i], weighting_);
        return cost;
    }

    PageCurves& page_;
    std::vector<int> numbers_;
    std::vector<double> target_;
    std::vector<double> sum_;
    std::vector<Codes> codes_;
    std::vector<std::vector<float>> curves_;
    std::vector<float> probe_;
    Weighting weighting_ = Weighting::Squares;
    double cost_ = 0;
};

// Codes of single bands that would each take up a part of the residual.
std::vector<Codes> BandsForResidual(std::span<const float> fineHz, const std::vector<double>& fineResidual) {
    const std::vector<float> hz = Coarse<float>(fineHz);
    const std::vector<double> residual = Coarse<double>(fineResidual);
    const Grid grid(hz);
    ContinuousFit fit(grid, residual);
    std::vector<Codes> out;
    for (const Band& candidate : Proposals(residual, hz, Weighting::EighthPower)) {
        fit.Add(candidate);
        fit.Refine({0}, 25);
        out.push_back(Quantised(fit.Bands().back()));
        fit.Remove(0);
    }
    return out;
}

} // namespace

std::string QualityText(const FitQuality& q) {
    std::string where = q.points == q.candidates ? std::to_string(q.points) + " points from 20 Hz to 20 kHz"
                                                 : std::to_string(q.points) + " of the " + std::to_string(q.candidates) +
                                                       " points from 20 Hz to 20 kHz; the others lie beyond the "
                                                       "target's ends or the page's crossovers";
    if (q.points == 0) return "no error measured (" + where + ")";
    return "largest error " + FixedText(q.maxDb, 3) + " dB at " + FixedText(q.worstHz, q.worstHz < 100 ? 1 : 0) +
           " Hz, RMS error " + FixedText(q.rmsDb, 3) + " dB (" + where + ")";
}

FitQuality MeasurePageFit(ParamModel& model, const TargetCurve& target) {
    return Measure(PageCurves(model, target));
}

PageFit FitPageToTarget(ParamModel& model, const TargetCurve& target) {
    PageCurves page(model, target);
    const BandList& bands = page.response.Bands();
    std::vector<int> eq;
    for (int n = 0; n < bands.BandCount; ++n)
        if (bands[n].IsEqBand()) eq.push_back(n);
    if (eq.empty()) throw FitError("the page has no equaliser bands");
    if (std::find(page.measured.begin(), page.measured.end(), true) == page.measured.end())
        throw FitError("no frequency between 20 Hz and 20 kHz is both in the target and passed by the page's crossovers");

    // The crossovers stay: the bands are fitted to what they leave.
    std::vector<double> goal = page.levels;
    for (std::size_t i = 0; i < goal.size(); ++i) goal[i] -= page.crossovers[i];

    const std::vector<Codes> fitted = FitContinuous(target, page.hz, goal, static_cast<int>(eq.size()));

    // The fitted bands go to the page's bands in order; the ones left over are made flat.
    const int slot = std::min<int>(model.CurrentMode, kDanceSlot);
    PageFit result;
    std::vector<Codes> codes;
    std::vector<bool> used;
    for (std::size_t k = 0; k < eq.size(); ++k) {
        const ParamRecord& before = model.ParamTable.at(slot, bands[eq[k]].Address);
        result.bands.push_back({bands[eq[k]].Address, before, before});
        Codes c;
        if (k < fitted.size()) {
            c = fitted[k];
        } else {
            // Any type other than peaking and high shelf is drawn as a low shelf.
            c.bandType = before.BandType == 0 || before.BandType == 2 ? before.BandType : 1;
            c.freq = std::clamp(before.FreqIndex, 1, kFrequencyCount - 1);
            c.gain = kGainZero;
        }
        if (c.q < 0) c.q = ClampQ(before.QIndex);
        if (c.slope < 0) c.slope = ClampAltQ(before.AltQIndex);
        codes.push_back(c);
        used.push_back(k < fitted.size());
    }
    CodeSearch search(page, eq, codes);
    search.Improve(used);
    search.Weigh(Weighting::EighthPower);
    // The bands left over take up what the codes could not follow, where the differences are largest.
    for (std::size_t k = fitted.size(); k < eq.size(); ++k) {
        // A band that would take up less than a tenth of what is left stays flat.
        double bestCost = search.Cost() * 0.9;
        std::optional<Codes> best;
        for (Codes c : BandsForResidual(page.hz, search.Residual())) {
            if (c.q < 0) c.q = codes[k].q;
            if (c.slope < 0) c.slope = codes[k].slope;
            const double cost = search.Peek(k, c);
            if (cost < bestCost) {
                bestCost = cost;
                best = c;
            }
        }
        if (!best || !search.Try(k, *best)) break;
        used[k] = true;
        search.Improve(used);
    }
    search.Improve(used);
    search.Kick(used);
    search.Improve(used);
    codes = search.Chosen();

    // The page's bands in order of frequency, the flat ones last; the order does not change the sum.
    std::vector<std::size_t> order(eq.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (used[a] != used[b]) return static_cast<bool>(used[a]);
        if (used[a] && codes[a].freq != codes[b].freq) return codes[a].freq < codes[b].freq;
        return a < b;
    });
    for (std::size_t k = 0; k < eq.size(); ++k) {
        FittedBand& f = result.bands[k];
        const Codes& c = codes[order[k]];
        if (used[order[k]]) {
            f.after.BandType = static_cast<std::uint8_t>(c.bandType);
            f.after.FreqIndex = c.freq;
            f.after.Gain = c.gain;
            if (c.bandType == 0)
                f.after.QIndex = c.q;
            else
                f.after.AltQIndex = c.slope;
        } else {
            f.after.Gain = kGainZero;
        }
        f.after.BandOff = kFalse16;
        WriteBandFields(model, f.address, f.after);
    }
    page.response.RecomputeAllBands(true);
    result.quality = Measure(page);
    return result;
}

} // namespace orv
