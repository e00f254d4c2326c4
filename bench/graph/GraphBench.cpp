/*
 * Times the drawing of the response graph at pixel ratios 1 and 2 on a 1920 by 800 area: the whole
 * frame composed, the layer of inactive curves redrawn, and one drag step through the graph
 * widget. Each benchmark builds the same 17-band microphone page. Scene's constructor prepares the
 * graph, recomputes every band, selects band 3 and draws the inactive curves before timing starts,
 * so each loop measures only its own step.
 */
#include "AddressSender.h"
#include "DrawnGraphPictures.h"
#include "GraphRenderer.h"
#include "GraphWidget.h"
#include "ParamModel.h"
#include "ResponseModel.h"
#include "SkinImageCache.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace orv {
namespace {

// The microphone page with one more equaliser band, so that all 17 list entries are in use, and
// every band lifted or cut so that the curves cover the plot.
std::unique_ptr<ParamModel> SeventeenBandPage() {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    m->CurrentPage = Mic1;
    const int first = m->PageFirstAddr[Mic1];
    const int last = m->PageLastAddr[Mic1];
    // Turns the first address whose singing-slot kind is not in the kEqBand..kLowPassItem range
    // into an equaliser band in slots 0 and 1; the break keeps it to that one address.
    for (int a = first; a <= last; ++a) {
        ParamRecord& r = m->ParamTable.at(kSingingSlot, a);
        if (r.Kind >= kEqBand && r.Kind <= kLowPassItem) continue;
        for (int slot : {0, 1}) {
            ParamRecord& b = m->ParamTable.at(slot, a);
            b.Kind = kEqBand;
            b.FreqIndex = 300;
            b.QIndex = 16;
            b.Gain = 250;
        }
        break;
    }
    int n = 0;
    for (int a = first; a <= last; ++a) {
        ParamRecord& r = m->ParamTable.at(kSingingSlot, a);
        if (r.Kind != kEqBand) continue;
        // Spreads gains and Q indices over the bands: n = 1 gives gain 250 + (37 - 100) = 187 and
        // Q index 13, n = 3 gives 261 and 23.
        r.Gain = 250 + ((n * 37) % 200 - 100);
        r.QIndex = 8 + (n * 5) % 30;
        r.BandOff = kFalse16;
        ++n;
    }
    return m;
}

struct Scene {
    explicit Scene(QSize area, qreal ratio = 1.0)
        : model(SeventeenBandPage()), response(*model, nullptr, host), renderer(response, *model, pictures) {
        renderer.PrepareGraph(area, ratio);
        response.RecomputeAllBands(true);
        response.SelectAndUpdateBand(3);
        renderer.DrawInactiveCurves();
    }
    // Members are built in this declaration order, not the initialiser list's, so model, host and
    // pictures exist before response and renderer take references to them.
    std::unique_ptr<ParamModel> model;
    NullBandListHost host;
    DrawnGraphPictures pictures;
    ResponseModel response;
    GraphRenderer renderer;
};

void BM_DrawGraph(benchmark::State& state) {
    Scene s(QSize(1920, 800), static_cast<qreal>(state.range(0)));
    // A page built with another band count is reported as an error instead of being timed.
    if (s.response.Bands().BandCount != 17) state.SkipWithError("the page does not have 17 bands");
    for (auto _ : state) {
        s.renderer.DrawGraph();
        // Keeps the compiler from dropping the draw, whose only result is the frame layer.
        benchmark::DoNotOptimize(s.renderer.FrameLayer().constBits());
    }
}
BENCHMARK(BM_DrawGraph)->Arg(1)->Arg(2)->ArgName("ratio")->Unit(benchmark::kMillisecond);

void BM_DrawInactiveCurves(benchmark::State& state) {
    Scene s(QSize(1920, 800), static_cast<qreal>(state.range(0)));
    for (auto _ : state) {
        s.renderer.DrawInactiveCurves();
        benchmark::DoNotOptimize(s.renderer.InactiveLayer().constBits());
    }
}
BENCHMARK(BM_DrawInactiveCurves)->Arg(1)->Arg(2)->ArgName("ratio")->Unit(benchmark::kMillisecond);

// One mouse move of a drag: the band follows the pointer, its curve and the total are recomputed,
// the frame is composed and the part it changed is handed to the repaint.
void BM_DragStepAndRedraw(benchmark::State& state) {
    auto model = SeventeenBandPage();
    NoDeviceSender sender;
    DrawnGraphPictures pictures;
    GraphWidget graph(*model, nullptr, sender, pictures);
    // Uses the widget itself rather than Scene, so the drag's mouse handling and frame composition
    // are included, with a sender that reaches no device.
    graph.PrepareGraph(QSize(1920, 800), static_cast<qreal>(state.range(0)));
    graph.Response().RecomputeAllBands(true);
    graph.Response().SelectAndUpdateBand(5);
    int x = 200;
    for (auto _ : state) {
        // Moves 7 pixels per step from 200 and starts over at 200 once x reaches 1800 (at 1803),
        // so the band always moves.
        x = x >= 1800 ? 200 : x + 7;
        graph.DragSelectedBand(x, 300, false);
        // Runs the redraw timer's work at once instead of waiting for it.
        graph.DrawWaveTick();
    }
}
BENCHMARK(BM_DragStepAndRedraw)->Arg(1)->Arg(2)->ArgName("ratio")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orv

int main(int argc, char** argv) {
    // Draws off screen unless the caller chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orv::InstallSkinFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
