#include "CurveStroke.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

struct Segment {
    float ax, ay, bx, by;
};

float DistanceSquared(float px, float py, const Segment& s) {
    const float dx = s.bx - s.ax;
    const float dy = s.by - s.ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = s.ax + t * dx - px;
    const float ey = s.ay + t * dy - py;
    return ex * ex + ey * ey;
}

// Premultiplied source-over of a colour at a coverage.
inline void Blend(QRgb& dst, float r, float g, float b, float a, float coverage) {
    const float sa = a * coverage;
    const float keep = 1.0f - sa;
    const int da = qAlpha(dst), dr = qRed(dst), dg = qGreen(dst), db = qBlue(dst);
    dst = qRgba(static_cast<int>(r * sa * 255.0f + dr * keep + 0.5f),
                static_cast<int>(g * sa * 255.0f + dg * keep + 0.5f),
                static_cast<int>(b * sa * 255.0f + db * keep + 0.5f),
                static_cast<int>(sa * 255.0f + da * keep + 0.5f));
}

} // namespace

void StrokeCurve(QImage& image, const QPointF* points, int count, qreal width, const QColor& color) {
    if (count < 2 || image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied) return;
    const float ratio = static_cast<float>(image.devicePixelRatio());
    const float half = static_cast<float>(width) * ratio / 2.0f;
    // Pixels whose centre lies within half + 0.5 of the curve get some coverage.
    const float reach = half + 0.5f;
    const float r = static_cast<float>(color.redF());
    const float g = static_cast<float>(color.greenF());
    const float b = static_cast<float>(color.blueF());
    const float a = static_cast<float>(color.alphaF());
    const int w = image.width();
    const int h = image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();

    auto deviceX = [&](int i) { return static_cast<float>(points[i].x()) * ratio; };
    auto deviceY = [&](int i) { return static_cast<float>(points[i].y()) * ratio; };
    const int firstColumn = std::max(0, static_cast<int>(std::floor(deviceX(0) - reach)));
    const int lastColumn = std::min(w - 1, static_cast<int>(std::ceil(deviceX(count - 1) + reach)));

    int lo = 0; // first segment that may still reach the column
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const float cx = static_cast<float>(c) + 0.5f;
        const float left = cx - reach;
        const float right = cx + reach;
        while (lo < count - 2 && deviceX(lo + 1) < left)
            ++lo;
        // The segments near the column, and the vertical extent of their parts inside it.
        Segment near[16];
        int n = 0;
        float top = 1e30f, bottom = -1e30f;
        for (int i = lo; i < count - 1 && deviceX(i) <= right && n < 16; ++i) {
            const Segment s{deviceX(i), deviceY(i), deviceX(i + 1), deviceY(i + 1)};
            near[n++] = s;
            const float dx = s.bx - s.ax;
            const float x0 = std::max(left, s.ax), x1 = std::min(right, s.bx);
            if (x0 > x1 && dx > 0) continue;
            auto yAt = [&](float x) { return dx > 0 ? s.ay + (s.by - s.ay) * (x - s.ax) / dx : s.ay; };
            const float y0 = dx > 0 ? yAt(x0) : std::min(s.ay, s.by);
            const float y1 = dx > 0 ? yAt(x1) : std::max(s.ay, s.by);
            top = std::min({top, y0, y1});
            bottom = std::max({bottom, y0, y1});
        }
        if (n == 0 || top > bottom) continue;
        const int firstRow = std::max(0, static_cast<int>(std::floor(top - reach)));
        const int lastRow = std::min(h - 1, static_cast<int>(std::ceil(bottom + reach)));
        for (int row = firstRow; row <= lastRow; ++row) {
            const float cy = static_cast<float>(row) + 0.5f;
            float d2 = 1e30f;
            for (int k = 0; k < n; ++k)
                d2 = std::min(d2, DistanceSquared(cx, cy, near[k]));
            if (d2 >= reach * reach) continue;
            const float coverage = std::min(1.0f, reach - std::sqrt(d2));
            auto* line = reinterpret_cast<QRgb*>(bits + stride * row);
            Blend(line[c], r, g, b, a, coverage);
        }
    }
}

} // namespace orv
