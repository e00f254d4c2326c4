/*
 * Implements a skinned slider whose ScrollBarType and layout make it a horizontal track, a
 * vertical track or a rotary knob; it keeps an integer position_ from 0 to maxValue_ and emits
 * Scroll on each change. A mouse press can open a gain, frequency or Q entry box, toggle the band
 * switch or the offset button, grab the thumb for dragging, or start a repeat timer that walks the
 * position toward the pointer. The release then takes a single click step, unless the press moved
 * anything. Arrow keys and whole wheel notches go through KeyStep, which steps the open entry
 * box's field, the field under the pointer, or the position. Look assembles the value, unit and
 * state notes that assistive technology reads.
 */
#include "MScrollBar.h"

#include "ControlContext.h"
#include "SkinPainter.h"
#include "SliderScale.h"
#include "ValueScales.h"

#include <QKeyEvent>
#include <QStringList>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace orv {
namespace {

// The knob measures the pointer in twips; layouts are designed at 96 DPI, 15 twips a pixel.
constexpr float kTwipsPerPixel = 15.0f;
// With a 50 ms tick and 4 ticks of delay, a held press first steps at the fifth tick, about 250 ms
// after the press, then one position every 50 ms.
constexpr int kRepeatIntervalMs = 50;
constexpr int kRepeatDelayTicks = 4;
constexpr int kKeyLeft = Qt::Key_Left, kKeyUp = Qt::Key_Up, kKeyRight = Qt::Key_Right, kKeyDown = Qt::Key_Down;

bool IsArrow(int key) { return key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown; }

} // namespace

MScrollBarDesign MScrollBarDesign::Of(int type, int valueType, int maxValue, int hScrollSize, int eqNormalStyle) {
    MScrollBarDesign d;
    d.ScrollBarType = type;
    d.ValueType = valueType;
    d.MaxValue = maxValue;
    d.HScrollSize = hScrollSize;
    d.EQNormalStyle = eqNormalStyle;
    // Type 1 gets label 0, and every other type gets label 105.
    d.LabelID = type == 1 ? 0 : 105;
    return d;
}

MScrollBar::MScrollBar(QWidget* parent) : BoundControl(parent, QString()) {
    // These starting frequency and Q indexes serve only until ApplyDesign, which replaces all
    // three.
    freq_ = FreqToIndex(100.0f);
    q_ = QToIndex(0.7f);
    sQ_ = QToIndex(0.6f);
    layout_.thumbWidth = 24;
    layout_.thumbHeight = 16;
    layout_.trackLeft = 32;
    layout_.trackTop = 8;
    layout_.trackLength = 100;
    // Tracking delivers moves with no button held. mouseMoveEvent relies on that to emit MouseIn
    // and to record lastX_/lastY_, which KeyStep reads.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    repeatTimer_.setInterval(kRepeatIntervalMs);
    connect(&repeatTimer_, &QTimer::timeout, this, &MScrollBar::RepeatTick);

    entryBox_ = new QLineEdit(this);
    entryBox_->hide();
    entryBox_->setFrame(false);
    entryBox_->setFont(SkinTextFont());
    entryBox_->setAlignment(Qt::AlignCenter);
    entryBox_->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #0b1a20; color: #f2f4f6; border: 1px solid #2ec8f2; padding: 0px; "
        "selection-background-color: #2ec8f2; selection-color: #061014; }"));
    // The line box of the skin face (17 pixels) is taller than the 13 pixels inside the box's border,
    // and the box centres the line box, which sets the digits on the bottom border; letting the line
    // start 3 pixels higher centres the digits, where the readout under the box shows them.
    entryBox_->setTextMargins(0, -3, 0, 0);
    // The filter passes the box's arrow keys to KeyStep and hides the box when it loses focus.
    entryBox_->installEventFilter(this);
    connect(entryBox_, &QLineEdit::returnPressed, this, &MScrollBar::CommitEntryBox);
}

MScrollBar::~MScrollBar() { repeatTimer_.stop(); }

