// The page fit: how long a fit of a 15-band page takes, and how close it comes on the made-up
// target sets (counters max_dB and rms_dB of the fitted page's curve against the target), beside
// what importing the filter sets one filter to one band gives.
#include "BandFit.h"
#include "FitTestSets.h"
#include "FilterSetText.h"
#include "ParamModel.h"
#include "ResponseModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orv;

// The music page: 15 equaliser bands, its high-pass off, the start-up table's boosts and cut.
std::unique_ptr<ParamModel> MusicPage() {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    m->CurrentPage = Music;
    return m;
}

void Report(benchmark::State& state, const PageFit& fit) {
    state.counters["max_dB"] = fit.quality.maxDb;
    state.counters["rms_dB"] = fit.quality.rmsDb;
}

void RunFit(benchmark::State& state, const TargetCurve& target) {
    PageFit fit;
    for (auto _ : state) {
        auto m = MusicPage();
        fit = FitPageToTarget(*m, target);
        benchmark::DoNotOptimize(fit.bands.data());
    }
    Report(state, fit);
}

// A 400-point measured-like curve: the speed goal.
void BM_FitCurve400(benchmark::State& state) {
    const auto curves = fitsets::MeasuredLikeCurves(400);
    RunFit(state, TargetCurve::FromPoints(curves[static_cast<std::size_t>(state.range(0))].points));
}
BENCHMARK(BM_FitCurve400)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FitRepresentableSet(benchmark::State& state) {
    const auto sets = fitsets::RepresentableSets();
    RunFit(state, TargetCurve::FromFilterSet(sets[static_cast<std::size_t>(state.range(0))].set));
}
BENCHMARK(BM_FitRepresentableSet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FitBeyondRangeSet(benchmark::State& state) {
    const auto sets = fitsets::BeyondRangeSets();
    RunFit(state, TargetCurve::FromFilterSet(sets[static_cast<std::size_t>(state.range(0))].set));
}
BENCHMARK(BM_FitBeyondRangeSet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same sets imported one filter to one band, for comparison (the rest of the page flat).
void BM_ImportBeyondRangeSet(benchmark::State& state) {
    const auto sets = fitsets::BeyondRangeSets();
    const FilterSet& set = sets[static_cast<std::size_t>(state.range(0))].set;
    FitQuality quality;
    for (auto _ : state) {
        auto m = MusicPage();
        NullBandListHost host;
        ResponseModel response(*m, nullptr, host);
        response.BuildBandList();
        ApplyFilterSet(*m, response.Bands(), set, RestOfPage::Flat);
        quality = MeasurePageFit(*m, TargetCurve::FromFilterSet(set));
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["max_dB"] = quality.maxDb;
    state.counters["rms_dB"] = quality.rmsDb;
}
BENCHMARK(BM_ImportBeyondRangeSet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
