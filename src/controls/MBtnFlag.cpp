/*
 * Implements a skinned image button whose face is the skin picture at stateIndex_ in a
 * comma-separated list, with some ids swapped for others while the device hides it or it is
 * disabled. Press, release, wheel and hover each call UpdateHidden first and ignore input while
 * hidden. Press and release then change stateIndex_ by ActionType and emit signals; Refresh
 * redraws only once the background is ready. ActionType 4 stores its value inverted. Kind,
 * StateText and Look describe the button to assistive technology.
 */
#include "MBtnFlag.h"

#include "ControlContext.h"
#include "SkinImageCache.h"
#include "SkinPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QPainter>
#include <QWheelEvent>

namespace orv {
namespace {

// Mouse button and shift codes as the MouseDown event reports them.
int ButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int ShiftCode(Qt::KeyboardModifiers m) {
    // A bit set: Shift 1, Ctrl 2, Alt 4, so Ctrl+Alt gives 6.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

MBtnFlag::MBtnFlag(QWidget* parent) : BoundControl(parent, QStringLiteral("0")) {
    setMouseTracking(true);
    // The keyboard reaches it with Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // A default two-picture list that also sizes the new button.
    SetPNGIndexStr(QStringLiteral("142,143"));
}

MBtnFlag::~MBtnFlag() = default;

void MBtnFlag::SetPNGIndexStr(const QString& s) {
    pngIndexStr_ = s;
    // Empty or non-numeric entries stay in the list, and EntryId reads them as 0.
    images_ = s.split(QLatin1Char(','));
    FitToFirstImage();
}

int MBtnFlag::EntryId(int index) const {
    if (index < 0 || index >= images_.size()) return 0;
    bool ok = false;
    const int id = images_[index].trimmed().toInt(&ok);
    return ok ? id : 0;
}

void MBtnFlag::FitToFirstImage() {
    const int id = EntryId(0);
    const SkinImageCache& cache = SkinImageCache::Instance();
    const int w = cache.Width(id), h = cache.Height(id);
    // A picture of no size leaves the size unchanged. fitting_ stops setFixedSize's resizeEvent
    // from coming back here while the size is being applied.
    if (w <= 0 || h <= 0 || fitting_) return;
    fitting_ = true;
    setFixedSize(w, h);
    fitting_ = false;
}

void MBtnFlag::resizeEvent(QResizeEvent*) { FitToFirstImage(); }

// Type 4 stores its state inverted: a value of 1 is held as stateIndex_ 0.
int MBtnFlag::Value() const { return actionType_ == 4 ? 1 - stateIndex_ : stateIndex_; }

void MBtnFlag::SetValue(int v) {
    // Types 0, 3 and 4 have two states, so 5 becomes 1; other types take any value, such as preset
    // 9.
    if ((actionType_ == 0 || actionType_ == 3 || actionType_ == 4) && v > 1) v = 1;
    stateIndex_ = actionType_ == 4 ? 1 - v : v;
    Refresh();
}

void MBtnFlag::SetEnabled(bool e) {
    enabled_ = e;
    if (SpecialFeature() == QLatin1String("DisabledRefresh")) Refresh();
    else NotifyAccessibility(); // it takes no input from now on, whatever it shows
}

int MBtnFlag::FaceImage() const {
    // A state beyond the list draws nothing.
    if (stateIndex_ < 0 || stateIndex_ >= images_.size()) return 0;
    int id = EntryId(stateIndex_);
    const int third = images_.size() >= 3 ? EntryId(2) : -1;
    // Lists with fewer than three entries keep the current id. For example, "218,219" disabled
    // still shows 218, while "218,219,388" shows 388.
    auto entry2 = [&](int current) { return third >= 0 ? third : current; };
    if (hidden_ && id == 142) id = 304;
    if (hidden_ && id == 143) id = 305;
    if (!enabled_ && id == 312) id = 317;
    if (!enabled_ && id == 162) id = entry2(id);
    if (!enabled_ && id == 170) id = entry2(id);
    if (!enabled_ && id == 174) id = entry2(id);
    if (!enabled_ && (id == 218 || id == 219)) id = entry2(id);
    if (hidden_ && id == 380) id = 196;
    if (hidden_ && id == 381) id = 197;
    if (hidden_ && id == 379) id = 199;
    if (hidden_ && id == 378) id = 198;
    return id;
}

void MBtnFlag::Refresh() {
    UpdateHidden();
    NotifyAccessibility();
    // Before the background is ready, state and accessibility still update, but nothing is drawn
    // and drawnImage_ keeps its last value.
    if (!backgroundReady_) return;
    QPainter& p = surface_.BeginCompose();
    drawnImage_ = FaceImage();
    if (drawnImage_ != 0) DrawSkinImage(p, drawnImage_, 0, 0);
    update();
}

void MBtnFlag::Press(int button, int shift, float x, float y) {
    UpdateHidden();
    // An ignored press emits nothing, not even MouseDown.
    if (!enabled_ || hidden_) return;
    emit MouseDown(button, shift, x, y);
    switch (actionType_) {
    case 0:
        stateIndex_ = stateIndex_ == 0 ? 1 : 0;
        emit Click();
        break;
    // A momentary button goes down on press; Release puts it back to 0 and raises Click.
    case 1: stateIndex_ = 1; break;
    case 2: emit Click(); break;
    case 3:
    case 4:
        // The half pressed sets the state: on a 40-wide switch, x = 19.9 gives 0 and x = 20 gives
        // 1.
        stateIndex_ = x < width() / 2.0f ? 0 : 1;
        emit Click();
        break;
    default: break;
    }
    Refresh();
}

void MBtnFlag::mousePressEvent(QMouseEvent* e) {
    EndKeyboardFocus();
    Press(ButtonCode(e->button()), ShiftCode(e->modifiers()), static_cast<float>(e->position().x()),
          static_cast<float>(e->position().y()));
}

// A second press in quick succession is a press like the first.
void MBtnFlag::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void MBtnFlag::mouseReleaseEvent(QMouseEvent*) { Release(); }

void MBtnFlag::Operate() {
    float x = width() / 2.0f;
    // It presses the half that turns the switch over: state 0 presses at width - 1, which gives
    // state 1.
    if (actionType_ == 3 || actionType_ == 4) x = stateIndex_ == 0 ? width() - 1.0f : 0.0f;
    Press(ButtonCode(Qt::LeftButton), 0, x, height() / 2.0f);
    Release();
}

void MBtnFlag::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (KeyboardFocus() && (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter)) {
        Operate();
        return;
    }
    QWidget::keyPressEvent(e);
}

void MBtnFlag::Release() {
    UpdateHidden();
    if (!enabled_ || hidden_) return;
    if (actionType_ == 1) {
        stateIndex_ = 0;
        emit Click();
    }
    ControlContext* c = Context();
    // While the main window is closing, the release changes state but does not redraw.
    if (!(c && c->Closing())) Refresh();
}

void MBtnFlag::mouseMoveEvent(QMouseEvent*) {
    UpdateHidden();
    if (hidden_ || hovering_) return;
    hovering_ = true;
    emit MouseIn();
}

void MBtnFlag::wheelEvent(QWheelEvent* e) {
    UpdateHidden();
    if (hidden_) return;
    if (e->buttons() != Qt::NoButton || e->modifiers() != Qt::NoModifier) return;
    const int delta = e->angleDelta().y();
    // Only whole notches of exactly ±120 scroll; finer deltas are dropped.
    if (delta == 120) emit Scroll(true);
    else if (delta == -120) emit Scroll(false);
}

void MBtnFlag::leaveEvent(QEvent*) {
    UpdateHidden();
    if (hidden_ || !hovering_) return;
    hovering_ = false;
    emit MouseLeave();
    Refresh();
}

// ---- what assistive technology reads ---------------------------------------------------------

ButtonKind MBtnFlag::Kind() const {
    // A kind set with SetKind wins over the one derived from ActionType.
    if (kind_ != ButtonKind::ByAction) return kind_;
    switch (actionType_) {
    case 0: return ButtonKind::Toggle;
    case 2: return ButtonKind::Radio;
    case 3:
    case 4: return ButtonKind::CheckBox;
    default: return ButtonKind::Button;
    }
}

void MBtnFlag::SetKind(ButtonKind k) {
    kind_ = k;
    setFocusPolicy(k == ButtonKind::Display ? Qt::NoFocus : Qt::TabFocus);
}

QString MBtnFlag::OwnLabel() const { return SkinPictureText(EntryId(0)); }

QString MBtnFlag::StateText() const {
    const QString first = SkinPictureText(EntryId(0));
    bool differ = false;
    // Stops at the first picture whose text differs from the first picture's text.
    for (int i = 1; i < images_.size() && !differ; ++i) differ = SkinPictureText(EntryId(i)) != first;
    return differ ? SkinPictureText(FaceImage()) : QString();
}

AccessibleLook MBtnFlag::Look() const {
    AccessibleLook look;
    look.value = StateText();
    look.unavailable = !enabled_ || hidden_ || !isEnabled();
    const ButtonKind k = Kind();
    // Only states 1 of toggles, radios, tabs and switches count as checked; plain and display
    // buttons never do.
    look.checked = stateIndex_ == 1 && k != ButtonKind::Button && k != ButtonKind::Display;
    QStringList notes;
    if (hidden_) notes << QString::fromUtf8(kHiddenByDeviceText);
    if (!look.value.isEmpty()) notes << look.value;
    look.description = notes.join(QStringLiteral(", "));
    return look;
}

} // namespace orv
