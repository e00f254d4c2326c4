/*
 * Gives Qt accessibility interfaces for the skinned controls, chosen by a factory from the
 * object's class. Each interface reads the control's Look(), name and state afresh on every query
 * rather than keeping copies. Actions are routed through the control's own methods: StepPosition,
 * MoveToPosition, Operate, PressBox and ChooseItem. The three bound controls share one base that
 * merges name, value text, description and availability. Sliders and the progress bar also expose
 * the value interface. A selector's popup is its single child, and the popup's rows are leaf items
 * made through LeafChildren when they are asked for.
 */
#include "ControlAccessibility.h"

#include "C_ProgressBar.h"
#include "ComboPopupList.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SkinAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>

namespace orv {
namespace {

// A control moved out of its band (a parked slider, an EQ group not shown) cannot be seen or reached.
bool OutOfSight(const QWidget* w) {
    // This tests against the parent's own rectangle, not the window's, so a control parked outside
    // its band counts as unseen however large the window is. A top-level widget, or one with no
    // parent, never counts as out of sight.
    const QWidget* parent = w->parentWidget();
    return parent && !w->isWindow() && !QRect(QPoint(), parent->size()).intersects(w->geometry());
}

// What the three bound controls share: the name, the value text and the description of their look,
// unavailable as they look.
class BoundControlAccessible : public QAccessibleWidget {
public:
    BoundControlAccessible(BoundControl* c, QAccessible::Role role) : QAccessibleWidget(c, role) {}

    BoundControl* control() const { return static_cast<BoundControl*>(object()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return control()->AccessibleName();
        case QAccessible::Value: return control()->Look().value;
        case QAccessible::Description: {
            // What the look says (the value, why it is greyed), then what the tooltip says it does.
            if (!widget()->accessibleDescription().isEmpty()) return widget()->accessibleDescription();
            // When the widget has no accessible description of its own, empty parts are dropped so
            // that no stray separator appears. For example, description D with no tooltip gives
            // just D, and both empty give an empty string.
            QStringList parts{control()->Look().description, widget()->toolTip()};
            parts.removeAll(QString());
            return parts.join(QStringLiteral(", "));
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        // This adds to the disabled state Qt derives from the widget, so a control that is only
        // greyed by its look also reads as disabled.
        if (control()->Look().unavailable) st.disabled = true;
        if (OutOfSight(widget())) {
            st.invisible = true;
            st.offscreen = true;
        }
        return st;
    }
};

class SliderAccessible : public BoundControlAccessible, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(MScrollBar* s) : BoundControlAccessible(s, QAccessible::Slider) {}

    MScrollBar* slider() const { return static_cast<MScrollBar*>(object()); }

    // Handing out the value interface lets tools read and set the number; every other interface
    // type goes to the base.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return BoundControlAccessible::interface_cast(t);
    }

    QAccessible::State state() const override {
        QAccessible::State st = BoundControlAccessible::state();
        if (!slider()->TVisible()) st.invisible = true; // it shows nothing
        return st;
    }

    // Value: the number the readout shows, in its unit.
    QVariant currentValue() const override { return slider()->ReadoutNumber(slider()->Position()); }
    // The range ends are the readouts at positions 0 and MaxValue, so the range is in the
    // readout's unit, not in positions.
    QVariant minimumValue() const override { return slider()->ReadoutNumber(0); }
    QVariant maximumValue() const override { return slider()->ReadoutNumber(slider()->MaxValue()); }
    // The step of one position where the slider stands (the frequency scales are not even).
    QVariant minimumStepSize() const override {
        const MScrollBar* s = slider();
        // Clamping to MaxValue - 1 keeps p + 1 inside the range at the top end, where the step is
        // the last interval. For example, with MaxValue 100 at position 100, p is 99 and the step
        // is readout(100) - readout(99).
        const int p = std::min(s->Position(), s->MaxValue() - 1);
        return s->ReadoutNumber(p + 1) - s->ReadoutNumber(p);
    }
    // Moves to the position whose readout is nearest the number, as a drag that ends there.
    void setCurrentValue(const QVariant& value) override {
        if (!widget()->isEnabled()) return; // its window takes no input now
        const MScrollBar* s = slider();
        const double v = value.toDouble();
        // This is a lower-bound search for the first position whose readout is at least v. A value
        // above every readout ends at MaxValue, and one below every readout ends at 0.
        int lo = 0, hi = s->MaxValue();
        while (lo < hi) { // the readouts rise with the position
            const int mid = (lo + hi) / 2;
            if (s->ReadoutNumber(mid) < v) lo = mid + 1;
            else hi = mid;
        }
        // This steps back one when the position below is strictly nearer, and a tie keeps the
        // higher position. For example, with readouts 10 and 20 at lo - 1 and lo, v = 15 keeps lo
        // while v = 14 picks lo - 1.
        if (lo > 0 && v - s->ReadoutNumber(lo - 1) < s->ReadoutNumber(lo) - v) --lo;
        slider()->MoveToPosition(lo);
    }

