/*
 * Turns pointer, focus and timer events into changes to the page's bands and redraws through the
 * off-screen renderer. A press picks a band by its marker. A left drag moves the band's frequency
 * and gain, and a right drag steps its Q. Each move writes the band to its slider and parameter
 * record, recomputes its curve and the total, marks the band pending and starts the one-shot
 * redraw timer. That timer's tick redraws and sends the pending band. A release starts the idle
 * timer, whose timeout starts the fade timer, and the fade timer stops once the renderer reports
 * the fade complete.
 */
#include "GraphWidget.h"

#include "AddressSender.h"
#include "GraphAccessibility.h"
#include "GraphLevels.h"
#include "ParamModel.h"
#include "SkinPainter.h"
#include "ValueScales.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace orv {
namespace {

// A press hits a marker when both the x and the y distance are at most this, so the hit area is a
// square 27 pixels wide.
constexpr int kHitRadius = 13;
// A right-button drag steps the Q once the pointer is this far past the last step.
constexpr int kQStepPixels = 5;
// The marker size toggles on every fourth base tick, so one enlarge-and-shrink cycle lasts eight
// ticks.
constexpr int kPulseTicks = 4;

} // namespace

// Routes the band list's calls: timers and fade to the graph, sliders and page reload to the window.
class GraphWidget::Host final : public BandListHost {
public:
    // Each window call is skipped without a window host, and FindBandFader then returns 0.
    explicit Host(GraphWidget& w) : w_(w) {}

    int FindBandFader(int addr, int n) override { return window() ? window()->FindBandFader(addr, n) : 0; }
    void LoadBandFader(int faderIndex, const EqBand& band) override {
        if (window()) window()->LoadBandFader(faderIndex, band);
    }
    void LoadFilterFader(int faderIndex, int freqIndex) override {
        if (window()) window()->LoadFilterFader(faderIndex, freqIndex);
    }
    void MarkSelectedFader(int firstAddr, int lastAddr, int selectedBand) override {
        if (window()) window()->MarkSelectedFader(firstAddr, lastAddr, selectedBand);
    }
    void RecordUndoStep() override {
        if (window()) window()->RecordUndoStep();
    }
    void RefreshPage() override {
        if (window()) window()->RefreshPage();
    }

    void StopIdleTimer() override { w_.noOper_.stop(); }
    void StartIdleTimer() override { w_.noOper_.start(); }
    void StopFadeTimer() override { w_.gradient_.stop(); }
    void StopRedrawTimer() override { w_.drawWave_.stop(); }
    void StartRedrawTimer() override { w_.drawWave_.start(); }
    void ResetFade() override { w_.renderer_.ResetFade(); }
    void DrawInactiveCurves() override { w_.renderer_.DrawInactiveCurves(); }

private:
    GraphWindowHost* window() const { return w_.windowHost_; }
    GraphWidget& w_;
};

// Member order matters: host_ is declared before response_, so *host_ already exists when
// response_ is built with it, and response_ exists before renderer_.
GraphWidget::GraphWidget(ParamModel& model, const MenuVisibility* visibility, AddressSender& sender,
                         GraphPictures& pictures, GraphWindowHost* host, QWidget* parent)
    : QWidget(parent), model_(model), sender_(sender), windowHost_(host),
      host_(std::make_unique<Host>(*this)), response_(model, visibility, *host_),
      renderer_(response_, model, pictures) {
    InstallGraphAccessibility();
    // Every paint covers the whole widget, with either the frame or black, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Each start restarts this one-shot timer, so several moves in one pass of events end in a
    // single redraw.
    drawWave_.setInterval(1);
    drawWave_.setSingleShot(true);
    noOper_.setInterval(700);
    noOper_.setSingleShot(true);
    // Not single-shot: it repeats until FadeTick stops it.
    gradient_.setInterval(70);
    connect(&drawWave_, &QTimer::timeout, this, &GraphWidget::DrawWaveTick);
    connect(&noOper_, &QTimer::timeout, this, &GraphWidget::OnNoOperTick);
    connect(&gradient_, &QTimer::timeout, this, &GraphWidget::FadeTick);
}

GraphWidget::~GraphWidget() {
    drawWave_.stop();
    noOper_.stop();
    gradient_.stop();
}

bool GraphWidget::PrepareGraph() {
    return PrepareGraph(size(), devicePixelRatioF());
}

