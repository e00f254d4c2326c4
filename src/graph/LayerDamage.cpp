/*
 * Records which pixels of a layer changed, as up to kSpans runs of rows in each strip of
 * kStripWidth columns, or as one flag meaning the whole layer. Mark, MarkCurve and Unite all pass
 * their rows to MarkStrip, which merges each new run into its strip's fixed slots. Copy then moves
 * only those pixels between two images of the same size and format, and Region turns them into a
 * repaint region. Resize must run first, since it sizes the strips and the low_/high_ scratch that
 * MarkCurve uses. Clear keeps the size but drops every run and the whole-layer flag.
 */
#include "LayerDamage.h"

#include "PixelRounding.h"

#include <QImage>
#include <QPointF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace orv {
namespace {

// Runs of rows closer than this are joined: a few rows copied twice cost less than another run.
constexpr int kJoinGap = 8;

int Floor(double v) {
    return static_cast<int>(std::floor(v));
}
int Ceil(double v) {
    return static_cast<int>(std::ceil(v));
}

} // namespace

void LayerDamage::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Strips are rounded up, so width 40 gives (40+15)/16 = 3 strips, the last covering only
    // columns 32..39.
    const int strips = (width_ + kStripWidth - 1) / kStripWidth;
    strips_.assign(static_cast<std::size_t>(strips), Strip{});
    low_.assign(static_cast<std::size_t>(strips), INT_MAX);
    high_.assign(static_cast<std::size_t>(strips), INT_MIN);
    all_ = false;
}

void LayerDamage::Clear() {
    std::fill(strips_.begin(), strips_.end(), Strip{});
    all_ = false;
}

void LayerDamage::MarkAll() {
    all_ = true;
}

bool LayerDamage::IsEmpty() const {
    // With the whole layer marked, it counts as empty only when it has no pixels at all.
    if (all_) return width_ == 0 || height_ == 0;
    for (const Strip& s : strips_)
        for (const Span& span : s)
            if (span.top <= span.bottom) return false;
    return true;
}

void LayerDamage::MarkStrip(int strip, int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, height_ - 1);
    // Rows are clipped before this check, so a run lying wholly above or below the layer ends with
    // top > bottom and is dropped.
    if (all_ || top > bottom || strip < 0 || strip >= StripCount()) return;
    Strip& spans = strips_[static_cast<std::size_t>(strip)];
    Span add{top, bottom};
    // Join every run that overlaps the new one or lies close to it; repeat, as a joined run grows.
    for (bool joined = true; joined;) {
        joined = false;
        for (Span& s : spans) {
            if (s.top > s.bottom) continue;
            // Example: an existing run 10..20 and a new run 25..30 join into 10..30, because 10 <=
            // 38 and 25 <= 28. A new run 30..40 stays separate, because 30 > 28.
            if (s.top <= add.bottom + kJoinGap && add.top <= s.bottom + kJoinGap) {
                add = {std::min(add.top, s.top), std::max(add.bottom, s.bottom)};
                s = Span{};
                joined = true;
            }
        }
    }
    for (Span& s : spans) {
        if (s.top > s.bottom) {
            s = add;
            return;
        }
    }
    // No room: join with the run that grows least, and mark the result again.
    int best = 0;
    // Growth is the merged run's size minus both runs' sizes, that is the gap rows it would cover.
    // Runs 0..9 and 30..39 give 40 - 10 - 10 = 20.
    long bestGrowth = LONG_MAX;
    for (int k = 0; k < kSpans; ++k) {
        const Span& s = spans[static_cast<std::size_t>(k)];
        const long growth = static_cast<long>(std::max(add.bottom, s.bottom) - std::min(add.top, s.top) + 1) -
                            (s.bottom - s.top + 1) - (add.bottom - add.top + 1);
        if (growth < bestGrowth) {
            bestGrowth = growth;
            best = k;
        }
    }
    Span& s = spans[static_cast<std::size_t>(best)];
    add = {std::min(add.top, s.top), std::max(add.bottom, s.bottom)};
    s = Span{};
    // The slot just emptied is free, so this second call stores the merged run without recursing
    // again, after first joining any run that the larger run now reaches.
    MarkStrip(strip, add.top, add.bottom);
}

void LayerDamage::Mark(const QRectF& r) {
    if (all_ || r.isEmpty()) return;
    const int left = std::max(Floor(r.left()), 0);
    // QRectF's right is x + width, so a rectangle from x 2.5 with width 3 covers columns 2..5.
    // Rows are clipped later, in MarkStrip.
    const int right = std::min(Ceil(r.right()) - 1, width_ - 1);
    const int top = Floor(r.top());
    const int bottom = Ceil(r.bottom()) - 1;
    // The left <= right test stops the loop when the rectangle lies wholly outside the layer's
    // columns.
    for (int strip = left / kStripWidth; left <= right && strip <= right / kStripWidth; ++strip)
        MarkStrip(strip, top, bottom);
}

