/*
 * Base widget for skinned controls bound to a parameter address. It draws from a surface that
 * holds a captured background and a back buffer, set up by BkGround_Init. It keeps apart keyboard
 * focus, which draws a focus mark, from mouse focus, which does not. It tells assistive tools only
 * what changed since the last look it announced. The control's own ControlContext is used when
 * set, and DefaultControlContext() otherwise.
 */
#include "BoundControl.h"

#include "SkinAccessibility.h"
#include "ControlAccessibility.h"
#include "ControlContext.h"
#include "MenuCatalogue.h"
#include "ParamAddr.h"
#include "SkinImageCache.h"
#include "SkinPainter.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>

#include <utility>

namespace orv {

BoundControl::BoundControl(QWidget* parent, QString specialFeature)
    : QWidget(parent), specialFeature_(std::move(specialFeature)) {
    InstallControlAccessibility();
    SkinImageCache::Instance().Load();
}

// The background is marked not ready before the surface is released.
BoundControl::~BoundControl() {
    backgroundReady_ = false;
    surface_.Release();
}

ControlContext* BoundControl::Context() const { return context_ ? context_ : DefaultControlContext(); }

void BoundControl::UpdateHidden() {
    ControlContext* c = Context();
    // An address that fails IsValidAddr is never hidden, and the context is not asked about it.
    hidden_ = c && IsValidAddr(addr_) && c->IsHidden(addr_);
}

void BoundControl::BkGround_Init(ShowHide showHide) {
    ControlContext* c = Context();
    // A closing context leaves the background as it was.
    if (c && c->Closing()) return;
    // The background is captured before the back buffer is built, and the static background is
    // drawn before Refresh draws the rest.
    surface_.CaptureBackground(*this, showHide);
    surface_.CreateBackBuffer(*this);
    backgroundReady_ = true;
    DrawStaticBackground();
    Refresh();
}

void BoundControl::paintEvent(QPaintEvent*) {
    // While the surface is capturing the background, the control draws nothing.
    if (surface_.Capturing()) return;
    QPainter p(this);
    surface_.Present(p);
    if (KeyboardFocus()) DrawFocusMark(p, rect());
}

void BoundControl::focusInEvent(QFocusEvent* e) {
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    // Tab, back-tab and shortcut focus count as keyboard focus, and only these draw the focus
    // mark.
    case Qt::ShortcutFocusReason: keyboardFocus_ = true; break;
    case Qt::MouseFocusReason: keyboardFocus_ = false; break;
    default: break; // the window came back: the focus stays as it was
    }
    update();
}

void BoundControl::focusOutEvent(QFocusEvent* e) {
    // Losing focus to another window or to a popup keeps the flag, so the mark comes back with the
    // focus.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) keyboardFocus_ = false;
    update();
}

void BoundControl::EndKeyboardFocus() {
    if (!keyboardFocus_) return;
    keyboardFocus_ = false;
    update();
}

// The name comes from an explicitly set accessible name first, then the catalogue name of the
// bound address, then the control's own label.
QString BoundControl::AccessibleName() const {
    if (!accessibleName().isEmpty()) return accessibleName();
    const std::string_view catalogue = CatalogueName(addr_);
    if (!catalogue.empty()) return QString::fromUtf8(catalogue.data(), static_cast<qsizetype>(catalogue.size()));
    return OwnLabel();
}

void BoundControl::NotifyAccessibility() {
    if (!AccessibilityListening()) return;
    const AccessibleLook now = Look();
    // The first call while assistive tools listen only records the look as a baseline and
    // announces nothing.
    if (!lookAnnounced_) {
        lookAnnounced_ = true;
        announced_ = now;
        return;
    }
    if (now == announced_) return;
    const AccessibleLook before = announced_;
    announced_ = now;
    if (now.value != before.value || now.number != before.number) {
        // When the look carries a valid number, that number is announced as the new value;
        // otherwise its value is.
        QAccessibleValueChangeEvent e(this, now.number.isValid() ? now.number : QVariant(now.value));
        Announce(e);
    }
    if (now.unavailable != before.unavailable || now.checked != before.checked) {
        QAccessible::State changed;
        // Only the states that differ from the last announced look are flagged as changed.
        changed.disabled = now.unavailable != before.unavailable;
        changed.checked = now.checked != before.checked;
        QAccessibleStateChangeEvent e(this, changed);
        Announce(e);
    }
    if (now.description != before.description) {
        QAccessibleEvent e(this, QAccessible::DescriptionChanged);
        Announce(e);
    }
}

} // namespace orv
