// The skinned controls as assistive technology sees them: what Qt's accessibility layer gets for
// each control, what its actions do, and the changes it announces.
#include "SkinAccessibility.h"
#include "C_ProgressBar.h"
#include "ComboPopupList.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SliderScale.h"
#include "TestContext.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orv {
namespace {

// The change events the controls announce while a test runs.
struct EventLog {
    // Static so that Record, a static function handed to SetAccessibleEventSink, can append
    // without an instance. SetUp clears it so each test starts from an empty log.
    static inline std::vector<std::pair<QObject*, QAccessible::Event>> events;
    static void Record(QAccessibleEvent& e) { events.emplace_back(e.object(), e.type()); }
    int Count(QObject* o, QAccessible::Event type) const {
        int n = 0;
        // A bool adds as 0 or 1, so only events whose object and type both match are counted.
        for (const auto& [obj, t] : events) n += obj == o && t == type;
        return n;
    }
};

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is installed before the log is cleared. TearDown removes it only after the
        // window and its controls are destroyed, so events raised during destruction still reach
        // the log.
        SetAccessibleEventSink(&EventLog::Record);
        EventLog::events.clear();
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
    }
    void TearDown() override {
        window_.reset();
        SetAccessibleEventSink(nullptr);
    }

    // The context and the address are set before the window is shown, and BkGround_Init runs only
    // once the window is exposed, so the background is captured from a drawn window.
    template <class Control>
    Control* Place(Control* c, int addr) {
        c->SetContext(&ctx_);
        c->SetAddr(addr);
        c->move(10, 10);
        c->show();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        c->BkGround_Init();
        return c;
    }
    MScrollBar* Slider(const MScrollBarDesign& d, int addr = 5) {
        auto* s = new MScrollBar(window_.get());
        s->ApplyDesign(d);
        return Place(s, addr);
    }
    MBtnFlag* Button(const char* pictures, int actionType, ButtonKind kind = ButtonKind::ByAction) {
        auto* b = new MBtnFlag(window_.get());
        b->SetPNGIndexStr(QString::fromLatin1(pictures));
        b->SetActionType(actionType);
        b->SetKind(kind);
        return Place(b, -1);
    }
    MComboBox* Selector(int showType, int addr) {
        auto* c = new MComboBox(window_.get());
        c->ApplyDesign({showType, true, QStringLiteral("0")});
        return Place(c, addr);
    }
    // Qt returns null when no interface exists for the object, which is why the tests ASSERT on it
    // before use.
    static QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

    test::TestContext ctx_;
    std::unique_ptr<QWidget> window_;
    EventLog log_;
};

TEST_F(AccessibilityTest, ASliderReadsItsReadoutWithTheUnitAndTheNumberBehindIt) {
    const struct {
        const char* what;
        MScrollBarDesign design;
        int position;
        const char* text;
        double number, min, max, step;
    } cases[] = {
        {"equaliser fader", MScrollBarDesign::Of(1, 15, 360, 0), 73, "\u221216.7 dB", -16.7, -24, 12, 0.1},
        {"delay", MScrollBarDesign::Of(2, 11, 1200, 2), 125, "12.5 ms", 12.5, 0, 120, 0.1},
        {"ratio", MScrollBarDesign::Of(2, 3, 180, 0), 30, "4.0:1", 4, 1, 100, 0.1},
        {"level in percent", MScrollBarDesign::Of(2, 10, 150, 2), 120, "140%", 140, 0, 200, 2},
        {"high-pass switched off", MScrollBarDesign::Of(2, 13, 143, 2), 0, "OFF", 0, 0, 303, 19.7},
        {"plain number", MScrollBarDesign::Of(2, 0, 80, 2), 33, "33", 33, 0, 80, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MScrollBar* s = Slider(c.design, 1536); // "音乐音量" of the centre output
        // The position becomes a stored value through SliderValueFromPosition for the slider's
        // ValueType. A type 1 fader is then set directly to position + 10, so for the equaliser
        // row 73 is stored as 83. Both routes must land on c.position.
        s->SetValue(SliderValueFromPosition(s->ValueType(), c.position));
        if (s->ScrollBarType() == 1) s->SetValue(static_cast<float>(c.position + 10));
        ASSERT_EQ(s->Position(), c.position);
        QAccessibleInterface* a = Of(s);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::Slider);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(a->text(QAccessible::Value), QString::fromUtf8(c.text));
        // The description starts with the same readout and may add more, such as the
        // hidden-by-device note checked in a later test.
        EXPECT_TRUE(a->text(QAccessible::Description).startsWith(QString::fromUtf8(c.text)));
        QAccessibleValueInterface* v = a->valueInterface();
        ASSERT_TRUE(v);
        // The number behind the text is compared exactly. For example, position 73 in 0.1 dB steps
        // up from -24 is -16.7. The limits and the step are compared with looser tolerances.
        EXPECT_NEAR(v->currentValue().toDouble(), c.number, 1e-3);
        EXPECT_NEAR(v->minimumValue().toDouble(), c.min, 0.5);
        EXPECT_NEAR(v->maximumValue().toDouble(), c.max, 0.5);
        EXPECT_NEAR(v->minimumStepSize().toDouble(), c.step, 0.05);
    }
}

