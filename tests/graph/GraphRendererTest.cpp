#include "GraphFixture.h"

#include "GraphLevels.h"

namespace orv::test {
namespace {

// Pixels in the box that are near white: only the readout draws those.
int BrightPixels(const QImage& img, QRect box) {
    int n = 0;
    box = box.intersected(img.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 150 && c.green() > 150 && c.blue() > 150;
        }
    return n;
}

using GraphReadout = GraphFixture;

// Which band a readout case selects, and how the table is set up for it.
enum class Pick { EqBand, EqBandNearTheRightEdge, HighPassAtItsLowest, LastCrossover };

struct ReadoutLine {
    const char* text;
    float dx; // from the marker's x
    int dy;   // from the marker's y
};

struct ReadoutCase {
    const char* name;
    Pick pick;
    std::vector<ReadoutLine> lines;
};

class GraphReadoutPlacement : public GraphFixture, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(GraphReadoutPlacement, TextsSitBesideTheSelectedMarker) {
    const ReadoutCase& c = GetParam();
    int n = 7;
    switch (c.pick) {
    case Pick::EqBand: IsolateBand(n); break;
    case Pick::EqBandNearTheRightEdge:
        IsolateBand(n);
        for (int slot : {0, 1})
            model.ParamTable.at(slot, band(n).Address).FreqIndex = 358; // 19000 Hz
        Reload();
        ASSERT_GT(graph->Renderer().MarkerX(band(n)), float(response().Geometry().PlotRight - 80));
        break;
    case Pick::HighPassAtItsLowest:
        Show(SubOut);
        n = -1;
        for (int k = 0; k < response().Bands().BandCount; ++k)
            if (band(k).Kind == kHighPassItem && band(k).IsCrossoverPair()) n = k;
        ASSERT_GE(n, 0);
        model.ParamTable.at(model.CurrentMode, band(n).Address + 1).Value = 0;
        Reload();
        ASSERT_EQ(band(n).FreqIndex, 0);
        break;
    case Pick::LastCrossover:
        Show(SubOut);
        n = response().Bands().BandCount - 1;
        ASSERT_FALSE(band(n).IsEqBand());
        break;
    }
    graph->Response().SelectAndUpdateBand(n);
    graph->DrawGraph();

