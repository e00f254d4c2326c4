#pragma once

#include "CurveStroke.h"
#include "GraphGeometry.h"
#include "LayerDamage.h"

#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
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
// in logical pixels. Each layer is restored from the one below only where the last drawing on it
// reached, and a redraw reports what it changed, so that only that is repainted.
class GraphRenderer {
public:
    GraphRenderer(ResponseModel& response, const ParamModel& model, GraphPictures& pictures);

    // New geometry and layers for a drawing area of `area` logical pixels; the grid is drawn and
    // copied to the frame. False, and nothing done, when neither the size nor the ratio changed.
    bool PrepareGraph(QSize area, qreal devicePixelRatio = 1.0);
    void ReleaseGraphSurfaces();
    void DrawInactiveCurves();
    // Composes the frame; the widget then copies ChangedRegion() of it to the screen.
    void DrawGraph();
    // What the last DrawGraph changed in the frame (everything after a resize).
    QRegion ChangedRegion() const { return changed_.Region(); }
    // The plot: the grid's box. Every curve and fill is drawn inside it, around the frequency labels.
    QRect PlotRect() const;
    const CurveClip& CurvesClip() const { return curveClip_; }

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
    // The readout's backing plate (empty when there was no readout): inside the plot above the
    // frequency labels, and clear of the other markers wherever one of its places allows.
    QRectF LastReadoutPlate() const { return plate_; }

    // Where a band's marker sits: its frequency, and its gain (equaliser band) or 0 dB.
    float MarkerX(const EqBand& band) const;
    int MarkerY(const EqBand& band) const;
    // The number a band's marker carries: its list index, 15 for a low-pass, 16 for a high-pass.
    static int MarkerNumber(const EqBand& band, int j);

private:
    void DrawGrid();
    void FillCurvePoints(QPolygonF& points, const float* db, int count) const;
    void LayOutMarkers();
    void LayOutReadout();
    QRectF ReadoutField() const;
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
    CurveClip curveClip_;        // the plot less the frequency labels, set with the grid
    QRegion curveRegion_;        // the same as a region, for the painter
    LayerDamage inactiveCurves_; // where the inactive layer differs from the grid
    LayerDamage moving_;         // where the frame differs from the inactive layer
    LayerDamage pending_;        // where the inactive layer changed since the frame was composed
    LayerDamage restore_;        // what DrawGraph restores: moving_ and pending_
    LayerDamage changed_;        // what the last DrawGraph changed in the frame
    struct PlacedMarker {
        QRectF at;
        const QImage* image;
    };
    std::vector<PlacedMarker> markers_;
    int selectedMarker_ = -1; // index in markers_ of the selected band's marker, -1 if none
    bool haveAnchor_ = false; // a band is selected, and may have a readout
    QPointF anchor_;          // the selected band's marker position
    std::vector<ReadoutLine> readout_;
    QRectF plate_;
    int redrawCount_ = 0;
    bool hasDrawn_ = false;
};

} // namespace orv
