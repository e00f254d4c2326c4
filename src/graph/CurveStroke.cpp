#include "CurveStroke.h"

#include "PixelRounding.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {
namespace {

// The curve's segments in device pixels, with what the distance test needs. For the point (x, y),
// the parameter of the nearest point of segment i is p x + k1 y - q, clamped to 0..1.
struct Segments {
    std::vector<float> ax, ay, dx, dy, slope, p, q, k1;

    void Fill(const QPointF* points, int count, float ratio) {
        const auto n = static_cast<std::size_t>(count - 1);
        for (auto* v : {&ax, &ay, &dx, &dy, &slope, &p, &q, &k1})
            v->resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const float x0 = static_cast<float>(points[i].x()) * ratio;
            const float y0 = static_cast<float>(points[i].y()) * ratio;
            const float x1 = static_cast<float>(points[i + 1].x()) * ratio;
            const float y1 = static_cast<float>(points[i + 1].y()) * ratio;
            ax[i] = x0;
            ay[i] = y0;
            dx[i] = x1 - x0;
            dy[i] = y1 - y0;
            const float length2 = dx[i] * dx[i] + dy[i] * dy[i];
            const float inverse = length2 > 0 ? 1.0f / length2 : 0.0f;
            slope[i] = dx[i] > 0 ? dy[i] / dx[i] : 0.0f;
            p[i] = dx[i] * inverse;
            k1[i] = dy[i] * inverse;
            q[i] = (x0 * dx[i] + y0 * dy[i]) * inverse;
        }
    }
};

// The segments near one column, for the distance test at the column's centre cx: the parameter of
// the nearest point of segment k to (cx, y) is k0 + k1 y, clamped to 0..1.
struct NearSegments {
    static constexpr int kCapacity = 8;
#if defined(__SSE2__)
    // Each number in all four lanes: the lanes are four rows.
    struct Lanes {
        __m128 k0, k1, ex0, ay, dx, dy;
    };
    Lanes segment[kCapacity];
#else
    struct Lanes {
        float k0, k1, ex0, ay, dx, dy;
    };
    Lanes segment[kCapacity];
#endif
    int count = 0;

    void Add(const Segments& s, std::size_t i, float cx) {
        const float k0 = cx * s.p[i] - s.q[i];
#if defined(__SSE2__)
        segment[count] = {_mm_set1_ps(k0),      _mm_set1_ps(s.k1[i]), _mm_set1_ps(s.ax[i] - cx),
                          _mm_set1_ps(s.ay[i]), _mm_set1_ps(s.dx[i]), _mm_set1_ps(s.dy[i])};
#else
        segment[count] = {k0, s.k1[i], s.ax[i] - cx, s.ay[i], s.dx[i], s.dy[i]};
#endif
        ++count;
    }
    // The coverage min(1, reach - distance to the nearest segment), at least 0, of the pixels centred
    // at (cx, y + k) for k = 0..3, scaled to 0..255.
    void Coverage4(float y, float reach, std::int32_t* out) const {
#if defined(__SSE2__)
        const __m128 vy = _mm_add_ps(_mm_set1_ps(y), _mm_set_ps(3, 2, 1, 0));
        __m128 d2 = _mm_set1_ps(1e30f);
        for (int k = 0; k < count; ++k) {
            const Lanes& g = segment[k];
            __m128 t = _mm_add_ps(g.k0, _mm_mul_ps(g.k1, vy));
            t = _mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), _mm_set1_ps(1.0f));
            const __m128 ex = _mm_add_ps(g.ex0, _mm_mul_ps(t, g.dx));
            const __m128 ey = _mm_add_ps(_mm_sub_ps(g.ay, vy), _mm_mul_ps(t, g.dy));
            d2 = _mm_min_ps(d2, _mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey)));
        }
        __m128 cover = _mm_sub_ps(_mm_set1_ps(reach), _mm_sqrt_ps(d2));
        cover = _mm_min_ps(_mm_max_ps(cover, _mm_setzero_ps()), _mm_set1_ps(1.0f));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_cvtps_epi32(_mm_mul_ps(cover, _mm_set1_ps(255.0f))));
#else
        for (int j = 0; j < 4; ++j) {
            const float py = y + static_cast<float>(j);
            float best = 1e30f;
            for (int k = 0; k < count; ++k) {
                const Lanes& g = segment[k];
                const float t = std::clamp(g.k0 + g.k1 * py, 0.0f, 1.0f);
                const float ex = g.ex0 + t * g.dx;
                const float ey = (g.ay - py) + t * g.dy;
                best = std::min(best, ex * ex + ey * ey);
            }
            out[j] = static_cast<std::int32_t>(
                std::nearbyint(std::clamp(reach - std::sqrt(best), 0.0f, 1.0f) * 255.0f));
        }
#endif
    }
};

// x / 255 for 0 <= x <= 255 * 255, as exact as the 8-bit blend needs (255 k / 255 is k).
inline unsigned Div255(unsigned x) {
    return (x + (x >> 8) + 128) >> 8;
}

