// Cost of the response curves on a wide graph: the full recomputation of a page of 17 bands
// and the update of one band while it is dragged.
//
//   dsp_bench --print-sections   prints, as JSON, the sections and grid frequencies that
//                                BM_RecomputeAllBands/1920 evaluates (for compare_scipy.py)
#include "FilterCalc.h"
#include "ParamModel.h"
#include "ResponseModel.h"
#include "ValueScales.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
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
    response.PrepareGraph(static_cast<int>(state.range(1)), 600);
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
// Band 3 is a peaking band; band 15 is the four-section high-pass pair. Graphs 1920 and 3840 pixels
// wide.
BENCHMARK(BM_SelectAndUpdateBand)
    ->ArgNames({"band", "width"})
    ->ArgsProduct({{3, 15}, {1920, 3840}})
    ->Unit(benchmark::kMicrosecond);

// The sections of the 17-band page as RecomputeAllBands evaluates them, each with the number of
// identical sections in cascade it stands for, and the frequencies of a 1920-pixel grid.
void PrintSections() {
    auto m = SeventeenBandPage();
    NullBandListHost host;
    ResponseModel response(*m, nullptr, host);
    response.PrepareGraph(1920, 600);
    response.RecomputeAllBands(true);
    std::printf("{\"sample_rate\": 48000,\n \"sections\": [");
    for (int n = 0; n < response.Bands().BandCount; ++n) {
        const EqBand& b = response.Bands()[n];
        response.ComputeBandCurve(b); // leaves the band's section in CurrentCoefficients
        const BiquadCoefficients& c = response.CurrentCoefficients;
        const int cascade = b.IsEqBand() ? 1 : CrossoverDesignFor(b.GainOrType, m->CurrentPage).sections;
        std::printf("%s\n  {\"sos\": [%.17g, %.17g, %.17g, %.17g, %.17g, %.17g], \"cascade\": %d}",
                    n ? "," : "", c.b0, c.b1, c.b2, c.a0, c.a1, c.a2, cascade);
    }
    std::printf("],\n \"frequencies\": [");
    const GraphGeometry& g = response.Geometry();
    for (int i = 0; i < g.GridCount; ++i)
        std::printf("%s%.9g", i ? ", " : "", static_cast<double>(g.GridFrequency(i)));
    std::printf("]}\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print-sections") == 0) {
        PrintSections();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