void LayerDamage::MarkCurve(const QPointF* points, int count, float margin, const QRect& clip,
                            const float* fillTo) {
    if (all_ || count <= 0) return;
    const QRect area = clip.intersected(QRect(0, 0, width_, height_));
    if (area.isEmpty()) return;
    const int firstStrip = area.left() / kStripWidth;
    const int lastStrip = area.right() / kStripWidth;
    // Only strips inside the clip are reset, and only those are read back below.
    for (int strip = firstStrip; strip <= lastStrip; ++strip) {
        low_[static_cast<std::size_t>(strip)] = INT_MAX;
        high_[static_cast<std::size_t>(strip)] = INT_MIN;
    }
    const int stripOfLeft = area.left() / kStripWidth;
    for (int i = 0; i < count; ++i) {
        // The segment to the next point (the last point alone), widened by the margin.
        const float ay = static_cast<float>(points[i].y());
        // The last point is paired with itself, so its own margin square is still marked.
        const float by = static_cast<float>(points[std::min(i + 1, count - 1)].y());
        float lo = std::min(ay, by), hi = std::max(ay, by);
        // With a fill line, each segment's rows reach down or up to it, which covers the filled
        // area under the curve.
        if (fillTo != nullptr) {
            lo = std::min(lo, *fillTo);
            hi = std::max(hi, *fillTo);
        }
        // Example: y from 10.2 to 14.7 with margin 1.5 gives rows 8..17, before clipping to the
        // area.
        const int top = std::max(FloorToInt(lo - margin), area.top());
        const int bottom = std::min(CeilToInt(hi + margin), area.bottom());
        if (top > bottom) continue;
        const float ax = static_cast<float>(points[i].x());
        const float bx = static_cast<float>(points[std::min(i + 1, count - 1)].x());
        const int from = std::max(FloorToInt(ax - margin), area.left()) / kStripWidth;
        // The column range runs from the left point to the right one, which holds only because x
        // grows along the polyline.
        const int to = std::min(CeilToInt(bx + margin), area.right()) / kStripWidth;
        for (int strip = std::max(from, stripOfLeft); strip <= std::min(to, lastStrip); ++strip) {
            int& l = low_[static_cast<std::size_t>(strip)];
            int& h = high_[static_cast<std::size_t>(strip)];
            l = std::min(l, top);
            h = std::max(h, bottom);
        }
    }
    // A strip that no segment reached keeps INT_MAX..INT_MIN, which MarkStrip clips to an empty
    // run and ignores.
    for (int strip = firstStrip; strip <= lastStrip; ++strip)
        MarkStrip(strip, low_[static_cast<std::size_t>(strip)], high_[static_cast<std::size_t>(strip)]);
}

void LayerDamage::Unite(const LayerDamage& other) {
    if (other.all_) all_ = true;
    if (all_ || other.width_ != width_ || other.height_ != height_) {
        // When the sizes differ, the other layer's strips do not line up with these, so the whole
        // layer is marked. Overstating the change is allowed.
        if (other.width_ != width_ || other.height_ != height_) all_ = true;
        return;
    }
    for (int strip = 0; strip < StripCount(); ++strip)
        for (const Span& s : other.strips_[static_cast<std::size_t>(strip)])
            MarkStrip(strip, s.top, s.bottom);
}

void LayerDamage::Copy(const QImage& from, QImage& to) const {
    // Images that differ in size or format are left untouched.
    if (from.isNull() || to.isNull() || from.size() != to.size() || from.format() != to.format()) return;
    if (all_) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        return;
    }
    // Strips and spans are in logical pixels and are scaled to device pixels here. At ratio 1.5,
    // strip 1 copies x 24..47, and rows 3..5 copy y 4..8.
    const double ratio = from.devicePixelRatio();
    const int depth = from.depth() / 8;
    const qsizetype stride = from.bytesPerLine();
    const uchar* source = from.constBits();
    uchar* target = to.bits();
    for (int strip = 0; strip < StripCount(); ++strip) {
        const int x0 = std::clamp(Floor(strip * kStripWidth * ratio), 0, from.width());
        const int x1 = std::clamp(Ceil(std::min((strip + 1) * kStripWidth, width_) * ratio), 0, from.width());
        if (x0 >= x1) continue;
        for (const Span& s : strips_[static_cast<std::size_t>(strip)]) {
            if (s.top > s.bottom) continue;
            const int y0 = std::clamp(Floor(s.top * ratio), 0, from.height());
            const int y1 = std::clamp(Ceil((s.bottom + 1) * ratio), 0, from.height());
            for (int y = y0; y < y1; ++y) {
                const qsizetype offset = stride * y + static_cast<qsizetype>(x0) * depth;
                std::memcpy(target + offset, source + offset, static_cast<std::size_t>(x1 - x0) * depth);
            }
        }
    }
}

QRegion LayerDamage::Region() const {
    if (all_) return QRegion(0, 0, width_, height_);
    // One rectangle per run, joined in pairs, then pairs of pairs: each union stays small.
    std::vector<QRegion> parts;
    for (int strip = 0; strip < StripCount(); ++strip) {
        const int x = strip * kStripWidth;
        const int w = std::min(kStripWidth, width_ - x);
        for (const Span& s : strips_[static_cast<std::size_t>(strip)])
            if (s.top <= s.bottom) parts.emplace_back(x, s.top, w, s.bottom - s.top + 1);
    }
    // The union is built pairwise. With five parts, step 1 adds 1 into 0 and 3 into 2, step 2 adds
    // 2 into 0, and step 4 adds 4 into 0, leaving the result in parts[0].
    for (std::size_t step = 1; step < parts.size(); step *= 2)
        for (std::size_t i = 0; i + step < parts.size(); i += 2 * step)
            parts[i] += parts[i + step];
    return parts.empty() ? QRegion() : parts.front();
}

} // namespace orv