    QStringList actionNames() const override {
        QStringList names{increaseAction(), decreaseAction()};
        // Toggle is listed only for a band-switch slider (type 1) or for one with an offset
        // button. Type 1 is described as switching the band, and any other slider as switching the
        // offset.
        if (HasToggle()) names << toggleAction();
        return names + BoundControlAccessible::actionNames();
    }
    QString localizedActionDescription(const QString& name) const override {
        if (name == increaseAction()) return QStringLiteral("增大一步");
        if (name == decreaseAction()) return QStringLiteral("减小一步");
        if (name == toggleAction())
            return slider()->ScrollBarType() == 1 ? QStringLiteral("打开或关闭此频段") : QStringLiteral("切换偏移");
        return BoundControlAccessible::localizedActionDescription(name);
    }
    void doAction(const QString& name) override {
        MScrollBar* s = slider();
        if (!s->isEnabled()) return; // its window takes no input now (a read of the device runs)
        // The type-1 test comes before the offset test, so a band-switch slider that also has an
        // offset button toggles the band and never the offset.
        if (name == increaseAction()) s->StepPosition(MScrollBar::Step::Up);
        else if (name == decreaseAction()) s->StepPosition(MScrollBar::Step::Down);
        else if (name == toggleAction() && s->ScrollBarType() == 1) s->PressBandSwitch();
        else if (name == toggleAction() && HasToggle()) s->PressOffsetButton();
        else BoundControlAccessible::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == increaseAction()) return {QStringLiteral("Up")};
        if (name == decreaseAction()) return {QStringLiteral("Down")};
        return BoundControlAccessible::keyBindingsForAction(name);
    }

private:
    bool HasToggle() const { return slider()->ScrollBarType() == 1 || slider()->HasOffsetButton(); }
};

class FlagButtonAccessible : public BoundControlAccessible {
public:
    explicit FlagButtonAccessible(MBtnFlag* b) : BoundControlAccessible(b, QAccessible::Button) {}

    MBtnFlag* button() const { return static_cast<MBtnFlag*>(object()); }

    QAccessible::Role role() const override {
        switch (button()->Kind()) {
        case ButtonKind::Radio: return QAccessible::RadioButton;
        // A toggle reads as a check box: Qt has no toggle-button role, and a checkable button loses
        // its "checkable" on the Linux accessibility bus, so a screen reader would not say it is on.
        case ButtonKind::Toggle:
        case ButtonKind::CheckBox: return QAccessible::CheckBox;
        case ButtonKind::PageTab: return QAccessible::PageTab;
        case ButtonKind::Display: return QAccessible::StaticText;
        default: return QAccessible::Button;
        }
    }

    QAccessible::State state() const override {
        QAccessible::State st = BoundControlAccessible::state();
        // Checked comes from Look(), the state as drawn. Page tabs report it as selected instead
        // of checked, and plain buttons and displays report neither.
        const bool on = button()->Look().checked;
        switch (button()->Kind()) {
        case ButtonKind::Toggle:
        case ButtonKind::Radio:
        case ButtonKind::CheckBox:
            st.checkable = true;
            st.checked = on;
            break;
        case ButtonKind::PageTab:
            st.selectable = true;
            st.selected = on;
            break;
        default: break;
        }
        return st;
    }

