// Cost of the response curves on a wide graph: the full recomputation of a page of 17 bands
// and the update of one band while it is dragged.
#include "ParamModel.h"
#include "ResponseModel.h"
#include "ValueScales.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orv;

// The sub-output page widened to 15 equaliser bands, some of them shelves, besides its
// high-pass and low-pass pairs of four sections each: 17 entries.
std::unique_ptr<ParamModel> SeventeenBandPage() {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    m->CurrentPage = SubOut;
    const int first = m->PageFirstAddr[SubOut];
    const int bandsFrom = first + 11;
    for (int k = 0; k < 15; ++k) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            ParamRecord& r = m->ParamTable.at(slot, bandsFrom + k);
            r = m->ParamTable.at(slot, bandsFrom);
            r.FreqIndex = 10 + 23 * k;
            r.Gain = 100 + 17 * k;
            r.QIndex = 5 * k;
            r.BandType = static_cast<std::uint8_t>(k % 3);
            r.AltQIndex = 2 * k;
        }
    }
    m->PageLastAddr[SubOut] = bandsFrom + 14;
    m->ParamTable.at(0, first + 7).Value = 0;   // 48 dB high-pass
    m->ParamTable.at(0, first + 8).Value = 60;
    m->ParamTable.at(0, first + 9).Value = 0;   // 48 dB low-pass
    m->ParamTable.at(0, first + 10).Value = 140;
    return m;
}

void BM_RecomputeAllBands(benchmark::State& state) {
    auto m = SeventeenBandPage();
    NullBandListHost host;
    ResponseModel response(*m, nullptr, host);
    response.PrepareGraph(static_cast<int>(state.range(0)), 600);
    response.RecomputeAllBands(false);
    if (response.Bands().BandCount != 17) state.SkipWithError("the page does not have 17 bands");
    for (auto _ : state) {
        response.RecomputeAllBands(false);
        benchmark::DoNotOptimize(response.TotalCurve().data());
    }
}
BENCHMARK(BM_RecomputeAllBands)->Arg(1920)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SelectAndUpdateBand(benchmark::State& state) {
    auto m = SeventeenBandPage();
    NullBandListHost host;
    ResponseModel response(*m, nullptr, host);
    response.PrepareGraph(1920, 600);
    response.RecomputeAllBands(false);
    const int n = static_cast<int>(state.range(0));
    int step = 0;
    for (auto _ : state) {
        // A drag: the band's frequency moves a little on every update.
        response.Bands()[n].FreqIndex = 100 + (step++ % 100);
        response.SelectAndUpdateBand(n);
        benchmark::DoNotOptimize(response.TotalCurve().data());
    }
}
// Band 3 is a peaking band; band 15 is the four-section high-pass pair.
BENCHMARK(BM_SelectAndUpdateBand)->Arg(3)->Arg(15)->Unit(benchmark::kMicrosecond);

} // namespace
