/*
 * Checks the graph widget on a screen whose pixel ratio is 2. Its geometry stays in logical
 * pixels, while its frame layer and grabbed picture are twice that size in device pixels and match
 * pixel for pixel. A press at a marker's logical position still selects that band.
 */
#include "GraphFixture.h"

#include "SkinImageCache.h"

#include <QApplication>
#include <QTest>

namespace orv::test {
namespace {

// The whole program runs at a pixel ratio of 2 here, as on a high-density screen.
TEST(GraphHiDpi, WidgetDrawsInDevicePixelsAndTakesPressesInLogicalOnes) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    ParamModel model;
    InitParamTable(model);
    ProbePictures pictures;
    SentAddresses sender;
    GraphWidget graph(model, nullptr, sender, pictures);
    graph.resize(500, 220);
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    graph.Response().RecomputeAllBands(false);
    graph.DrawWaveTick();

    EXPECT_EQ(graph.Response().Geometry().GraphWidth, 500);
    EXPECT_EQ(graph.Renderer().FrameLayer().size(), QSize(1000, 440));
    const QImage shown = graph.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(1000, 440));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), graph.Renderer().FrameLayer());

    const EqBand& b = graph.Response().Bands()[7];
    const QPoint m(RoundHalfEven(graph.Renderer().MarkerX(b)), graph.Renderer().MarkerY(b));
    // The press is given in logical coordinates, so selecting band 7 shows the widget does not
    // read them as device pixels.
    QTest::mousePress(&graph, Qt::LeftButton, {}, m);
    EXPECT_EQ(graph.Response().SelectedBand(), 7);
    QTest::mouseRelease(&graph, Qt::LeftButton, {}, m);
}

} // namespace
} // namespace orv::test

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller chose one, so the test runs without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before the QApplication is built, so every widget sees a pixel ratio of 2, which the
    // test asserts first.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    orv::InstallSkinFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