void MScrollBar::ApplyDesign(const MScrollBarDesign& d) {
    scrollBarType_ = d.ScrollBarType;
    tVisible_ = d.TVisible;
    labelId_ = d.LabelID;
    eqNormalStyle_ = d.EQNormalStyle;
    hScrollSize_ = d.HScrollSize;
    muteRamIndex_ = d.MuteRAMindex;
    // SetTVisible also sets the focus policy, and ApplyLayout resizes the widget for the type,
    // size and style just stored. ApplyDesign itself does not redraw.
    SetTVisible(d.TVisible);
    ApplyLayout();
    // Types 0, 1 and 8 have a fixed range and value type, and the design's MaxValue and ValueType
    // are ignored for them. Other types keep a range of at least 1.
    switch (scrollBarType_) {
    case 0: maxValue_ = 150; valueType_ = 10; break;
    case 1: maxValue_ = 360; valueType_ = 15; break;
    case 8: maxValue_ = 80; valueType_ = 0; break;
    default: maxValue_ = std::max(d.MaxValue, 1); valueType_ = d.ValueType; break;
    }
    // The slider starts mid-range with half-even rounding: 150 gives 75, 80 gives 40, and 5 gives
    // 2.5, which rounds to 2. Type 1 starts at 240 of 360.
    position_ = scrollBarType_ == 1 ? 240 : RoundHalfEven(maxValue_ / 2.0);
    enabled_ = d.Enabled;
    qType_ = d.QType;
    // A negative frequency in the design means the index of 100 Hz.
    freq_ = d.Freq < 0 ? FreqToIndex(100.0f) : d.Freq;
    q_ = d.q;
    sQ_ = d.sQ;
}

void MScrollBar::ApplyLayout() {
    layout_ = ComputeSliderLayout(scrollBarType_, hScrollSize_, eqNormalStyle_);
    setFixedSize(layout_.width, layout_.height);
}

