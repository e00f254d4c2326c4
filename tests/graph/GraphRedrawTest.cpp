// The graph redraws only what changed: every frame equals one composed from scratch, and the part
// it reports as changed holds every pixel that did change.
#include "GraphFixture.h"

#include "GraphRenderer.h"
#include "LayerDamage.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::test {
namespace {

// Device pixels that differ between two frames and lie outside `changed` (logical).
int ChangesOutside(const QImage& before, const QImage& after, const QRegion& changed, qreal ratio) {
    int outside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) &&
                !changed.contains(QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio))))
                ++outside;
    return outside;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(GraphRedraw, EveryFrameMatchesOneComposedFromScratch) {
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        RendererScene scene;
        auto& [model, pictures, host, response, r] = scene;
        const QSize area(520, 210);
        r.PrepareGraph(area, ratio);
        response.RecomputeAllBands(true);
        r.DrawInactiveCurves();
        r.DrawGraph();

        auto select = [&](int n) {
            response.SelectAndUpdateBand(n);
            r.DrawInactiveCurves();
        };
        auto move = [&](int n, int freqStep, int gain) {
            EqBand& b = response.Bands()[n];
            b.FreqIndex += freqStep;
            b.GainOrType = gain;
            response.ComputeBandCurve(b);
            response.SumBandCurves();
        };
        const std::vector<std::pair<std::string, std::function<void()>>> steps{
            {"select a band", [&] { select(3); }},
            {"drag it up and right", [&] { move(3, 40, 370); }},
            {"drag it into a deep cut", [&] { move(3, -25, 10); }},
            {"fade the fill out",
             [&] {
                 r.AdvanceFade();
                 r.AdvanceFade();
                 r.AdvanceFade();
             }},
            {"fade the total's fill in",
             [&] {
                 for (int k = 0; k < 5; ++k)
                     r.AdvanceFade();
             }},
            {"enlarge the marker", [&] { r.MarkerEnlarged = true; }},
            {"shrink it", [&] { r.MarkerEnlarged = false; }},
            {"bypass on", [&] { model.ParamTable.at(0, BypassAddr(0)).Value = 1; }},
            {"bypass off", [&] { model.ParamTable.at(0, BypassAddr(0)).Value = 0; }},
            {"select the high-pass",
             [&] {
                 select(response.Bands().BandCount - 1);
                 r.ResetFade();
             }},
            {"lock the graph",
             [&] {
                 model.AutoModeControl = 1;
                 response.RecomputeAllBands(true);
                 r.DrawInactiveCurves();
             }},
        };
        for (const auto& [name, step] : steps) {
            SCOPED_TRACE(name);
            const QImage before = r.FrameLayer().copy();
            step();
            r.DrawGraph();
            EXPECT_EQ(ChangesOutside(before, r.FrameLayer(), r.ChangedRegion(), ratio), 0);

            GraphRenderer fresh(response, model, pictures);
            fresh.PrepareGraph(area, ratio);
            fresh.FadeRising = r.FadeRising;
            fresh.FadeStep = r.FadeStep;
            fresh.MarkerEnlarged = r.MarkerEnlarged;
            fresh.DrawInactiveCurves();
            fresh.DrawGraph();
            ASSERT_EQ(DifferingPixels(r.FrameLayer(), fresh.FrameLayer()), 0);
        }
        // A redraw with nothing changed reports only what it draws again.
        r.DrawGraph();
        const QRegion again = r.ChangedRegion();
        EXPECT_LT(again.boundingRect().width() * again.boundingRect().height(), area.width() * area.height());
    }
}

// Device pixels of `box` (logical) where the frame differs from the grid.
int CurvePixelsIn(const GraphRenderer& r, const QRect& box) {
    const qreal ratio = r.DevicePixelRatio();
    const QRect device(QPoint(int(box.left() * ratio), int(box.top() * ratio)),
                       QPoint(int((box.right() + 1) * ratio) - 1, int((box.bottom() + 1) * ratio) - 1));
    return DifferingPixels(r.FrameLayer().copy(device), r.GridLayer().copy(device));
}