TEST_F(AccessibilityTest, SliderActionsMoveItOnceAsAKeyWouldAndSetValueGoesToTheNearestStep) {
    MScrollBar* s = Slider(MScrollBarDesign::Of(1, 15, 360, 0), 0);
    // For this fader the position is the value minus 10, so 250 is position 240 (0.0 dB), and one
    // increase reaches 241.
    s->SetValue(250);
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    QAccessibleActionInterface* act = Of(s)->actionInterface();
    ASSERT_TRUE(act);
    EXPECT_TRUE(act->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    act->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(s->Position(), 241);
    // Each action emits Scroll once, as a single key press would.
    EXPECT_EQ(scroll.count(), 1);
    act->doAction(QAccessibleActionInterface::decreaseAction());
    act->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(s->Position(), 239);
    EXPECT_EQ(scroll.count(), 3);

    Of(s)->valueInterface()->setCurrentValue(-3.04); // nearest step: -3.0 dB
    // -3.0 dB is 210 steps of 0.1 above -24, which is position 210 and stored value 220.
    EXPECT_EQ(s->Value(), 220.0f);
    EXPECT_EQ(scroll.count(), 4);
    Of(s)->valueInterface()->setCurrentValue(99.0); // beyond the top: the top
    // The request is clamped to the top position, 360, which is 12 dB.
    EXPECT_EQ(s->Position(), 360);

    // The band switch, as a press on it: off, and then the fader takes no step until it is on again.
    act->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(s->EQdisabled());
    act->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(s->Position(), 360);
    act->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(s->EQdisabled());
    // Seven Scroll signals: the three steps, the two setCurrentValue calls and the two toggles.
    // The refused decrease adds none.
    EXPECT_EQ(scroll.count(), 7);
}

TEST_F(AccessibilityTest, StatesFollowTheLooks) {
    MScrollBar* s = Slider(MScrollBarDesign::Of(2, 0, 80, 2), 1536);
    // Being greyed by the device, Enabled set to false and a band switched off all show up as the
    // accessible disabled state.
    auto unavailable = [&](QObject* o) { return Of(o)->state().disabled; };
    EXPECT_FALSE(unavailable(s));

    // Putting the address in the hidden set and refreshing greys the slider, and the accessible
    // state and description follow the greying.
    ctx_.hidden.insert(1536);
    s->Refresh();
    EXPECT_TRUE(unavailable(s));
    EXPECT_TRUE(Of(s)->text(QAccessible::Description).contains(QString::fromUtf8(kHiddenByDeviceText)));
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    Of(s)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(scroll.count(), 0); // greyed: the action is refused as a click would be
    ctx_.hidden.clear();
    s->Refresh();
    // Once the device no longer hides it, the control's own Enabled flag is a separate way of
    // becoming unavailable.
    s->SetEnabled(false);
    EXPECT_TRUE(unavailable(s));
    s->SetEnabled(true);

    MScrollBar* fader = Slider(MScrollBarDesign::Of(1, 15, 360, 0), 0);
    // A fader whose band is off is unavailable too, with its own note in the description.
    fader->SetEQdisabled(true);
    EXPECT_TRUE(unavailable(fader));
    EXPECT_TRUE(Of(fader)->text(QAccessible::Description).contains(QStringLiteral("频段已关闭")));

    MBtnFlag* b = Button("142,143", 0);
    b->SetAddr(1813);
    ctx_.hidden.insert(1813);
    b->Refresh();
    EXPECT_TRUE(unavailable(b));
    EXPECT_TRUE(Of(b)->text(QAccessible::Description).contains(QString::fromUtf8(kHiddenByDeviceText)));

    MComboBox* c = Selector(0, 1799);
    c->SetEnabled(false);
    EXPECT_TRUE(unavailable(c));

    // A slider moved out of its band (a parked one, an EQ group not shown) is not there to see.
    MScrollBar* parked = Slider(MScrollBarDesign::Of(2, 0, 80, 2), 1537);
    parked->move(-4000, 0);
    EXPECT_TRUE(Of(parked)->state().invisible);
}

TEST_F(AccessibilityTest, AFlagButtonIsWhatItsActionMakesItAndPressOperatesIt) {
    const struct {
        const char* pictures;
        int actionType;
        ButtonKind kind;
        QAccessible::Role role;
        bool checkable;
    } cases[] = {
        {"292,293", 0, ButtonKind::ByAction, QAccessible::CheckBox, true}, // a mute: a toggle
        {"188,189", 1, ButtonKind::ByAction, QAccessible::Button, false}, // reset: command
        {"218,219", 2, ButtonKind::ByAction, QAccessible::RadioButton, true},
        {"142,143", 3, ButtonKind::ByAction, QAccessible::CheckBox, true},
        {"158,159", 2, ButtonKind::PageTab, QAccessible::PageTab, false},
        {"240,241,242", 2, ButtonKind::Display, QAccessible::StaticText, false},
    };
    // The action type chooses the role unless the kind overrides it. With action type 2, ByAction
    // gives a radio button, PageTab gives a tab and Display gives static text, and neither
    // override is checkable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        MBtnFlag* b = Button(c.pictures, c.actionType, c.kind);
        EXPECT_EQ(Of(b)->role(), c.role);
        EXPECT_EQ(Of(b)->state().checkable, c.checkable);
    }
    // Its name is the label painted on it; a state display reads the state it shows.
    MBtnFlag* reset = Button("188,189", 1);
    EXPECT_EQ(Of(reset)->text(QAccessible::Name), QStringLiteral("复位"));
    // As ButtonKind::Button, this three-picture button at value 1 reads its state text both as its
    // value and as its description.
    MBtnFlag* lamp = Button("361,362,359", 2, ButtonKind::Button);
    lamp->SetValue(1);
    EXPECT_EQ(Of(lamp)->text(QAccessible::Value), QStringLiteral("已联机"));
    EXPECT_EQ(Of(lamp)->text(QAccessible::Description), QStringLiteral("已联机"));

    // Press: one Click, the state a click leaves; a two-position switch turns over.
    QSignalSpy resetClick(reset, &MBtnFlag::Click);
    Of(reset)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(resetClick.count(), 1);
    // A reset is a command, so its value is still 0 after the click.
    EXPECT_EQ(reset->Value(), 0);
    MBtnFlag* sw = Button("142,143", 4);
    sw->SetValue(1);
    // Starting from 1, the presses give 0 and then 1, and checked follows StateIndex 1 after each
    // one.
    for (int expected : {0, 1}) {
        Of(sw)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(sw->Value(), expected);
        EXPECT_EQ(Of(sw)->state().checked, sw->StateIndex() == 1);
    }
    MBtnFlag* mute = Button("292,293", 0);
    QSignalSpy muteClick(mute, &MBtnFlag::Click);
    Of(mute)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Of(mute)->state().checked);
    EXPECT_EQ(muteClick.count(), 1);
    mute->SetEnabled(false);
    Of(mute)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(muteClick.count(), 1); // refused as a click is
}