// Premultiplied source-over of one colour at a coverage 0..255, in 8-bit arithmetic: an opaque
// pixel stays opaque.
class Blender {
public:
    explicit Blender(const QColor& color) {
        const QRgb premultiplied = qPremultiply(color.rgba());
        for (int k = 0; k < 4; ++k)
            source_[k] = static_cast<std::uint16_t>((premultiplied >> (8 * k)) & 0xFF);
    }
    void Blend(QRgb& dst, int coverage) const {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(128);
        auto div255 = [&](__m128i x) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), half), 8);
        };
        __m128i s;
        std::memcpy(&s, source_, sizeof source_);
        s = div255(
            _mm_mullo_epi16(_mm_unpacklo_epi64(s, zero), _mm_set1_epi16(static_cast<short>(coverage))));
        // 255 minus the covered source's alpha, in every channel
        const __m128i keep =
            _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)));
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
        const __m128i sum = _mm_add_epi16(s, div255(_mm_mullo_epi16(d, keep)));
        dst = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
        unsigned covered[4];
        for (int k = 0; k < 4; ++k)
            covered[k] = Div255(source_[k] * static_cast<unsigned>(coverage));
        const unsigned keep = 255 - covered[3];
        QRgb out = 0;
        for (int k = 0; k < 4; ++k)
            out |= (covered[k] + Div255(((dst >> (8 * k)) & 0xFF) * keep)) << (8 * k);
        dst = out;
#endif
    }

private:
    alignas(8) std::uint16_t source_[4]; // blue, green, red, alpha as the pixel holds them
};

} // namespace

void StrokeCurve(QImage& image, const QPointF* points, int count, qreal width, const QColor& color,
                 const CurveClip& clip) {
    if (count < 2 || image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied) return;
    const float ratio = static_cast<float>(image.devicePixelRatio());
    // Pixels whose centre lies within `reach` of the curve get the coverage min(1, reach - distance).
    const float reach = static_cast<float>(width) * ratio / 2.0f + 0.5f;

    // The rows and columns drawn, in device pixels: the image, narrowed to the clip, less its holes.
    const auto device = [ratio](const QRect& r) {
        return QRect(QPoint(static_cast<int>(std::lround(r.left() * ratio)),
                            static_cast<int>(std::lround(r.top() * ratio))),
                     QPoint(static_cast<int>(std::lround((r.right() + 1) * ratio)) - 1,
                            static_cast<int>(std::lround((r.bottom() + 1) * ratio)) - 1));
    };
    QRect drawn = image.rect();
    if (!clip.area.isNull()) drawn &= device(clip.area);
    const int clipLeft = drawn.left(), clipTop = drawn.top(), clipRight = drawn.right(),
              clipBottom = drawn.bottom();
    std::vector<QRect> holes;
    for (const QRect& h : clip.holes)
        if (const QRect d = device(h) & drawn; !d.isEmpty()) holes.push_back(d);
    const int firstColumn =
        std::max(clipLeft, static_cast<int>(std::floor(static_cast<float>(points[0].x()) * ratio - reach)));
    const int lastColumn = std::min(
        clipRight, static_cast<int>(std::ceil(static_cast<float>(points[count - 1].x()) * ratio + reach)));
    if (firstColumn > lastColumn || clipTop > clipBottom) return;

    Segments s;
    s.Fill(points, count, ratio);
    const Blender blender(color);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const std::size_t last = static_cast<std::size_t>(count - 2);
    std::size_t lo = 0; // first segment that may still reach the column
    std::vector<QRect> columnHoles;
    columnHoles.reserve(holes.size());
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const float cx = static_cast<float>(c) + 0.5f;
        // The holes this column crosses (a hole is a run of its rows left alone).
        columnHoles.clear();
        for (const QRect& h : holes)
            if (c >= h.left() && c <= h.right()) columnHoles.push_back(h);
        auto inHole = [&](int row) {
            for (const QRect& h : columnHoles)
                if (row >= h.top() && row <= h.bottom()) return true;
            return false;
        };
        const float left = cx - reach;
        const float right = cx + reach;
        while (lo < last && s.ax[lo] + s.dx[lo] < left)
            ++lo;
        // The segments near the column and the rows they reach: a steep one covers a long run, the
        // others a few. Each pixel takes its distance to the nearest of them, so a translucent curve is
        // blended once per pixel and never darkens where it bends.
        for (std::size_t i = lo; i <= last && s.ax[i] <= right;) {
            NearSegments near;
            int top = clipBottom + 1, bottom = clipTop - 1;
            for (; i <= last && s.ax[i] <= right && near.count < NearSegments::kCapacity; ++i) {
                // The part of the segment within reach of the column, and its y extent. A segment that
                // only touches the range is no nearer than its ends.
                const float from = std::max(left, s.ax[i]), to = std::min(right, s.ax[i] + s.dx[i]);
                if (from > to || (from == to && s.dx[i] > 0)) continue;
                const float y0 = s.dx[i] > 0 ? s.ay[i] + s.slope[i] * (from - s.ax[i]) : s.ay[i];
                const float y1 = s.dx[i] > 0 ? s.ay[i] + s.slope[i] * (to - s.ax[i]) : s.ay[i] + s.dy[i];
                near.Add(s, i, cx);
                // Rows whose centre lies within reach of that part.
                top = std::min(top, CeilToInt(std::min(y0, y1) - reach - 0.5f));
                bottom = std::max(bottom, FloorToInt(std::max(y0, y1) + reach - 0.5f));
            }
            if (near.count == 0) continue;
            // (A pen wider than 5 pixels could reach more segments than the lanes hold: the rest form a
            // group of their own, and a pixel both groups reach is blended twice.)
            top = std::max(top, clipTop);
            bottom = std::min(bottom, clipBottom);
            for (int row = top; row <= bottom; row += 4) {
                alignas(16) std::int32_t cover[4];
                near.Coverage4(static_cast<float>(row) + 0.5f, reach, cover);
                for (int k = 0; k < 4 && row + k <= bottom; ++k)
                    if (cover[k] > 0 && (columnHoles.empty() || !inHole(row + k)))
                        blender.Blend(reinterpret_cast<QRgb*>(bits + stride * (row + k))[c], cover[k]);
            }
        }
    }
}

} // namespace orv
