#pragma once

#include <QRect>
#include <QRegion>

#include <array>
#include <vector>

class QImage;
class QPointF;

namespace orv {

// The part of a drawing layer that some drawing changed, so that only that part is restored or
// repainted: for each strip of kStripWidth columns, up to kSpans runs of rows. Coordinates are
// logical pixels. A mark may overstate a change, never understate it.
class LayerDamage {
public:
    static constexpr int kStripWidth = 16;
    static constexpr int kSpans = 4;

    // A layer of width x height; nothing marked.
    void Resize(int width, int height);
    void Clear();
    void MarkAll();
    bool IsAll() const { return all_; }
    bool IsEmpty() const;

    // Every pixel the rectangle touches, clipped to the layer.
    void Mark(const QRectF& r);
    // The band `margin` wide on each side of a polyline whose x grows from point to point, and with
    // fillTo, everything between the polyline and the line y = *fillTo: only inside `clip`.
    void MarkCurve(const QPointF* points, int count, float margin, const QRect& clip,
                   const float* fillTo = nullptr);
    void Unite(const LayerDamage& other);

    // Copies the marked part of `from` into `to`, two layers of this size and the same pixel ratio.
    void Copy(const QImage& from, QImage& to) const;
    // The marked part, for a repaint.
    QRegion Region() const;

private:
    struct Span {
        int top = 0, bottom = -1; // rows top..bottom; empty when top > bottom
    };
    using Strip = std::array<Span, kSpans>;
    void MarkStrip(int strip, int top, int bottom);
    int StripCount() const { return static_cast<int>(strips_.size()); }

    int width_ = 0;
    int height_ = 0;
    bool all_ = false;
    std::vector<Strip> strips_;
    std::vector<int> low_, high_; // scratch of MarkCurve, one per strip
};

} // namespace orv