bool GraphWidget::PrepareGraph(QSize area, qreal devicePixelRatio) {
    const GraphGeometry& g = response_.Geometry();
    // This is checked before the renderer prepares, against the size the curves were computed for.
    // A change of pixel ratio alone keeps the curves, since they are in logical pixels.
    const bool resized = area.width() != g.GraphWidth || area.height() != g.GraphHeight;
    if (!renderer_.PrepareGraph(area, devicePixelRatio)) return false;
    // A new grid discards the curves: evaluate the same bands on it, keeping the selection.
    if (resized) {
        const BandList& bands = response_.Bands();
        for (int n = 0; n < bands.BandCount; ++n)
            response_.ComputeBandCurve(bands[n]);
        response_.SumBandCurves();
    }
    // The inactive layer is drawn first, because the frame is composed from it.
    renderer_.DrawInactiveCurves();
    DrawGraph();
    return true;
}

void GraphWidget::ReleaseGraphSurfaces() {
    renderer_.ReleaseGraphSurfaces();
}

void GraphWidget::DrawGraph() {
    renderer_.DrawGraph();
    // Only what the redraw changed goes to the screen.
    update(renderer_.ChangedRegion());
    NotifyGraphAccessibility(*this);
}

void GraphWidget::FadeTick() {
    // The last step still redraws after the timer stops, so the finished fade shows.
    if (!renderer_.AdvanceFade()) gradient_.stop();
    DrawGraph();
}

void GraphWidget::OnNoOperTick() {
    noOper_.stop();
    // After 700 ms with no drag, the fade begins.
    gradient_.start();
}

void GraphWidget::BaseTick() {
    // Ticks are not counted before the first draw. After that, ticks 4, 8, 12 and so on toggle the
    // marker.
    if (!renderer_.HasDrawn()) return;
    if (++baseTicks_ % kPulseTicks != 0) return;
    renderer_.MarkerEnlarged = !renderer_.MarkerEnlarged;
    DrawGraph();
}

// Bands are tried in list order, and the first whose marker square holds the point wins. pressX_
// is recorded as the starting point for a right-drag Q step.
bool GraphWidget::SelectBandAt(int x, int y) {
    if (response_.GraphLocked()) return false;
    const BandList& bands = response_.Bands();
    for (int j = 0; j < bands.BandCount; ++j) {
        const EqBand& b = bands[j];
        if (b.IsOff() || b.IsHidden()) continue;
        const int xj = RoundHalfEven(renderer_.MarkerX(b));
        const int yj = renderer_.MarkerY(b);
        if (std::abs(x - xj) > kHitRadius || std::abs(y - yj) > kHitRadius) continue;
        dragging_ = true;
        pressX_ = x;
        response_.SelectAndUpdateBand(j);
        return true;
    }
    return false;
}

bool GraphWidget::SelectBand(int n) {
    if (response_.GraphLocked() || n < 0 || n >= response_.Bands().BandCount) return false;
    const EqBand& b = response_.Bands()[n];
    if (b.IsOff() || b.IsHidden()) return false;
    response_.SelectAndUpdateBand(n);
    return true;
}

// With keepPosition, frequency and gain stay as they are; only the commit, the curve and the send
// follow, which is how a Q step uses it.
void GraphWidget::DragSelectedBand(int x, int y, bool keepPosition) {
    const int n = response_.SelectedBand();
    if (n < 0 || n >= response_.Bands().BandCount) return;
    EqBand& b = response_.Bands()[n];
    if (!keepPosition) {
        const GraphGeometry& g = response_.Geometry();
        b.FreqIndex =
            ClampFreqIndex(FreqToIndex(g.XToFreq(static_cast<float>(x))), GraphPointTarget(b), model_.CurrentPage);
        if (b.IsEqBand()) b.GainOrType = ClampGain(YToGain(g, static_cast<float>(y)));
    }
    CommitSelectedBand();
    response_.ComputeBandCurve(b);
    response_.SumBandCurves();
    // The idle and fade timers stop, so no fade runs while a drag is under way.
    noOper_.stop();
    gradient_.stop();
    // Only one band can be pending. A later move overwrites it, and 255 means none.
    model_.PendingSendBand = static_cast<std::uint8_t>(n);
    drawWave_.start();
}

void GraphWidget::CommitSelectedBand() {
    const int n = response_.SelectedBand();
    if (n < 0 || n >= response_.Bands().BandCount) return;
    const EqBand& b = response_.Bands()[n];
    // The slider is updated only with a window host and a nonzero fader index. The record is
    // always written.
    if (windowHost_ && b.FaderIndex != 0) {
        if (b.IsEqBand())
            windowHost_->CommitBandFader(b.FaderIndex, b);
        else
            windowHost_->CommitFilterFader(b.FaderIndex, b.FreqIndex);
    }
    WriteBandRecord(b);
}

