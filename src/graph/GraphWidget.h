#pragma once

#include "GraphRenderer.h"
#include "GraphWindowHost.h"
#include "ResponseModel.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace orv {

struct ParamModel;
class MenuVisibility;
class AddressSender;
class GraphPictures;

// The response graph of the page on screen: draws the band curves, lets the user pick a band
// by its marker and drag it, and sends the dragged band to the device once per redraw. Owns the
// band list and curves of the page and the graph's three timers, which the window reaches
// through the accessors.
class GraphWidget : public QWidget {
    Q_OBJECT
public:
    // host may be null: then no slider, undo history or page reload is involved.
    GraphWidget(ParamModel& model, const MenuVisibility* visibility, AddressSender& sender,
                GraphPictures& pictures, GraphWindowHost* host = nullptr, QWidget* parent = nullptr);
    ~GraphWidget() override;

    ResponseModel& Response() { return response_; }
    const ResponseModel& Response() const { return response_; }
    GraphRenderer& Renderer() { return renderer_; }
    const GraphRenderer& Renderer() const { return renderer_; }

    // The redraw timer (one-shot, 1 ms), the idle timer (one-shot, 700 ms) and the fade timer
    // (70 ms).
    QTimer& tmrDrawWave() { return drawWave_; }
    QTimer& tmrNoOper() { return noOper_; }
    QTimer& tmrGradient() { return gradient_; }

    // New layers for the widget's size and pixel ratio; the curves are recomputed for the new
    // grid, keeping the selection. False when nothing changed.
    bool PrepareGraph();
    bool PrepareGraph(QSize area, qreal devicePixelRatio);
    void ReleaseGraphSurfaces();
    void DrawGraph();
    void FadeTick();
    // The graph's share of the link's 50 ms base tick: every fourth tick after the first redraw
    // toggles the size of the selected marker.
    void BaseTick();

    // True when a band was hit and is now selected and being dragged.
    bool SelectBandAt(int x, int y);
    // Selects band n as a press on its marker does, without a drag: not while the graph is locked,
    // nor a band switched off or hidden. True when it is selected.
    bool SelectBand(int n);
    void DragSelectedBand(int x, int y, bool keepPosition);
    void CommitSelectedBand();
    // The redraw timer's tick: redraw, then send the band a drag or key left pending.
    void DrawWaveTick();

    bool DragUnderWay() const { return dragging_; }
    bool QDragUnderWay() const { return rightDrag_; }
    int PressX() const { return pressX_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Host;
    void OnNoOperTick();
    void WriteBandRecord(const EqBand& band);
    void StepQ(EqBand& band, int direction);

    ParamModel& model_;
    AddressSender& sender_;
    GraphWindowHost* windowHost_;
    QTimer drawWave_;
    QTimer noOper_;
    QTimer gradient_;
    std::unique_ptr<Host> host_;
    ResponseModel response_;
    GraphRenderer renderer_;

    bool dragging_ = false;
    bool rightDrag_ = false;
    int pressX_ = 0;
    int baseTicks_ = 0;
    bool sending_ = false;
    bool keyboardFocus_ = false; // the focus came with Tab: the focus mark shows
};

} // namespace orv