// A slider that shows nothing is no stop of the keyboard either.
void MScrollBar::SetTVisible(bool v) {
    tVisible_ = v;
    setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

void MScrollBar::SetScrollBarType(int t) {
    scrollBarType_ = t;
    ApplyLayout();
}

void MScrollBar::SetHScrollSize(int h) {
    hScrollSize_ = h;
    ApplyLayout();
}

void MScrollBar::SetEQNormalStyle(int s) {
    eqNormalStyle_ = s;
    ApplyLayout();
    Refresh();
}

void MScrollBar::SetValueType(int t) {
    valueType_ = t;
    Refresh();
}

void MScrollBar::SetMaxValue(int m) {
    maxValue_ = std::max(m, 1);
    Refresh();
}

void MScrollBar::SetLabelID(int id) {
    labelId_ = id;
    Refresh();
}

void MScrollBar::SetForceShowFocus(bool f) {
    if (f == forceShowFocus_) return;
    forceShowFocus_ = f;
    Refresh();
}

float MScrollBar::Value() const {
    float v = SliderValueFromPosition(valueType_, position_);
    // On sliders with an offset, the switched-on offset is reported as 250 added to the scale
    // value.
    if (UsesOffset() && offsetFlag_) v += 250.0f;
    return v;
}

void MScrollBar::SetValue(float v) {
    if (UsesOffset()) {
        // Values from 250 up set the offset flag and are stored without it, so 262 becomes flag 1
        // and scale value 12. Lower values clear the flag.
        if (v >= 250.0f) {
            offsetFlag_ = 1;
            v -= 250.0f;
        } else {
            offsetFlag_ = 0;
        }
    }
    position_ = LimitPosition(SliderPositionFromValue(valueType_, v));
    Refresh();
}

int MScrollBar::LimitPosition(double p) const {
    // NaN becomes 0. Other values are clamped to 0..maxValue_ and then rounded half-even: with a
    // range of 150, -3 gives 0 and 72.5 gives 72.
    if (std::isnan(p)) return 0;
    return RoundHalfEven(std::clamp(p, 0.0, static_cast<double>(maxValue_)));
}

QString MScrollBar::ReadoutText() const {
    // Type 1 shows gain text for position + 10, the same shift CommitEntryBox undoes with its -10.
    if (scrollBarType_ == 1) return QString::fromStdString(GainText(position_ + 10));
    return QString::fromStdString(SliderReadout(valueType_, position_));
}

const ParamRecord* MScrollBar::BoundRecord() const {
    ControlContext* c = Context();
    return c ? c->Record(Addr()) : nullptr;
}

bool MScrollBar::MuteFlagSet() const {
    ControlContext* c = Context();
    return muteRamIndex_ != 0 && c && c->SlotZeroValue(muteRamIndex_) == 1;
}

void MScrollBar::UpdateGreyed() {
    UpdateHidden();
    ControlContext* c = Context();
    const ParamRecord* r = c ? c->Record(Addr()) : nullptr;
    // Greyed when hidden, or when the context's auto mode control is 1 and the bound record has
    // PerMode set to kTrue16.
    greyed_ = hidden_ || (c && c->AutoModeControl() == 1 && r && r->PerMode == kTrue16);
}

float MScrollBar::ComputeThumbCoordinate() const {
    const float m = static_cast<float>(maxValue_);
    // Positions above the range are drawn at the end of the range.
    const float p = static_cast<float>(std::min(position_, maxValue_));
    switch (layout_.orientation) {
    // Vertical tracks put position 0 at the bottom (trackTop + trackLength) and the maximum at
    // trackTop. Knobs span -133 to 133 with the middle of the range at 0. Horizontal tracks run
    // from trackLeft to the right: with trackLeft 32, trackLength 100 and a range of 150, position
    // 75 maps to 82.
    case SliderLayout::Orientation::Vertical: return (m - p) * layout_.trackLength / m + layout_.trackTop;
    case SliderLayout::Orientation::Rotary: return p * 266.0f / m - 133.0f;
    default: return layout_.trackLength * p / m + layout_.trackLeft;
    }
}

int MScrollBar::PositionAt(float x, float y) const {
    const float m = static_cast<float>(maxValue_);
    float p = 0;
    switch (layout_.orientation) {
    case SliderLayout::Orientation::Vertical: p = m - m * (y - layout_.trackTop) / layout_.trackLength; break;
    // The knob is relative rather than absolute. Measured from the press, each 100 twips of upward
    // movement adds one position, so 20 pixels up (300 twips) adds 3.
    case SliderLayout::Orientation::Rotary: p = static_cast<float>(pressPosition_) - (y - pressY_) / 100.0f; break;
    default: p = m * (x - layout_.trackLeft) / layout_.trackLength; break;
    }
    return LimitPosition(p);
}

bool MScrollBar::InFrequencyField(float y) const {
    // The field bands move down with the style: at style 0 the frequency field spans 138 < y <
    // 152, and at style 1 it spans 174 < y < 188.
    const int s = eqNormalStyle_;
    return y > 138 + 36 * s && y < 152 + 36 * s;
}

bool MScrollBar::InQField(float y) const {
    const int s = eqNormalStyle_;
    return y > 151 + 39 * s && y < 165 + 39 * s;
}

bool MScrollBar::EntryBoxVisible() const { return entryBox_ && !entryBox_->isHidden(); }

// ---- mouse -------------------------------------------------------------------------------

void MScrollBar::mousePressEvent(QMouseEvent* e) {
    float x = static_cast<float>(e->position().x());
    float y = static_cast<float>(e->position().y());
    doubleClicked_ = false;
    EndKeyboardFocus();
    // EndKeyboardFocus has already run, so even a press the slider ignores ends keyboard focus.
    if (!tVisible_ || !enabled_ || greyed_) return;
    const int s = eqNormalStyle_;
    if (scrollBarType_ == 1 && y > 166 + 42 * s && y < 177 + 42 * s) {
        moved_ = true; // the switch is no click on the track
        PressBandSwitch();
        return;
    }
    if ((hScrollSize_ == 3 && x >= 140 && x <= 152) ||
        (scrollBarType_ == 0 && x >= 13 && x <= 25 && y >= 161 && y <= 170)) {
        offsetPressed_ = true;
        moved_ = true; // the offset button neither steps nor repeats the slider
        Refresh();
        return;
    }
    // A disabled band still accepts the band switch and the offset button above, so it can be
    // switched back on, but it ignores everything below.
    if (eqDisabled_) return;
    // A knob compares and stores the pointer in twips from here on. pressX_/pressY_ therefore hold
    // twips for knobs and pixels for tracks.
    if (IsKnob()) {
        x *= kTwipsPerPixel;
        y *= kTwipsPerPixel;
    }
    pressX_ = x;
    pressY_ = y;
    moved_ = false;
    // Click is emitted for every press that reaches this point, including presses that then open
    // an entry box or pick a shape.
    emit Click();

    if (scrollBarType_ == 1) {
        if (y > 125 + 33 * s && y < 139 + 33 * s) {
            ShowEntryBox(EntryField::Gain);
            return;
        }
        if (InFrequencyField(y)) {
            ShowEntryBox(EntryField::Frequency);
            return;
        }
        if (InQField(y)) {
            ShowEntryBox(EntryField::Q);
            return;
        }
        HideEntryBox();
        // The three shape buttons lie in the left 16 pixels, in bands 18 pixels high. A press
        // exactly on a boundary (78, 96) hits neither button and falls through to the track.
        if (x < 16) {
            int shape = -1;
            if (y > 60 && y < 78) shape = 0;
            else if (y > 78 && y < 96) shape = 1;
            else if (y > 96 && y < 114) shape = 2;
            if (shape >= 0) {
                qType_ = shape;
                emit Scroll();
                Refresh();
                moved_ = true;
                return;
            }
        }
    }

    const float thumb = ComputeThumbCoordinate();
    bool grab = false;
    if (IsVertical()) {
        grab = x >= layout_.trackLeft && x <= layout_.trackLeft + layout_.thumbWidth &&
               std::fabs(y - thumb) <= layout_.thumbHeight / 2.0f;
        grabOffset_ = y - thumb;
    } else if (IsKnob()) {
        // Any press on a knob above y = width grabs it, so the knob turns only by dragging and
        // never repeats toward the pointer.
        grab = y < width() * kTwipsPerPixel;
        grabOffset_ = 0;
    } else {
        grab = y >= layout_.trackTop - 2 && y <= layout_.trackTop + layout_.thumbHeight + 2 &&
               std::fabs(x - thumb) <= layout_.thumbWidth / 2.0f;
        grabOffset_ = x - thumb;
    }
    if (grab) {
        dragging_ = true;
        pressPosition_ = position_;
        lastReported_ = position_;
        return;
    }
    // A press off the thumb starts the repeat timer toward the pointer's position. repeatDelay_
    // holds back the first step.
    pressPosition_ = position_;
    target_ = PositionAt(x, y);
    repeatDelay_ = 0;
    repeatSteps_ = 0;
    repeatTimer_.start();
}

void MScrollBar::mouseMoveEvent(QMouseEvent* e) {
    float x = static_cast<float>(e->position().x());
    float y = static_cast<float>(e->position().y());
    if (!tVisible_) return;
    if (!pointerInside_) {
        pointerInside_ = true;
        // MouseIn fires once per entry; leaveEvent clears the flag. The hand cursor is set only if
        // the slider accepts input at entry.
        if (AcceptsInput()) setCursor(Qt::PointingHandCursor);
        emit MouseIn();
    }
    if (!AcceptsInput()) return;
    // The last pointer position is stored in pixels, before the knob's twips scaling. KeyStep
    // tests it against pixel field bands.
    lastX_ = x;
    lastY_ = y;
    if (IsKnob()) {
        x *= kTwipsPerPixel;
        y *= kTwipsPerPixel;
    }
    if (y != pressY_) moved_ = true;
    if (dragging_) {
        const float m = static_cast<float>(maxValue_);
        float p = 0;
        // The vertical drag subtracts the grab offset so the thumb keeps its place under the
        // pointer. The horizontal formula maps x directly.
        if (IsVertical())
            p = m - m * (y - grabOffset_ - layout_.trackTop) / layout_.trackLength;
        else if (IsKnob())
            p = static_cast<float>(pressPosition_) - (y - grabOffset_ - pressY_) / 100.0f;
        else
            p = m * (x - layout_.trackLeft) / layout_.trackLength;
        position_ = LimitPosition(p);
        if (position_ != pressPosition_) moved_ = true; // a drag that moved is no click
        Refresh();
        // A knob emits Scroll on every move while dragging. Tracks emit only when the position
        // changes.
        if (IsKnob() || position_ != lastReported_) {
            lastReported_ = position_;
            emit Scroll();
        }
    }
    // While the repeat timer runs, its target follows the pointer.
    if (repeatTimer_.isActive()) target_ = PositionAt(x, y);
}

void MScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    if (!tVisible_) return;
    if (offsetPressed_) {
        offsetPressed_ = false;
        // The offset button toggles on release, after the press marked moved_, so the release does
        // not also step.
        offsetFlag_ = offsetFlag_ ? 0 : 1;
        emit Scroll();
        Refresh();
    } else if (entryJustOpened_) {
        entryJustOpened_ = false;
        // Focus and selection of a freshly opened entry box wait for the release of the press that
        // opened it.
        entryBox_->setFocus(Qt::MouseFocusReason);
        entryBox_->selectAll();
    }
    dragging_ = false;
    repeatTimer_.stop();
    // The release that ends a double click is no click of its own: the double click stepped already.
    const bool endsDoubleClick = std::exchange(doubleClicked_, false);
    // A release outside the widget takes no click step.
    if (!endsDoubleClick && rect().contains(e->position().toPoint())) ClickStep(pressX_, pressY_);
}

