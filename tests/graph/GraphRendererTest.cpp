#include "GraphFixture.h"

#include "GraphLevels.h"
#include "SkinPainter.h"

#include <QFontMetricsF>

#include <string>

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
enum class Pick { EqBand, HighPassAtItsLowest, LastCrossover };

struct ReadoutLine {
    const char* text;
    float dx; // from the marker's x
    int dy;   // from the marker's y
};

// Where the readout goes as its marker nears the edges or another marker. Whatever the place, its
// plate lies inside the graph, right of the level labels and above the frequency labels, holds its
// text and covers no other marker.
TEST_F(GraphReadout, PlateStaysInsideTheGraphAndClearOfOtherMarkers) {
    enum class Side { Right, Left, Any };
    struct Case {
        const char* name;
        int freq, gain;        // band 7
        int neighbourFreqStep; // band 8 switched on this many frequency steps from band 7 (0: off)
        int neighbourGain;
        Side side;    // where the text stands: right or left of the marker
        bool hanging; // from the marker's top down, as beside a marker in the open
    };
    const Case cases[] = {
        {"in the open", 200, 300, 0, 0, Side::Right, true},
        {"near the right edge", 358, 200, 0, 0, Side::Left, true},
        {"near the bottom", 120, 10, 0, 0, Side::Right, false},
        {"in the bottom right corner", 361, 10, 0, 0, Side::Left, false},
        {"a marker where it would stand", 200, 300, 8, 290, Side::Any, false},
        {"markers on both sides", 200, 300, 8, 290, Side::Any, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IsolateBand(7);
        auto set = [&](int n, int freq, int gain, bool off) {
            for (int slot : {0, 1}) {
                ParamRecord& r = model.ParamTable.at(slot, band(n).Address);
                r.FreqIndex = freq;
                r.Gain = gain;
                r.BandOff = off ? kTrue16 : kFalse16;
            }
        };
        set(7, c.freq, c.gain, false);
        if (c.neighbourFreqStep != 0) set(8, c.freq + c.neighbourFreqStep, c.neighbourGain, false);
        if (std::string(c.name) == "markers on both sides") set(6, c.freq - 8, c.neighbourGain, false);
        Reload();
        graph->Response().SelectAndUpdateBand(7);
        graph->DrawGraph();

        const GraphRenderer& r = graph->Renderer();
        const QRectF plate = r.LastReadoutPlate();
        const auto& lines = r.LastReadout();
        ASSERT_EQ(lines.size(), 3u);
        const GraphGeometry& g = response().Geometry();
        const float labelsTop = DbToY(g, -25.5f) - 1;
        EXPECT_TRUE(QRectF(GraphGeometry::kPlotLeft, 0, g.GraphWidth - GraphGeometry::kPlotLeft, labelsTop)
                        .contains(plate))
            << plate.left() << "," << plate.top() << " " << plate.width() << "x" << plate.height();
        const QFontMetricsF metrics(SkinTextFont());
        for (const auto& line : lines)
            EXPECT_TRUE(
                plate.contains(QRectF(line.topLeft, QSizeF(metrics.horizontalAdvance(line.text), 12))));
        for (int n = 0; n < response().Bands().BandCount; ++n) {
            if (n == 7) continue;
            const qreal half = band(n).IsOff() ? 6 : 8;
            const QRectF marker(QPointF(r.MarkerX(band(n)) - half, r.MarkerY(band(n)) - half),
                                QSizeF(2 * half, 2 * half));
            EXPECT_FALSE(plate.intersects(marker)) << "band " << n;
        }
        const float ax = r.MarkerX(band(7));
        const int ay = r.MarkerY(band(7));
        if (c.side == Side::Right) {
            EXPECT_FLOAT_EQ(float(lines[0].topLeft.x()), ax + 15);
        } else if (c.side == Side::Left) {
            EXPECT_LE(plate.right(), ax - 12 + 0.01);
        }
        if (c.hanging) {
            EXPECT_EQ(lines[0].topLeft.y(), ay - 16);
        } else if (c.side != Side::Any) {
            EXPECT_LT(lines[0].topLeft.y(), ay - 16); // risen above its usual place
        }
        // The plate's dark backing is under the text: no curve shows through it.
        const QImage& frame = r.FrameLayer();
        const QColor inside = frame.pixelColor(QPointF(plate.right() - 1, plate.bottom() - 1).toPoint());
        EXPECT_LT(inside.red() + inside.green() + inside.blue(), 3 * 90);
    }
}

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
    RendererScene scene;
    auto& [model, pictures, host, response, r] = scene;
    pictures.solidMarkers = true;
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
    RendererScene scene;
    auto& [model, pictures, host, response, r] = scene;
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
