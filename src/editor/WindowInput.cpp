#include "WindowInput.h"

#include "GraphWidget.h"
#include "MScrollBar.h"
#include "MainControls.h"
#include "ParamModel.h"
#include "UndoHistory.h"
#include "ValueScales.h"

#include <QWheelEvent>

namespace orv {

namespace {

constexpr int kNotch = 120;
// The typed letters step the common levels up to this value, whatever a lowered MaxValue says.
constexpr int kLevelTop = 80;
// Ticks of tmrLongPress (50 ms) before a held arrow steps the frequency: the fifth, at 250 ms.
constexpr int kShortPressTicks = 4;
// The resize band: from 10 pixels above the window's bottom edge (exclusive) to 5 above it.
constexpr int kZoneFar = 10;
constexpr int kZoneNear = 5;

int Step(int index, bool up) {
    return up ? StepUp(index) : StepDown(index);
}

} // namespace

int GraphKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_End: return GraphKey::End;
    case Qt::Key_Home: return GraphKey::Home;
    case Qt::Key_Left: return GraphKey::Left;
    case Qt::Key_Up: return GraphKey::Up;
    case Qt::Key_Right: return GraphKey::Right;
    case Qt::Key_Down: return GraphKey::Down;
    default: return 0;
    }
}

std::optional<WheelNotch> WheelNotchOf(const QWheelEvent& e) {
    if (e.buttons() != Qt::NoButton) return std::nullopt;
    if (e.modifiers() != Qt::NoModifier && e.modifiers() != Qt::ControlModifier) return std::nullopt;
    const QPoint angle = e.angleDelta();
    if (angle.x() != 0 || (angle.y() != kNotch && angle.y() != -kNotch)) return std::nullopt;
    return WheelNotch{angle.y() > 0, e.modifiers() == Qt::ControlModifier};
}

int GraphKeyOf(WheelNotch notch) {
    if (notch.withCtrl) return notch.forward ? GraphKey::Home : GraphKey::End;
    return notch.forward ? GraphKey::Up : GraphKey::Down;
}

WindowInput::WindowInput(EditorCore& core, WindowFrame& frame, QTimer& tmrLongPress, QTimer& timer7)
    : core_(core), frame_(&frame), tmrLongPress_(tmrLongPress), timer7_(timer7) {
    releaseGrace_.setSingleShot(true);
    releaseGrace_.setInterval(kRepeatGraceMs);
    QObject::connect(&releaseGrace_, &QTimer::timeout, [this] { TakeArrowRelease(); });
}

void WindowInput::GraphKeyPress(int keyCode, std::uint64_t timestamp, bool autoRepeat) {
    const bool arrow = keyCode == GraphKey::Left || keyCode == GraphKey::Right;
    if (arrow && keyCode == pendingRelease_ && timestamp != 0 && timestamp == pendingReleaseTime_) {
        // The release just before was the key repeating: the arrow is still held.
        pendingRelease_ = 0;
        releaseGrace_.stop();
        return;
    }
    TakeArrowRelease();
    // A held arrow is one press; the other keys step again with each repeat.
    if (arrow && autoRepeat) return;
    Picture1_KeyDown(keyCode);
}

void WindowInput::GraphKeyRelease(int keyCode, std::uint64_t timestamp, bool autoRepeat) {
    if (autoRepeat || (keyCode != GraphKey::Left && keyCode != GraphKey::Right)) return;
    TakeArrowRelease();
    pendingRelease_ = keyCode;
    pendingReleaseTime_ = timestamp;
    releaseGrace_.start();
}

void WindowInput::TakeArrowRelease() {
    releaseGrace_.stop();
    if (pendingRelease_ == 0) return;
    const int keyCode = pendingRelease_;
    pendingRelease_ = 0;
    Picture1_KeyUp(keyCode);
}

void WindowInput::Form_KeyPress(int character) {
    int level = 0;
    bool up = true;
    switch (character) {
    case 'q': level = 0, up = true; break;
    case 'a': level = 0, up = false; break;
    case 'w': level = 1, up = true; break;
    case 's': level = 1, up = false; break;
    case 'e': level = 2, up = true; break;
    case 'd': level = 2, up = false; break;
    default: return;
    }
    MScrollBar* s = core_.controls.CommonLevel(level);
    const int value = RoundHalfEven(s->Value());
    if (up ? value >= kLevelTop : value <= 0) return;
    // The slider keeps the value within its MaxValue; the edit writes and sends what it shows.
    s->SetValue(static_cast<float>(value + (up ? 1 : -1)));
    s->RaiseEventScroll();
}

EqBand* WindowInput::KeyBand() {
    ResponseModel& response = core_.graph.Response();
    const int n = response.SelectedBand();
    if (response.GraphLocked() || n < 0 || n >= response.Bands().BandCount) return nullptr;
    EqBand& b = response.Bands()[n];
    return b.IsOff() || b.IsHidden() ? nullptr : &b;
}