// The second press of a double click arrives here instead of as a press.
void MScrollBar::mouseDoubleClickEvent(QMouseEvent*) {
    doubleClicked_ = true;
    ClickStep(pressX_, pressY_);
}

void MScrollBar::ClickStep(float x, float y) {
    // Any press that moved, dragged, switched or opened an entry box sets moved_, and then no step
    // is taken.
    if (!AcceptsInput() || moved_) return;
    // Type 1 without forced focus does not step on a click; it only emits Scroll.
    if (scrollBarType_ == 1 && !forceShowFocus_) {
        emit Scroll();
        return;
    }
    const float thumb = ComputeThumbCoordinate();
    if (IsVertical()) {
        // On a vertical track, a click below the thumb steps down and a click above it steps up. A
        // click on the thumb does nothing.
        if (y > thumb + layout_.thumbHeight / 2.0f) KeyStep(kKeyDown);
        else if (y < thumb - layout_.thumbHeight / 2.0f) KeyStep(kKeyUp);
    } else if (IsKnob()) {
        // On a knob, the right half of its width steps up and the left half steps down.
        KeyStep(x > width() * kTwipsPerPixel / 2.0f ? kKeyUp : kKeyDown);
    } else {
        if (x > thumb + layout_.thumbWidth / 2.0f) KeyStep(kKeyUp);
        else if (x < thumb - layout_.thumbWidth / 2.0f) KeyStep(kKeyDown);
    }
}