// The sub-output page with a steep high-pass high up and deep cuts: curves and fills that run far
// below -27 dB and across the whole width.
TEST(GraphClip, CurvesAndFillsStayInThePlotAndPassBehindTheFrequencyLabels) {
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        RendererScene scene;
        auto& [model, pictures, host, response, r] = scene;
        model.CurrentPage = SubOut;
        const int first = model.PageFirstAddr[SubOut];
        model.ParamTable.at(0, first + 7).Value = 0;   // four sections
        model.ParamTable.at(0, first + 8).Value = 300; // high up
        for (int a = first; a <= model.PageLastAddr[SubOut]; ++a) {
            ParamRecord& r = model.ParamTable.at(0, a);
            if (r.Kind != kEqBand) continue;
            r.Gain = kGainMin;
            r.QIndex = 100;
        }
        r.PrepareGraph(QSize(700, 300), ratio); // tall enough that no marker reaches the labels
        response.RecomputeAllBands(true);
        int highPass = -1;
        for (int n = 0; n < response.Bands().BandCount; ++n)
            if (response.Bands()[n].Kind == kHighPassItem) highPass = n;
        ASSERT_GE(highPass, 0);
        response.SelectAndUpdateBand(highPass);
        r.DrawInactiveCurves();
        ASSERT_LT(response.TotalCurve()[0], -100.0f);

        const GraphGeometry& g = response.Geometry();
        // The selected band's fill, the total's fill, no fill.
        for (auto [rising, step] : {std::pair{false, 5}, std::pair{true, 5}, std::pair{false, 0}}) {
            SCOPED_TRACE(testing::Message() << rising << " " << step);
            r.FadeRising = rising;
            r.FadeStep = step;
            r.DrawGraph();
            // Below the plot, and left of it, nothing but the grid.
            EXPECT_EQ(
                CurvePixelsIn(r, QRect(0, g.PlotBottom + 1, g.GraphWidth, g.GraphHeight - g.PlotBottom - 1)),
                0);
            EXPECT_EQ(CurvePixelsIn(r, QRect(0, 0, GraphGeometry::kPlotLeft, g.GraphHeight)), 0);
            // The lines pass behind the frequency labels (a fill washes over them).
            ASSERT_FALSE(r.CurvesClip().holes.empty());
            if (step == 0) {
                for (const QRect& label : r.CurvesClip().holes)
                    EXPECT_EQ(CurvePixelsIn(r, label), 0);
            }
            // Inside the plot the fills are drawn, down to its last row.
            if (step > 0) {
                EXPECT_GT(CurvePixelsIn(r, QRect(GraphGeometry::kPlotLeft, g.PlotBottom - 3, 40, 4)), 0);
            }
        }
    }
}

TEST(LayerDamage, CopiesAndReportsEveryMarkedPixelAndNothingFarFromThem) {
    const QSize size(200, 100);
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage from(size * ratio, QImage::Format_ARGB32_Premultiplied);
        from.setDevicePixelRatio(ratio);
        from.fill(Qt::red);
        QImage to = from.copy();
        to.fill(Qt::blue);
        LayerDamage d;
        d.Resize(size.width(), size.height());
        // More runs in one strip than it holds: they are joined, never dropped.
        const std::vector<QRectF> marks{{3, 2, 5, 4},  {3, 20, 5, 3},       {3, 40, 5, 2},    {3, 60, 5, 2},
                                        {3, 80, 5, 5}, {30.5, 10.5, 40, 1}, {150, 95, 80, 20}};
        for (const QRectF& m : marks)
            d.Mark(m);
        const QPointF points[] = {{100, 50}, {110, 70}, {120, 30}};
        const float zero = 45;
        d.MarkCurve(points, 3, 1.5f, QRect(0, 0, 200, 100), &zero);
        d.Copy(from, to);
        const QRegion region = d.Region();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                bool marked = y >= 28 && y <= 72 && x >= 98 && x <= 122; // the curve's band and fill
                for (const QRectF& m : marks)
                    marked = marked || m.intersects(QRectF(x, y, 1, 1));
                const bool copied = to.pixelColor(QPoint(x, y) * ratio) == Qt::red;
                if (marked) {
                    ASSERT_TRUE(copied) << x << "," << y;
                    ASSERT_TRUE(region.contains(QPoint(x, y))) << x << "," << y;
                }
                // Copies reach no farther than a strip's width across, and the join gap down.
                if (copied) {
                    EXPECT_TRUE(QRect(0, 0, 16, 100).contains(x, y) || QRect(16, 0, 64, 20).contains(x, y) ||
                                QRect(96, 20, 32, 60).contains(x, y) || QRect(144, 90, 56, 10).contains(x, y))
                        << x << "," << y;
                }
            }
        d.Clear();
        EXPECT_TRUE(d.IsEmpty());
        EXPECT_TRUE(d.Region().isEmpty());
    }
}

} // namespace
} // namespace orv::test