    const float ax = graph->Renderer().MarkerX(band(n));
    const int ay = graph->Renderer().MarkerY(band(n));
    if (!band(n).IsEqBand()) {
        ASSERT_EQ(ay, response().Geometry().ZeroDbY) << "a crossover sits on the 0 dB line";
    }
    const auto& lines = graph->Renderer().LastReadout();
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(c.lines[i].text);
        EXPECT_EQ(lines[i].text.toStdString(), c.lines[i].text);
        EXPECT_FLOAT_EQ(float(lines[i].topLeft.x()), ax + c.lines[i].dx);
        EXPECT_EQ(lines[i].topLeft.y(), ay + c.lines[i].dy);
    }
    if (c.pick == Pick::EqBand) {
        // The texts are drawn, in white, right of the marker.
        const int x = RoundHalfEven(ax);
        EXPECT_GT(BrightPixels(graph->Renderer().FrameLayer(), QRect(x + 18, ay - 16, 50, 36)), 20);
    }
    if (c.pick == Pick::HighPassAtItsLowest) {
        for (float d : response().BandCurve(n))
            ASSERT_EQ(d, 0.0f) << "a crossover at its lowest setting is off: its curve is flat";
    }
}

// Band 7 of the music page is 630 Hz with a gain of +15 dB and Q 1.00; the sub output's low-pass
// stands at 321 Hz.
INSTANTIATE_TEST_SUITE_P(
    GraphReadout, GraphReadoutPlacement,
    ::testing::Values(
        ReadoutCase{"EqualiserBandShowsFrequencyGainAndQ",
                    Pick::EqBand,
                    {{"630Hz", 15, -16}, {"15.0dB", 15, -4}, {"1.00 Q", 15, 8}}},
        ReadoutCase{"MovesSeventyPixelsLeftNearTheRightEdge",
                    Pick::EqBandNearTheRightEdge,
                    {{"19000Hz", -55, -16}, {"15.0dB", -55, -4}, {"1.00 Q", -55, 8}}},
        ReadoutCase{"CrossoverAtItsLowestFrequencyReadsOff", Pick::HighPassAtItsLowest, {{"OFF", -10, -22}}},
        ReadoutCase{"OtherCrossoverShowsItsFrequencyAbove", Pick::LastCrossover, {{"321Hz", -15, -22}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphReadout, SwitchedOffSelectedBandHasNoReadoutAndTheLockedMarker) {
    IsolateBand(7);
    ASSERT_TRUE(band(0).IsOff());
    pictures.requests.clear();
    graph->DrawGraph();
    EXPECT_TRUE(graph->Renderer().LastReadout().empty());
    EXPECT_EQ(pictures.Requests(GraphPictures::kMarkerSelectedBase + 0), 0);
    EXPECT_EQ(pictures.Requests(GraphPictures::kMarkerBase + 7), 1);
}

using GraphBypass = GraphFixture;

TEST_F(GraphBypass, PictureCoversTheCurvesOnlyWhileTheFlagIsSet) {
    const QPoint probe(kWidth / 2, kHeight / 3 + 20);
    graph->DrawGraph();
    EXPECT_NE(graph->Renderer().FrameLayer().pixelColor(probe), kBypassProbe);
    model.ParamTable.at(0, BypassAddr(0)).Value = 1;
    graph->DrawGraph();
    EXPECT_EQ(graph->Renderer().FrameLayer().pixelColor(probe), kBypassProbe);
    EXPECT_EQ(graph->Renderer().FrameLayer().pixelColor(kWidth / 2 - 99, kHeight / 3 + 1), kBypassProbe);
    // The flag of another page does not count.
    model.ParamTable.at(0, BypassAddr(0)).Value = 0;
    model.ParamTable.at(0, BypassAddr(1)).Value = 1;
    graph->DrawGraph();
    EXPECT_NE(graph->Renderer().FrameLayer().pixelColor(probe), kBypassProbe);
}

TEST(GraphLayers, DoubleRatioSizesLayersInDevicePixelsAndKeepsLogicalGeometry) {
    ParamModel model;
    InitParamTable(model);
    ProbePictures pictures;
    pictures.solidMarkers = true;
    NullBandListHost host;
    ResponseModel response(model, nullptr, host);
    GraphRenderer r(response, model, pictures);
    ASSERT_TRUE(r.PrepareGraph(QSize(500, 200), 2.0));
    response.RecomputeAllBands(true);
    r.DrawInactiveCurves();
    r.DrawGraph();

    const GraphGeometry& g = response.Geometry();
    EXPECT_EQ(g.GraphWidth, 500);
    EXPECT_EQ(g.GridCount, 455);
    EXPECT_EQ(response.TotalCurve().size(), 455u);
    for (const QImage* layer : {&r.GridLayer(), &r.InactiveLayer(), &r.FrameLayer()}) {
        EXPECT_EQ(layer->size(), QSize(1000, 400));
        EXPECT_EQ(layer->devicePixelRatio(), 2.0);
    }
    // An unselected marker (16 x 16 logical) covers 32 x 32 device pixels around twice its position.
    const EqBand& b = response.Bands()[7];
    const QPointF m(r.MarkerX(b), r.MarkerY(b));
    const QImage& f = r.FrameLayer();
    EXPECT_EQ(f.pixelColor((m * 2 + QPointF(-14, 14)).toPoint()), QColor(Qt::green));
    EXPECT_NE(f.pixelColor((m * 2 + QPointF(18, 0)).toPoint()), QColor(Qt::green));

    // A logical one-pixel grid line is two device pixels wide and sharp.
    const int x = RoundHalfEven(g.FreqToX(50));
    const int y = 2 * RoundHalfEven(DbToY(g, -21));
    const QImage& grid = r.GridLayer();
    EXPECT_EQ(grid.pixelColor(2 * x, y), grid.pixelColor(2 * x + 1, y));
    EXPECT_NE(grid.pixelColor(2 * x, y), grid.pixelColor(2 * x - 1, y));
    EXPECT_NE(grid.pixelColor(2 * x + 1, y), grid.pixelColor(2 * x + 2, y));
    EXPECT_EQ(grid.pixelColor(2 * x - 1, y), grid.pixelColor(2 * x + 2, y));

    // A change of ratio alone re-creates the layers without touching the geometry.
    EXPECT_TRUE(r.PrepareGraph(QSize(500, 200), 1.0));
    EXPECT_EQ(r.FrameLayer().size(), QSize(500, 200));
    EXPECT_FALSE(r.PrepareGraph(QSize(500, 200), 1.0));
}

TEST(GraphLayers, ReleasedOrTinySurfacesDrawNothingAndDoNotFail) {
    ParamModel model;
    InitParamTable(model);
    ProbePictures pictures;
    NullBandListHost host;
    ResponseModel response(model, nullptr, host);
    GraphRenderer r(response, model, pictures);
    r.PrepareGraph(QSize(300, 120));
    response.RecomputeAllBands(true);
    r.ReleaseGraphSurfaces();
    EXPECT_TRUE(r.FrameLayer().isNull());
    r.DrawInactiveCurves();
    r.DrawGraph();
    EXPECT_EQ(r.RedrawCount(), 0);
    EXPECT_TRUE(r.PrepareGraph(QSize(300, 120))); // same size, but the layers were gone
    for (QSize tiny : {QSize(30, 15), QSize(46, 19), QSize(0, 0)}) {
        SCOPED_TRACE(tiny.width());
        r.PrepareGraph(tiny);
        response.RecomputeAllBands(true);
        r.DrawInactiveCurves();
        const int before = r.RedrawCount();
        r.DrawGraph();
        EXPECT_EQ(r.FrameLayer().isNull(), tiny.isEmpty());
        if (!tiny.isEmpty()) {
            EXPECT_EQ(r.FrameLayer().size(), tiny);
        }
        EXPECT_EQ(r.RedrawCount(), before + (tiny.isEmpty() ? 0 : 1));
    }
}

} // namespace
} // namespace orv::test