void MScrollBar::RepeatTick() {
    if (!repeatTimer_.isActive()) return;
    if (repeatDelay_ < kRepeatDelayTicks) {
        ++repeatDelay_;
        return;
    }
    ++repeatSteps_;
    // At the target, the timer keeps running but does nothing, so moving the pointer resumes the
    // walk.
    if (position_ == target_) return;
    position_ += position_ < target_ ? 1 : -1;
    Refresh();
    emit Scroll();
}

void MScrollBar::leaveEvent(QEvent*) {
    pointerInside_ = false;
    unsetCursor();
    Refresh();
}

// ---- keys and wheel ------------------------------------------------------------------------

void MScrollBar::keyPressEvent(QKeyEvent* e) {
    if (!IsArrow(e->key())) {
        QWidget::keyPressEvent(e);
        return;
    }
    // A keyboard user steps the slider wherever the pointer is; the entry box keeps its own keys.
    if (KeyboardFocus() && !EntryBoxVisible()) {
        const bool up = e->key() == kKeyUp || e->key() == kKeyRight;
        StepPosition(up ? Step::Up : Step::Down);
        return;
    }
    KeyStep(e->key());
}

void MScrollBar::wheelEvent(QWheelEvent* e) {
    if (!tVisible_) return;
    if (e->buttons() != Qt::NoButton || e->modifiers() != Qt::NoModifier) return;
    const int delta = e->angleDelta().y();
    // Only exact single notches of ±120 step. Smaller high-resolution deltas and larger
    // multi-notch deltas are ignored.
    if (delta == -120) KeyStep(kKeyDown);
    else if (delta == 120) KeyStep(kKeyUp);
}

