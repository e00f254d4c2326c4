#pragma once

#include "ControlContext.h"
#include "MScrollBar.h"

#include <QApplication>
#include <QPointF>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <set>

namespace orv::test {

// Editor state a test sets by hand.
class TestContext : public ControlContext {
public:
    std::set<int> hidden;
    std::map<int, ParamRecord> records;
    std::map<int, int> slotZero;
    int mode = 0;
    int autoMode = 0;
    bool closing = false;

    bool IsHidden(int addr) const override { return hidden.count(addr) != 0; }
    const ParamRecord* Record(int addr) const override {
        auto it = records.find(addr);
        return it == records.end() ? nullptr : &it->second;
    }
    int SlotZeroValue(int addr) const override {
        auto it = slotZero.find(addr);
        return it == slotZero.end() ? 0 : it->second;
    }
    int CurrentMode() const override { return mode; }
    int AutoModeControl() const override { return autoMode; }
    bool Closing() const override { return closing; }
};

// A slider on `window`, reading `context`, bound to `addr`, with its background taken.
inline MScrollBar* MakeSlider(QWidget& window, ControlContext& context, const MScrollBarDesign& d, int addr = -1) {
    auto* s = new MScrollBar(&window);
    s->SetContext(&context);
    s->ApplyDesign(d);
    s->SetAddr(addr);
    s->BkGround_Init();
    return s;
}

// The pointer moving over a widget with no button held (sent straight to it, so that a move to where
// the pointer already was still arrives).
inline void MoveTo(QWidget* w, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press of the left button on a widget, sent straight to it.
inline void PressAt(QWidget* w, QPointF pos) {
    QMouseEvent e(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// One wheel notch (+120 away from the user, -120 toward) over a widget.
inline void Wheel(QWidget* w, QPointF pos, int delta, Qt::MouseButtons buttons = Qt::NoButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), buttons, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace orv::test
