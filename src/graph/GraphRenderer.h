#pragma once

#include "GraphGeometry.h"

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QString>

#include <vector>

namespace orv {

struct ParamModel;
struct EqBand;
class ResponseModel;
class GraphPictures;

// Draws the response graph off screen on three layers: the grid (redrawn per resize), the grid
// with the curves of the bands that are not selected (per selection change), and the frame with
// everything that moves (per redraw). Layers are sized in device pixels; every coordinate here is
// in logical pixels.
class GraphRenderer {
public:
    GraphRenderer(ResponseModel& response, const ParamModel& model, GraphPictures& pictures);

    // New geometry and layers for a drawing area of `area` logical pixels; the grid is drawn and
    // copied to the frame. False, and nothing done, when neither the size nor the ratio changed.
    bool PrepareGraph(QSize area, qreal devicePixelRatio = 1.0);
    void ReleaseGraphSurfaces();
    void DrawInactiveCurves();
    // Composes the frame; the widget then copies it to the screen.
    void DrawGraph();

    // The fade of the selected band's fill, then of the total's: falling from step 5 after every
    // band change.
    void ResetFade();
    // One fade step; false once the fade is complete (its timer then stops).
    bool AdvanceFade();
    bool FadeRising = false;
    int FadeStep = 5;
    bool MarkerEnlarged = false;

    // Redraws since the last TakeRedrawCount.
    int RedrawCount() const { return redrawCount_; }
    int TakeRedrawCount();
    // Whether DrawGraph ran at least once (the marker pulse waits for it).
    bool HasDrawn() const { return hasDrawn_; }

    const QImage& GridLayer() const { return grid_; }
    const QImage& InactiveLayer() const { return inactive_; }
    const QImage& FrameLayer() const { return frame_; }
    qreal DevicePixelRatio() const { return ratio_; }
    const GraphGeometry& Geometry() const;

    // The selected band's readout as the last DrawGraph wrote it (empty when it wrote none).
    struct ReadoutLine {
        QString text;
        QPointF topLeft;
    };
    const std::vector<ReadoutLine>& LastReadout() const { return readout_; }

    // Where a band's marker sits: its frequency, and its gain (equaliser band) or 0 dB.
    float MarkerX(const EqBand& band) const;
    int MarkerY(const EqBand& band) const;
    // The number a band's marker carries: its list index, 15 for a low-pass, 16 for a high-pass.
    static int MarkerNumber(const EqBand& band, int j);

private:
    void DrawGrid();
    void FillCurvePoints(QPolygonF& points, const float* db, int count) const;
    void DrawMarkers(class QPainter& p, QPointF& anchor, bool& haveAnchor);
    void DrawReadout(class QPainter& p, QPointF anchor);
    void ReadoutText(class QPainter& p, const QString& text, float x, float y);
    bool BypassOn() const;

    ResponseModel& response_;
    const ParamModel& model_;
    GraphPictures& pictures_;

    QImage grid_;
    QImage inactive_;
    QImage frame_;
    qreal ratio_ = 1.0;
    QPolygonF selectedPoints_;
    QPolygonF totalPoints_;
    QPolygonF inactivePoints_;
    std::vector<ReadoutLine> readout_;
    int redrawCount_ = 0;
    bool hasDrawn_ = false;
};

} // namespace orv