void MScrollBar::KeyStep(int key) {
    if (!tVisible_) return;
    if (!enabled_ || greyed_ || eqDisabled_) return;
    const bool up = key == kKeyUp || key == kKeyRight;
    if (EntryBoxVisible()) {
        switch (entryField_) {
        case EntryField::Gain:
            // The gain field steps the position itself, within 0..360, and rewrites the box's text
            // to match.
            position_ = std::clamp(position_ + (up ? 1 : -1), 0, 360);
            entryBox_->setText(QString::fromStdString(GainText(position_ + 10)));
            break;
        case EntryField::Q:
            StepQ(up ? Step::Up : Step::Down);
            entryBox_->setText(QString::fromStdString(QText(qType_ != 0 ? sQ_ : q_)));
            break;
        case EntryField::Frequency:
            StepFrequency(up ? 1 : -1);
            entryBox_->setText(QString::fromStdString(FrequencyText(FrequencyAt(freq_))));
            break;
        }
        emit Scroll();
        Refresh();
        return;
    }
    // On type 1, arrows over the frequency or Q field (by the last pointer y) step that field
    // instead of the gain position.
    if (scrollBarType_ == 1 && InFrequencyField(lastY_)) {
        StepFrequency(up ? 1 : -1);
        emit Scroll();
        Refresh();
        return;
    }
    if (scrollBarType_ == 1 && InQField(lastY_)) {
        StepQ(up ? Step::Up : Step::Down);
        emit Scroll();
        Refresh();
        return;
    }
    if (!pointerInside_) return;
    StepPosition(up ? Step::Up : Step::Down);
}

bool MScrollBar::StepPosition(Step step) {
    if (!AcceptsInput()) return false;
    // At either end nothing moves, and false is returned without a Scroll.
    if (step == Step::Down && position_ > 0) {
        --position_;
    } else if (step == Step::Up && position_ < maxValue_) {
        ++position_;
    } else {
        return false;
    }
    emit Scroll();
    Refresh();
    return true;
}

bool MScrollBar::MoveToPosition(int position) {
    if (!AcceptsInput()) return false;
    // The request is clamped and rounded like a pointer position. A result equal to the current
    // position is no move.
    position = LimitPosition(position);
    if (position == position_) return false;
    position_ = position;
    Refresh();
    emit Scroll();
    return true;
}

bool MScrollBar::PressBandSwitch() {
    if (scrollBarType_ != 1 || !tVisible_ || !enabled_ || greyed_) return false;
    eqDisabled_ = !eqDisabled_;
    emit Scroll();
    Refresh();
    return true;
}

bool MScrollBar::PressOffsetButton() {
    if (!HasOffsetButton() || !tVisible_ || !enabled_ || greyed_) return false;
    offsetFlag_ = offsetFlag_ ? 0 : 1;
    emit Scroll();
    Refresh();
    return true;
}

void MScrollBar::StepFrequency(int delta) { freq_ = ClampFreqIndex(freq_ + delta, FreqTarget::TypedValue, 0); }

void MScrollBar::StepQ(Step step) {
    // A nonzero qType_ steps sQ_ and clamps it with ClampAltQ. Type 0 steps q_ with ClampQ.
    int& index = qType_ != 0 ? sQ_ : q_;
    if (step == Step::Up) StepUp(index);
    else StepDown(index);
    index = qType_ != 0 ? ClampAltQ(index) : ClampQ(index);
}

// ---- entry box -----------------------------------------------------------------------------

void MScrollBar::ShowEntryBox(EntryField field) {
    const int s = eqNormalStyle_;
    entryField_ = field;
    QString text;
    int top = 0, left = 4;
    switch (field) {
    case EntryField::Gain:
        text = QString::fromStdString(GainText(position_ + 10));
        top = 123 + 33 * s;
        left = 3;
        break;
    case EntryField::Frequency:
        text = QString::fromStdString(FrequencyText(FrequencyAt(freq_)));
        top = 136 + 36 * s;
        break;
    case EntryField::Q:
        text = QString::fromStdString(QText(qType_ != 0 ? sQ_ : q_));
        top = 149 + 39 * s;
        break;
    }
    // Indexed by the EntryField value, so these names must stay in the order Gain, Frequency, Q.
    static const char* const kFieldNames[] = {"增益", "频率", "Q"};
    entryBox_->setAccessibleName(QString::fromUtf8(kFieldNames[static_cast<int>(field)]));
    // The box is 15 pixels high, inset by left on both sides, with top following the style like
    // the field bands.
    entryBox_->setGeometry(left, top, width() - 2 * left, 15);
    entryBox_->setText(text);
    entryBox_->show();
    entryBox_->raise();
    // Setting moved_ makes the release that follows take no click step.
    moved_ = true;
    entryJustOpened_ = true;
}

void MScrollBar::HideEntryBox() {
    entryJustOpened_ = false;
    if (entryBox_->isHidden()) return;
    entryBox_->hide();
}

