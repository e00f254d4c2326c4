#include "CurveStroke.h"

#include <QImage>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>

namespace orv {
namespace {

QImage Blank(int w, int h, qreal ratio) {
    QImage img(int(w * ratio), int(h * ratio), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    return img;
}

QPolygonF Flat(float y, int n) {
    QPolygonF p(n);
    for (int i = 0; i < n; ++i)
        p[i] = QPointF(i + 10, y);
    return p;
}

TEST(CurveStroke, WidthIsMeasuredInLogicalPixels) {
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage img = Blank(100, 60, ratio);
        const QPolygonF line = Flat(30.0f, 50);
        StrokeCurve(img, line.constData(), int(line.size()), 2, Qt::white);
        const int col = int(30 * ratio);
        const int r = int(ratio);
        // Logical rows 29 and 30 are covered in full, the rows beyond them not at all.
        for (int row = 29 * r; row < 31 * r; ++row)
            EXPECT_EQ(qAlpha(img.pixel(col, row)), 255) << row;
        EXPECT_EQ(qAlpha(img.pixel(col, 29 * r - 2)), 0);
        EXPECT_EQ(qAlpha(img.pixel(col, 31 * r + 1)), 0);
    }
}

TEST(CurveStroke, TranslucentZigzagBlendsEachPixelOnceAndLeavesNoGap) {
    QImage img = Blank(120, 200, 1.0);
    QPolygonF zig(100);
    for (int i = 0; i < 100; ++i)
        zig[i] = QPointF(i + 10, i % 2 ? 20 : 180); // steep both ways
    StrokeCurve(img, zig.constData(), int(zig.size()), 2, QColor(255, 0, 0, 112));
    int maxAlpha = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(img.pixel(x, y)));
    EXPECT_LE(maxAlpha, 112);
    // A steep segment is drawn as a solid line: every row it crosses has a fully covered pixel.
    for (int y = 25; y < 175; ++y) {
        int best = 0;
        for (int x = 10; x < 12; ++x)
            best = std::max(best, qAlpha(img.pixel(x, y)));
        ASSERT_GE(best, 100) << y;
    }
}

TEST(CurveStroke, PointsFarOutsideTheImageAreClipped) {
    QImage img = Blank(50, 50, 1.0);
    QPolygonF wild(40);
    for (int i = 0; i < 40; ++i)
        wild[i] = QPointF(i - 5, i % 2 ? -1e5 : 1e5);
    StrokeCurve(img, wild.constData(), int(wild.size()), 1, Qt::green);
    EXPECT_EQ(qAlpha(img.pixel(20, 25)), 255);
    QImage rgb(10, 10, QImage::Format_RGB32); // a format it does not draw on stays untouched
    rgb.fill(Qt::black);
    StrokeCurve(rgb, wild.constData(), int(wild.size()), 1, Qt::green);
    EXPECT_EQ(rgb.pixel(5, 5), QColor(Qt::black).rgb());
}

} // namespace
} // namespace orv