void WindowInput::SendSelectedBand() {
    ResponseModel& response = core_.graph.Response();
    // The commit writes the band into its record, in the current mode and, when the parameter is
    // shared, the other.
    core_.graph.CommitSelectedBand();
    // The redraw timer sends the band: a run of keys costs one packet per redraw.
    core_.model.PendingSendBand = static_cast<std::uint8_t>(response.SelectedBand());
    response.SelectAndUpdateBand(response.SelectedBand());
}

void WindowInput::Picture1_KeyDown(int keyCode) {
    if (keyCode < GraphKey::End || keyCode > GraphKey::Down) return;
    EqBand* b = KeyBand();
    if (b == nullptr) return;
    if (keyCode == GraphKey::Left || keyCode == GraphKey::Right) {
        if (arrowHeld_) return;
        arrowHeld_ = true;
        longPressCount_ = 0;
        arrowLeft_ = keyCode == GraphKey::Left;
        tmrLongPress_.start();
        return;
    }
    core_.undo.RecordUndoBurst();
    if (keyCode == GraphKey::Up || keyCode == GraphKey::Down) {
        if (b->IsEqBand()) b->GainOrType = ClampGain(b->GainOrType + (keyCode == GraphKey::Up ? 1 : -1));
    } else {
        const bool up = keyCode == GraphKey::Home;
        // A shelf steps its slope; a peaking band, and a crossover whose curve ignores it, the Q.
        if (b->BandType != 0)
            b->AltQIndex = ClampAltQ(Step(b->AltQIndex, up));
        else
            b->QIndex = ClampQ(Step(b->QIndex, up));
    }
    SendSelectedBand();
}

void WindowInput::tmrLongPress_Timer() {
    tmrLongPress_.stop();
    if (!arrowHeld_) return;
    if (++longPressCount_ > kShortPressTicks) {
        longPressCount_ = kShortPressTicks + 1;
        ResponseModel& response = core_.graph.Response();
        const int n = response.SelectedBand();
        if (n >= 0 && n < response.Bands().BandCount) {
            EqBand& b = response.Bands()[n];
            b.FreqIndex = ClampFreqIndex(b.FreqIndex + (arrowLeft_ ? -1 : 1), GraphPointTarget(b), core_.model.CurrentPage);
            // No undo step: the frequency change belongs to the step of the last recorded edit.
            SendSelectedBand();
        }
    }
    tmrLongPress_.start();
}

int WindowInput::NeighbourBand(bool next) const {
    const ResponseModel& response = core_.graph.Response();
    const BandList& bands = response.Bands();
    const int count = bands.BandCount;
    for (int k = 1; k <= count; ++k) {
        const int n = ((response.SelectedBand() + (next ? k : -k)) % count + count) % count;
        const EqBand& b = bands[n];
        if (b.IsOff() || b.IsCrossoverPair()) continue;
        // Going up skips the hidden bands too; going down does not.
        if (next && b.IsHidden()) continue;
        return n;
    }
    return -1;
}

void WindowInput::Picture1_KeyUp(int keyCode) {
    if (!arrowHeld_ || (keyCode != GraphKey::Left && keyCode != GraphKey::Right)) return;
    arrowHeld_ = false;
    tmrLongPress_.stop();
    if (longPressCount_ <= kShortPressTicks) {
        const int n = NeighbourBand(!arrowLeft_);
        if (n >= 0) core_.graph.Response().SelectAndUpdateBand(n);
    }
    longPressCount_ = 0;
}

void WindowInput::Picture1_FocusOut() {
    pendingRelease_ = 0;
    releaseGrace_.stop();
    arrowHeld_ = false;
    tmrLongPress_.stop();
    longPressCount_ = 0;
}

void WindowInput::Picture1_Wheel(WheelNotch notch) {
    wheel_ = notch;
    timer7_.start();
}

void WindowInput::Timer7_Timer() {
    timer7_.stop();
    Picture1_KeyDown(GraphKeyOf(wheel_));
}

HitZone WindowInput::ZoneOf(const QRect& frame, QPoint pointer) {
    const int bottom = frame.y() + frame.height();
    return pointer.y() > bottom - kZoneFar && pointer.y() <= bottom - kZoneNear ? HitZone::Down : HitZone::Move;
}

void WindowInput::tmrMoveWindow_Timer() {
    const HitZone zone = ZoneOf(frame_->FrameOnScreen(), frame_->PointerOnScreen());
    if (zone == zone_) return;
    zone_ = zone;
    frame_->ShowResizePointer(zone == HitZone::Down);
}

void WindowInput::Picture2_MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) frame_->StartMove();
}

void WindowInput::Form_MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton && zone_ == HitZone::Down) frame_->StartResizeFromBottom();
}

void WindowInput::cmdMinForm_Click() { frame_->Minimize(); }

} // namespace orv