void MScrollBar::CommitEntryBox() {
    const QByteArray raw = entryBox_->text().trimmed().toUtf8();
    std::string text(raw.constData(), static_cast<std::size_t>(raw.size()));
    double number = 0;
    switch (entryField_) {
    case EntryField::Gain: {
        // Text that is not a number commits as the gain text "0.0".
        if (!ParseNumber(text, number)) text = "0.0";
        position_ = ClampGain(GainFromText(text)) - 10;
        break;
    }
    case EntryField::Frequency:
        // Text that is not a number commits as 100 Hz, and a non-numeric Q commits as 0.70. Both
        // are then clamped like stepped values.
        if (!ParseNumber(text, number)) number = 100;
        freq_ = ClampFreqIndex(FreqToIndex(static_cast<float>(number)), FreqTarget::TypedValue, 0);
        break;
    case EntryField::Q: {
        if (!ParseNumber(text, number)) number = 0.70;
        const int index = QToIndex(static_cast<float>(number));
        if (qType_ != 0) sQ_ = ClampAltQ(index);
        else q_ = ClampQ(index);
        break;
    }
    }
    if (entryBox_->hasFocus()) setFocus(Qt::OtherFocusReason); // keys go on to the slider
    HideEntryBox();
    emit Scroll();
    Refresh();
}

bool MScrollBar::eventFilter(QObject* watched, QEvent* e) {
    if (watched == entryBox_) {
        if (e->type() == QEvent::FocusOut) {
            // Losing focus hides the box without committing. Only Return, through CommitEntryBox,
            // applies typed text.
            HideEntryBox();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (IsArrow(k->key())) {
                KeyStep(k->key());
                // Arrows are consumed so the line edit does not move its cursor; they step the
                // field instead.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- what assistive technology reads ---------------------------------------------------------

double MScrollBar::ReadoutNumber(int position) const {
    // Type 1 reads its number on value scale 15, the same scale ValueText uses for its unit.
    if (scrollBarType_ == 1) return SliderReadoutNumber(15, position);
    return SliderReadoutNumber(valueType_, position);
}

QString MScrollBar::ValueText() const {
    const int vt = scrollBarType_ == 1 ? 15 : valueType_;
    std::string text = scrollBarType_ == 1 ? GainText(position_ + 10) : SliderReadout(valueType_, position_);
    const std::string_view unit = SliderUnit(vt);
    const bool numeric = !text.empty() && (std::isdigit(static_cast<unsigned char>(text.back())) != 0);
    // A unit is added only after text that ends in a digit, and "%" is never added. ":1" is
    // attached directly and other units follow a space, so "12.5" with unit "dB" gives "12.5 dB".
    if (numeric && !unit.empty() && unit != "%") text += unit == ":1" ? std::string(unit) : " " + std::string(unit);
    return QString::fromStdString(WithMinusSign(text));
}

AccessibleLook MScrollBar::Look() const {
    AccessibleLook look;
    look.value = ValueText();
    look.number = ReadoutNumber(position_);
    look.unavailable = Unavailable() || !isEnabled();
    // The description starts with the value as the readout shows it: over the accessibility bus a
    // slider carries only the number, so this is where its unit reaches the user.
    QStringList notes{look.value};
    // Hidden takes precedence over greyed; only one of the two notes is added.
    if (hidden_) notes << QString::fromUtf8(kHiddenByDeviceText);
    else if (greyed_) notes << QStringLiteral("自动切换模式时不可调");
    if (scrollBarType_ == 1) {
        static const char* const kShapes[] = {"峰值", "低架", "高架"};
        const int q = qType_ != 0 ? sQ_ : q_;
        notes << QStringLiteral("%1 Hz").arg(QString::fromStdString(FrequencyText(FrequencyAt(freq_))))
              << QStringLiteral("Q %1").arg(QString::fromStdString(QText(q)));
        // Shape names are indexed by qType_ and added only for 0, 1 and 2.
        if (qType_ >= 0 && qType_ <= 2) notes << QString::fromUtf8(kShapes[qType_]);
        if (eqDisabled_) notes << QStringLiteral("频段已关闭");
    }
    if (MuteFlagSet()) notes << QStringLiteral("已静音");
    if (HasOffsetButton() && offsetFlag_) notes << QStringLiteral("偏移已开");
    look.description = notes.join(QStringLiteral(", "));
    return look;
}

} // namespace orv