TEST_F(AccessibilityTest, ASelectorsItemsAreItsListAndPressingOneChoosesIt) {
    MComboBox* c = Selector(3, 810); // the room types, "混响模式"
    c->SetValue(2);
    QAccessibleInterface* a = Of(c);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("混响模式"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("小厅"));
    // The combo's only child is the list of its items, and the list's parent leads back to the
    // combo.
    ASSERT_EQ(a->childCount(), 1);
    QAccessibleInterface* list = a->child(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->parent()->object(), c);
    ASSERT_EQ(list->childCount(), 5);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(list->indexOfChild(item), i);
        // Only the item at the current value, 2, is selected.
        EXPECT_EQ(item->state().selected, i == 2);
        names << item->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"用户定义", "房间", "小厅", "大厅", "人声"}));

    // The show-menu action drops the list open. A press on the combo itself then closes it again.
    Of(c)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(c->Dropped());
    EXPECT_TRUE(Of(c)->state().expanded);
    Of(c)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(c->Dropped());

    QSignalSpy picked(c, &MComboBox::ItemSelected);
    // A press on the fourth item emits ItemSelected with 3, sets the value to 3 and leaves the
    // list closed.
    list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 3);
    EXPECT_EQ(c->Value(), 3);
    EXPECT_FALSE(c->Dropped());
}