    QStringList actionNames() const override {
        // A display takes no press: it lists only the base actions, and doAction passes its press
        // on to the base.
        if (button()->Kind() == ButtonKind::Display) return BoundControlAccessible::actionNames();
        return QStringList{pressAction()} + BoundControlAccessible::actionNames();
    }
    void doAction(const QString& name) override {
        // The enabled test comes before every action, including the base ones, so nothing runs
        // while the window takes no input.
        if (!button()->isEnabled()) return;
        if (name == pressAction() && button()->Kind() != ButtonKind::Display) button()->Operate();
        else BoundControlAccessible::doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name == pressAction()) return {QStringLiteral("Space")};
        return BoundControlAccessible::keyBindingsForAction(name);
    }
};

class SelectorAccessible : public BoundControlAccessible {
public:
    explicit SelectorAccessible(MComboBox* c) : BoundControlAccessible(c, QAccessible::ComboBox) {}

    MComboBox* selector() const { return static_cast<MComboBox*>(object()); }

    QAccessible::State state() const override {
        QAccessible::State st = BoundControlAccessible::state();
        // Expanded and collapsed both come from Dropped(), so exactly one of them holds at any
        // time.
        st.expandable = true;
        st.expanded = selector()->Dropped();
        st.collapsed = !selector()->Dropped();
        return st;
    }

    // The list of items is the one child.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        // The popup is child 0 whether or not it is shown; its rows report themselves invisible
        // and offscreen while it is closed.
        return index == 0 ? QAccessible::queryAccessibleInterface(selector()->Popup()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        // Comparing the underlying object lets any interface of the popup be found, not only the
        // one child() returned.
        return c && c->object() == selector()->Popup() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + BoundControlAccessible::actionNames();
    }
    QString localizedActionDescription(const QString& name) const override {
        if (name == showMenuAction()) return QStringLiteral("打开列表");
        if (name == pressAction()) return QStringLiteral("打开或关闭列表");
        return BoundControlAccessible::localizedActionDescription(name);
    }
    void doAction(const QString& name) override {
        if (!selector()->isEnabled()) return;
        // Press toggles the list, while ShowMenu only opens it, so ShowMenu on a list that is
        // already open does nothing.
        if (name == pressAction()) selector()->PressBox();
        else if (name == showMenuAction()) {
            if (!selector()->Dropped()) selector()->PressBox();
        } else {
            BoundControlAccessible::doAction(name);
        }
    }
};

// One item of a selector's list.
class SelectorItemAccessible : public PressableLeafAccessible {
public:
    SelectorItemAccessible(ComboPopupList* list, int row) : list_(list), row_(row) {}

    // The selector is the popup's parent widget. If that is not an MComboBox, items have no
    // selected state and Press does nothing.
    MComboBox* selector() const { return list_ ? qobject_cast<MComboBox*>(list_->parentWidget()) : nullptr; }

    // A row left past the end after SetItems shrinks the list makes the item invalid, and every
    // query then returns an empty result.
    bool isValid() const override { return list_ && row_ < list_->Count(); }
    QWindow* window() const override { return list_ ? list_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
        return list_->Items().value(row_);
    }
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid()) return st;
        st.selectable = true;
        const MComboBox* c = selector();
        // Selected follows the selector's Value, not the popup's highlighted row, so moving the
        // pointer over rows does not change it.
        st.selected = c && c->Value() == row_;
        if (!list_->isVisible()) {
            st.invisible = true;
            st.offscreen = true;
        }
        if (c && c->Look().unavailable) st.disabled = true;
        return st;
    }
    QRect rect() const override {
        // This is the row's cell as paintEvent lays it out, moved to screen coordinates. For
        // example, row 2 of a popup at screen (100, 200) starts at y = 200 + 1 + 36 = 237 and is
        // 18 pixels high.
        if (!isValid() || !list_->isVisible()) return {};
        const QRect r(ComboPopupList::kFramePixels, ComboPopupList::kFramePixels + row_ * ComboPopupList::kRowPixels,
                      list_->width() - 2 * ComboPopupList::kFramePixels, ComboPopupList::kRowPixels);
        return r.translated(list_->mapToGlobal(QPoint(0, 0)));
    }
    QString localizedActionDescription(const QString&) const override { return QStringLiteral("选择此项"); }

