#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>

#include <vector>

class QImage;

namespace orv {

// Where a curve may be drawn, in logical pixels: a rectangle (null: the whole image) less a few
// holes inside it.
struct CurveClip {
    QRect area;
    std::vector<QRect> holes;
};

// Draws an anti-aliased line of the given width (logical pixels) through points whose x grows
// from one point to the next, as the graph's curves do, straight into a premultiplied ARGB32
// image; coordinates are logical and the image's pixel ratio scales them. Each pixel is blended
// once, by its distance from the curve, so a translucent curve never darkens where it bends.
// Much cheaper than a general stroker for curves of thousands of points: a column touches only the
// rows its nearby segments reach. Nothing is drawn outside `clip`.
void StrokeCurve(QImage& image, const QPointF* points, int count, qreal width, const QColor& color,
                 const CurveClip& clip = {});

} // namespace orv
