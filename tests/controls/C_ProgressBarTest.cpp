/*
 * Checks how C_ProgressBar paints into its Surface image and which text it shows, reading single
 * pixels at a size of 203 x 20. It covers the yellow border, the silver interior, a gradient fill
 * whose width follows the value over the maximum, and the switch from the waiting text to a
 * percentage.
 */
#include "C_ProgressBar.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Reads a pixel of the bar's own painted surface, not of the screen, so no window has to be shown.
QColor At(const C_ProgressBar& b, int x, int y) { return QColor(b.Surface().pixel(x, y)); }

TEST(C_ProgressBar, AFreshBarShowsTheBorderASilverInteriorAndTheWaitingText) {
    C_ProgressBar bar;
    bar.resize(203, 20);
    bar.Redraw();
    EXPECT_EQ(At(bar, 0, 0), QColor(255, 255, 0));
    EXPECT_EQ(At(bar, 202, 10), QColor(255, 255, 0));
    EXPECT_EQ(At(bar, 100, 19), QColor(255, 255, 0));
    EXPECT_EQ(At(bar, 2, 18), QColor(192, 192, 192));
    EXPECT_EQ(At(bar, 200, 18), QColor(192, 192, 192));
    // Column 1 is kept out of the silver interior, so silver begins at column 2.
    EXPECT_NE(At(bar, 1, 18), QColor(192, 192, 192));
    EXPECT_EQ(bar.Text(), QStringLiteral("正在同步数据, 请稍候..."));
}

TEST(C_ProgressBar, ValuesAboveTheMaximumAreLimited) {
    C_ProgressBar bar;
    bar.resize(203, 20);
    bar.SetValue(250);
    EXPECT_EQ(bar.Value(), 100);
    // 250 is clamped to the maximum of 100, and a full bar fills all 203 columns.
    EXPECT_EQ(bar.Fill(), 203);
    EXPECT_EQ(At(bar, 200, 18), QColor(1, 0, 254)); // the end of the gradient: i = 199 of n = 200
    EXPECT_EQ(At(bar, 1, 18), QColor(255, 0, 0));
}

TEST(C_ProgressBar, HalfwayTheGradientStopsAtColumnNinetyNine) {
    C_ProgressBar bar;
    bar.resize(203, 20);
    bar.SetValue(50);
    // Half of the 203 columns gives a fill of 102.
    EXPECT_EQ(bar.Fill(), 102);
    // Column 99 is gradient colour i = 98 of n = 200; column 100 is silver.
    EXPECT_EQ(At(bar, 99, 18), QColor(255 - 125, 0, 125));
    // Column 100 is already past the gradient, and the far end of the interior stays silver.
    EXPECT_EQ(At(bar, 100, 18), QColor(192, 192, 192));
    EXPECT_EQ(At(bar, 200, 18), QColor(192, 192, 192));
}

TEST(C_ProgressBar, PercentageTextOnceShowContentIsSet) {
    C_ProgressBar bar;
    bar.SetShowContent(1);
    bar.SetValue(37);
    EXPECT_EQ(bar.Text(), QStringLiteral("执行保存, 完成37%"));
    bar.SetMaxValue(0); // undefined share: nothing done, no division
    EXPECT_EQ(bar.Fill(), 0);
}

} // namespace
} // namespace orv