protected:
    void Press() override {
        MComboBox* c = selector();
        // Nothing happens when the selector is gone or its window takes no input.
        if (c && c->isEnabled()) c->ChooseItem(row_);
    }

private:
    // Once the popup is destroyed the pointer reads null, so isValid turns false instead of
    // touching a destroyed widget.
    QPointer<ComboPopupList> list_;
    int row_;
};

// The open list of a selector: a list under the selector, whatever window the popup is on screen.
class SelectorListAccessible : public QAccessibleWidget {
public:
    explicit SelectorListAccessible(ComboPopupList* list) : QAccessibleWidget(list, QAccessible::List) {}

    ComboPopupList* list() const { return static_cast<ComboPopupList*>(object()); }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list()->parentWidget());
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // The list is named after its selector; a popup with any other parent falls back to
            // Qt's own text.
            if (auto* c = qobject_cast<MComboBox*>(list()->parentWidget())) return c->AccessibleName();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return list()->Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->Count()) return nullptr;
        // Items are made through LeafChildren, whose lambda builds the interface for a row when
        // that row is asked for; indexOfChild looks them up in the same store.
        return items_.At(index, [this](int row) { return new SelectorItemAccessible(list(), row); });
    }
    int indexOfChild(const QAccessibleInterface* c) const override { return items_.IndexOf(c); }
    QAccessibleInterface* childAt(int x, int y) const override {
        // A closed list has no rows under any point. Otherwise the screen point is mapped into the
        // list, and RowAt gives -1 on the top frame or past the last row.
        const int row = list()->isVisible() ? list()->RowAt(list()->mapFromGlobal(QPoint(x, y)).y()) : -1;
        return row >= 0 ? child(row) : nullptr;
    }

private:
    mutable LeafChildren items_;
};

class ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressBarAccessible(C_ProgressBar* b) : QAccessibleWidget(b, QAccessible::ProgressBar) {}

    C_ProgressBar* bar() const { return static_cast<C_ProgressBar*>(object()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return bar()->Text();
        // The name falls back to the bar's text only while no accessible name is set, so the same
        // text can serve as both name and value.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return bar()->Text();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return bar()->Value(); }
    QVariant minimumValue() const override { return 0; }
    QVariant maximumValue() const override { return bar()->MaxValue(); }
    QVariant minimumStepSize() const override { return 0; }
    void setCurrentValue(const QVariant&) override {} // it shows progress; nobody sets it
};

} // namespace

QAccessibleInterface* ControlAccessibleFactory(const QString& className, QObject* object) {
    // A window made of a plain QWidget (the main window, the device control and password windows) is
    // a frame or a dialog as its window type says; Qt would take it for a filler.
    if (className == QLatin1String("QWidget") && object->isWidgetType()) {
        auto* w = static_cast<QWidget*>(object);
        if (w->isWindow() && w->windowType() == Qt::Window) return new QAccessibleWidget(w, QAccessible::Window);
        if (w->isWindow() && w->windowType() == Qt::Dialog) return new QAccessibleWidget(w, QAccessible::Dialog);
        // Any other plain QWidget, one that is not a top-level Window or Dialog, gets nullptr and
        // is left to Qt's default interfaces.
        return nullptr;
    }
    // qobject_cast also matches subclasses, so a class derived from one of these controls gets
    // that control's interface.
    if (auto* s = qobject_cast<MScrollBar*>(object)) return new SliderAccessible(s);
    if (auto* b = qobject_cast<MBtnFlag*>(object)) return new FlagButtonAccessible(b);
    if (auto* c = qobject_cast<MComboBox*>(object)) return new SelectorAccessible(c);
    if (auto* l = qobject_cast<ComboPopupList*>(object)) return new SelectorListAccessible(l);
    if (auto* p = qobject_cast<C_ProgressBar*>(object)) return new ProgressBarAccessible(p);
    return nullptr;
}

void InstallControlAccessibility() {
    // The static's initializer runs once, even when controls are made on several threads, so the
    // factory is registered only once.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlAccessibleFactory);
        return true;
    }();
    (void)installed;
}

} // namespace orv
