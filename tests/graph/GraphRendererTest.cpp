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

TEST_F(GraphReadout, EqualiserBandShowsFrequencyGainAndQBesideItsMarker) {
    IsolateBand(7);
    const ParamRecord& r = model.ParamTable.at(0, band(7).Address);
    graph->Response().SelectAndUpdateBand(7);
    graph->DrawGraph();
    const QPoint m = MarkerOf(7);
    const auto& lines = graph->Renderer().LastReadout();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, QString::number(double(FrequencyAt(r.FreqIndex)), 'g', 6) + "Hz");
    EXPECT_EQ(lines[1].text, QString::fromStdString(GainText(r.Gain)) + "dB");
    EXPECT_EQ(lines[2].text, QString::fromStdString(QText(r.QIndex)) + " Q");
    const float ax = graph->Renderer().MarkerX(band(7));
    EXPECT_FLOAT_EQ(float(lines[0].topLeft.x()), ax + 15);
    EXPECT_EQ(lines[0].topLeft.y(), m.y() - 16);
    EXPECT_EQ(lines[2].topLeft.y(), m.y() + 8);
    EXPECT_GT(BrightPixels(graph->Renderer().FrameLayer(), QRect(m.x() + 18, m.y() - 16, 50, 36)), 20);
}

TEST_F(GraphReadout, MovesSeventyPixelsLeftNearTheRightEdge) {
    IsolateBand(7);
    for (int slot : {0, 1})
        model.ParamTable.at(slot, band(7).Address).FreqIndex = 358; // 19000 Hz
    Reload();
    graph->Response().SelectAndUpdateBand(7);
    graph->DrawGraph();
    const float ax = graph->Renderer().MarkerX(band(7));
    ASSERT_GT(ax, float(response().Geometry().PlotRight - 80));
    ASSERT_FALSE(graph->Renderer().LastReadout().empty());
    EXPECT_FLOAT_EQ(float(graph->Renderer().LastReadout()[0].topLeft.x()), ax - 70 + 15);
}

TEST_F(GraphReadout, CrossoverAtItsLowestFrequencyReadsOffOnTheZeroLine) {
    Show(SubOut);
    int highPass = -1;
    for (int n = 0; n < response().Bands().BandCount; ++n)
        if (band(n).Kind == 2 && band(n).IsCrossoverPair()) highPass = n;
    ASSERT_GE(highPass, 0);
    model.ParamTable.at(model.CurrentMode, band(highPass).Address + 1).Value = 0;
    Reload();
    ASSERT_EQ(band(highPass).FreqIndex, 0);
    graph->Response().SelectAndUpdateBand(highPass);
    graph->DrawGraph();
    const auto& lines = graph->Renderer().LastReadout();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "OFF");
    const float ax = graph->Renderer().MarkerX(band(highPass));
    EXPECT_FLOAT_EQ(float(lines[0].topLeft.x()), ax - 10);
    EXPECT_EQ(lines[0].topLeft.y(), response().Geometry().ZeroDbY - 22);
    // Its curve is flat: the filter is off.
    for (float d : response().BandCurve(highPass))
        ASSERT_EQ(d, 0.0f);
}

TEST_F(GraphReadout, OtherCrossoverShowsItsFrequencyAbove) {
    Show(SubOut);
    const int n = response().Bands().BandCount - 1;
    ASSERT_FALSE(band(n).IsEqBand());
    graph->Response().SelectAndUpdateBand(n);
    graph->DrawGraph();
    const auto& lines = graph->Renderer().LastReadout();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QString::number(double(FrequencyAt(band(n).FreqIndex)), 'g', 6) + "Hz");
    EXPECT_FLOAT_EQ(float(lines[0].topLeft.x()), graph->Renderer().MarkerX(band(n)) - 15);
}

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