// The band's values into its record, in the current mode and, for a shared parameter, the other.
void GraphWidget::WriteBandRecord(const EqBand& b) {
    const int addr = b.IsEqBand() ? b.Address : b.FrequencyAddress();
    // An invalid address writes nothing.
    if (!IsValidAddr(addr)) return;
    RecordTable& table = model_.ParamTable;
    // Example: with mode 0, slot 0 is written, and slot 1 only when the singing slot's record
    // marks the parameter as shared between modes.
    const int mode = std::min<int>(model_.CurrentMode, kDanceSlot);
    const bool shared = table.at(kSingingSlot, addr).PerMode == kFalse16;
    for (int slot : {mode, 1 - mode}) {
        if (slot != mode && !shared) continue;
        ParamRecord& r = table.at(slot, addr);
        if (b.IsEqBand()) {
            r.FreqIndex = b.FreqIndex;
            r.QIndex = b.QIndex;
            r.AltQIndex = b.AltQIndex;
            r.Gain = b.GainOrType;
        } else {
            r.Value = b.FreqIndex;
        }
    }
}

// Steps the band's Q (or a shelf's slope); the commit that follows writes it to the record.
void GraphWidget::StepQ(EqBand& b, int direction) {
    // A nonzero band type steps AltQIndex, otherwise QIndex. The index is clamped after the step,
    // so a step at either end of the range leaves it at the limit.
    const bool slope = b.BandType != 0;
    int index = slope ? b.AltQIndex : b.QIndex;
    if (direction > 0)
        StepUp(index);
    else
        StepDown(index);
    index = slope ? ClampAltQ(index) : ClampQ(index);
    (slope ? b.AltQIndex : b.QIndex) = index;
}

void GraphWidget::DrawWaveTick() {
    drawWave_.stop();
    DrawGraph();
    // A send waits for the device's reply while events run, so this tick can come again inside
    // it: the band then stays pending and goes out after the packet in flight.
    if (model_.PendingSendBand == 255 || sending_) return;
    const int n = model_.PendingSendBand;
    model_.PendingSendBand = 255;
    // The pending band is already cleared here, so an out-of-range band, or an offline sender,
    // drops the send.
    if (n >= response_.Bands().BandCount || !sender_.IsOnline()) return;
    sending_ = true;
    sender_.SendAddress(response_.Bands()[n].FrequencyAddress());
    sending_ = false;
    // If a tick nested in the send left a new pending band, the timer restarts so it goes out
    // next.
    if (model_.PendingSendBand != 255) drawWave_.start();
}

void GraphWidget::paintEvent(QPaintEvent*) {
    // A change of pixel ratio is only noticed at paint time, and it rebuilds the layers before the
    // copy.
    if (devicePixelRatioF() != renderer_.DevicePixelRatio()) PrepareGraph();
    QPainter p(this);
    const QImage& frame = renderer_.FrameLayer();
    // Before the first PrepareGraph there is no frame, so the widget shows black.
    if (frame.isNull()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    // The frame is opaque: a plain copy of the exposed part.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), frame);
    if (keyboardFocus_ && hasFocus()) DrawFocusMark(p, rect());
}

void GraphWidget::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason r = event->reason();
    // Other reasons leave the flag as it was.
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason) keyboardFocus_ = true;
    if (r == Qt::MouseFocusReason) keyboardFocus_ = false;
    update();
}

void GraphWidget::focusOutEvent(QFocusEvent* event) {
    // Focus lost to another window or to a popup keeps the flag, so the mark returns together with
    // the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) keyboardFocus_ = false;
    update();
}

void GraphWidget::resizeEvent(QResizeEvent*) {
    PrepareGraph();
}

void GraphWidget::mousePressEvent(QMouseEvent* event) {
    if (keyboardFocus_) {
        keyboardFocus_ = false;
        update();
    }
    const QPoint pos = event->position().toPoint();
    SelectBandAt(pos.x(), pos.y());
    // A right press counts as a Q drag only if it hit a marker.
    if (event->button() == Qt::RightButton && dragging_) rightDrag_ = true;
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint pos = event->position().toPoint();
    // Only x is clamped here, to 0 through GraphWidth; gain clamping bounds y.
    const int x = std::clamp(pos.x(), 0, response_.Geometry().GraphWidth);
    if (windowHost_) windowHost_->RecordUndoBurst();
    if (!rightDrag_) {
        DragSelectedBand(x, pos.y(), false);
        return;
    }
    const int n = response_.SelectedBand();
    if (n >= response_.Bands().BandCount) return;
    int direction = 0;
    // Example: with pressX_ at 100, x at 106 steps up and moves pressX_ to 106. The next step then
    // needs x above 111 or below 101.
    if (x > pressX_ + kQStepPixels) direction = 1;
    if (x < pressX_ - kQStepPixels) direction = -1;
    if (direction == 0) return;
    pressX_ = x;
    StepQ(response_.Bands()[n], direction);
    DragSelectedBand(x, pos.y(), true);
}

void GraphWidget::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    rightDrag_ = false;
    // After a release, the fade starts once 700 ms pass without a new drag.
    noOper_.start();
}

} // namespace orv