TEST_F(AccessibilityTest, TheProgressBarReadsItsTextAndValue) {
    // The bar is read straight after construction, with no placing or background setup.
    auto* bar = new C_ProgressBar(window_.get());
    QAccessibleInterface* a = Of(bar);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("正在同步数据, 请稍候..."));
    bar->SetShowContent(1);
    bar->SetValue(37);
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 37);
    EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("执行保存, 完成37%"));
    // One ValueChanged in all, counting from construction through SetValue(37).
    EXPECT_EQ(log_.Count(bar, QAccessible::ValueChanged), 1);
}

TEST_F(AccessibilityTest, ChangesAreAnnouncedWhateverMadeThem) {
    MScrollBar* s = Slider(MScrollBarDesign::Of(2, 0, 80, 2), 1536);
    // Cleared after Slider placed the control, so only the changes below are counted.
    EventLog::events.clear();
    s->SetValue(60); // a device read
    EXPECT_EQ(log_.Count(s, QAccessible::ValueChanged), 1);
    s->Refresh(); // a redraw without a change says nothing
    EXPECT_EQ(log_.Count(s, QAccessible::ValueChanged), 1);
    // The press lands on the thumb, 4 pixels below the track top, and drags it 20 pixels right.
    // This is a user change that must be announced like a device read.
    const QPoint thumb(static_cast<int>(s->ThumbCoordinate()), s->Layout().trackTop + 4);
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseMove(s, thumb + QPoint(20, 0));
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, thumb + QPoint(20, 0));
    EXPECT_EQ(log_.Count(s, QAccessible::ValueChanged), 2); // the drag
    ctx_.hidden.insert(1536);
    s->Refresh();
    // Hiding by the device is announced as a state change, not a value change.
    EXPECT_EQ(log_.Count(s, QAccessible::StateChanged), 1); // now unavailable

    MBtnFlag* b = Button("292,293", 0);
    EventLog::events.clear();
    b->SetValue(1);
    // Cleared after placing the button, so the single StateChanged comes from SetValue(1) checking
    // it.
    EXPECT_EQ(log_.Count(b, QAccessible::StateChanged), 1); // checked
}

// The keyboard: Tab gives the focus with its mark, and the keys then operate the control; focus
// from the mouse leaves the pointer rules as they were (arrows act only with the pointer inside).
TEST_F(AccessibilityTest, KeyboardFocusOperatesTheControlAndShowsItsMark) {
    MScrollBar* s = Slider(MScrollBarDesign::Of(2, 0, 80, 2), 1536);
    MBtnFlag* mute = Button("292,293", 0);
    mute->move(10, 80);
    MComboBox* c = Selector(3, 810);
    c->move(10, 120);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    s->SetValue(40);

    s->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(s->Position(), 40);
    // Grabbed while the focus came from the mouse, as the reference for the focus mark below.
    const QImage unmarked = s->grab().toImage();
    s->clearFocus();
    s->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(s->KeyboardFocus());
    QTest::keyClick(s, Qt::Key_Right);
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(s->Position(), 42);
    const QImage marked = s->grab().toImage();
    // Under Tab focus the corner pixel shows the mark colour, which differs from the unmarked
    // grab.
    EXPECT_EQ(marked.pixelColor(1, 1), QColor(0x2e, 0xc8, 0xf2));
    EXPECT_NE(unmarked.pixelColor(1, 1), marked.pixelColor(1, 1));

    mute->setFocus(Qt::TabFocusReason);
    QSignalSpy click(mute, &MBtnFlag::Click);
    QTest::keyClick(mute, Qt::Key_Space);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(mute->Value(), 1);
    QTest::keyClick(mute, Qt::Key_Q); // typed letters go on to the window
    EXPECT_EQ(click.count(), 1);

    c->setFocus(Qt::TabFocusReason);
    QSignalSpy picked(c, &MComboBox::ItemSelected);
    // Space drops the list, and two Down presses and Return pick index 2 with one ItemSelected.
    QTest::keyClick(c, Qt::Key_Space);
    EXPECT_TRUE(c->Dropped());
    QTest::keyClick(c, Qt::Key_Down);
    QTest::keyClick(c, Qt::Key_Down);
    QTest::keyClick(c, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 2);
    QTest::keyClick(c, Qt::Key_Space);
    QTest::keyClick(c, Qt::Key_Down);
    // Escape closes the list without choosing, so the value stays 2 and no second ItemSelected
    // arrives.
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_FALSE(c->Dropped());
    EXPECT_EQ(c->Value(), 2);
    EXPECT_EQ(picked.count(), 1);
}

} // namespace
} // namespace orv
