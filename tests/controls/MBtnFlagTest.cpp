/*
 * Drives MBtnFlag picture buttons through real Qt mouse, wheel and hover events against a
 * TestContext whose hidden set and closing flag the tests change. The fixture sets up each button
 * in a fixed order: context, picture list, action type, address, then BkGround_Init, since a
 * button draws nothing until its background is ready. Action type 0 toggles, 1 is momentary, 2 is
 * a push button, and 3 and 4 split the width into two zones. DrawnImage reports the last picture
 * painted, where 0 means background only.
 */
#include "MBtnFlag.h"
#include "TestContext.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace orv {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    // The default address -1 binds nothing, so the hidden set cannot reach such a button.
    MBtnFlag* Make(const char* list, int actionType, int addr = -1) {
        auto* b = new MBtnFlag(&window_);
        b->SetContext(&ctx_);
        b->SetPNGIndexStr(QString::fromLatin1(list));
        b->SetActionType(actionType);
        b->SetAddr(addr);
        b->BkGround_Init();
        return b;
    }
    QWidget window_;
    test::TestContext ctx_;
};

TEST_F(ButtonTest, ToggleLimitsItsValueAndDrawsTheStatePicture) {
    MBtnFlag* b = Make("142,143", 0);
    EXPECT_EQ(b->size(), QSize(36, 18)); // the size of its first picture
    // SetValue clamps to the states the pictures offer, so 5 becomes 1; -1 passes through and
    // means no state.
    b->SetValue(5);
    EXPECT_EQ(b->Value(), 1);
    EXPECT_EQ(b->DrawnImage(), 143);
    b->SetValue(-1);
    EXPECT_EQ(b->Value(), -1);
    EXPECT_EQ(b->DrawnImage(), 0); // only the background
    QSignalSpy click(b, &MBtnFlag::Click);
    b->SetValue(0);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(b->Value(), 1);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(b->Value(), 0);
    EXPECT_EQ(click.count(), 2);
}

// On a 36-pixel button the split is at x >= 18: x 17 selects state 0 and x 18 selects state 1.
// Type 4 swaps both the zones and the pictures, so its state 1 shows the first picture and a
// left-half click gives 1.
TEST_F(ButtonTest, TwoZoneSwitchesSplitAtHalfTheWidth) {
    MBtnFlag* plain = Make("142,143", 3);
    QTest::mouseClick(plain, Qt::LeftButton, Qt::NoModifier, QPoint(17, 5));
    EXPECT_EQ(plain->Value(), 0);
    QTest::mouseClick(plain, Qt::LeftButton, Qt::NoModifier, QPoint(18, 5)); // exactly half: state 1
    EXPECT_EQ(plain->Value(), 1);

    MBtnFlag* inverted = Make("142,143", 4);
    inverted->SetValue(1);
    EXPECT_EQ(inverted->DrawnImage(), 142);
    QTest::mouseClick(inverted, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    EXPECT_EQ(inverted->Value(), 1);
    QTest::mouseClick(inverted, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
    EXPECT_EQ(inverted->Value(), 0);
}

// The pressed face and MouseDown come on the press, but Click waits for the release, which also
// brings back the first picture.
TEST_F(ButtonTest, MomentaryButtonClicksOnceOnRelease) {
    MBtnFlag* b = Make("188,189", 1);
    QSignalSpy click(b, &MBtnFlag::Click);
    QSignalSpy down(b, &MBtnFlag::MouseDown);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(b->DrawnImage(), 189);
    EXPECT_EQ(click.count(), 0);
    EXPECT_EQ(down.count(), 1);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(b->DrawnImage(), 188);
    EXPECT_EQ(click.count(), 1);
}

// Click fires on the press while the face stays at the current state. Only the owner's SetValue,
// called here from a Click handler, changes the state and the picture.
TEST_F(ButtonTest, PushButtonClicksOnPressAndLetsItsOwnerSetTheState) {
    MBtnFlag* b = Make("158,159", 2);
    QSignalSpy click(b, &MBtnFlag::Click);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(b->DrawnImage(), 158) << "no pressed face of its own";
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(b->Value(), 0) << "a push button leaves its state alone";
    EXPECT_EQ(b->DrawnImage(), 158);

    QObject::connect(b, &MBtnFlag::Click, b, [b] { b->SetValue(1); });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(b->Value(), 1);
    EXPECT_EQ(b->DrawnImage(), 159);
}

// With DisabledRefresh, disabling redraws at once, using a disabled face that depends on the list
// and the state. A third list entry may replace only one of the two states. Some lists map to a
// picture outside the list, and some keep the normal face.
TEST_F(ButtonTest, DisabledPicturesSubstitute) {
    const struct {
        const char* list;
        int value;
        int shown;
    } cases[] = {
        {"174,175,387", 0, 387}, {"174,175,387", 1, 175}, {"218,219", 0, 218},     {"218,219", 1, 219},
        {"218,219,388", 1, 388}, {"312,313", 0, 317},     {"162,163,385", 0, 385}, {"170,171", 0, 170},
    };
    for (const auto& c : cases) {
        MBtnFlag* b = Make(c.list, 2);
        b->SetSpecialFeature(QStringLiteral("DisabledRefresh"));
        b->SetValue(c.value);
        b->SetEnabled(false);
        EXPECT_EQ(b->DrawnImage(), c.shown) << c.list << " " << c.value;
    }
}

// Without DisabledRefresh the old face stays until Refresh, yet clicks are ignored from the moment
// the button is disabled.
TEST_F(ButtonTest, DisablingRedrawsAtOnceOnlyWithDisabledRefresh) {
    MBtnFlag* lazy = Make("174,175,387", 1);
    lazy->SetEnabled(false);
    EXPECT_EQ(lazy->DrawnImage(), 174);
    lazy->Refresh();
    EXPECT_EQ(lazy->DrawnImage(), 387);
    QSignalSpy click(lazy, &MBtnFlag::Click);
    QTest::mouseClick(lazy, Qt::LeftButton);
    EXPECT_EQ(click.count(), 0);
}

TEST_F(ButtonTest, HiddenButtonShowsItsHiddenFaceAndIgnoresEverything) {
    const struct {
        const char* list;
        int value;
        int shown;
    } cases[] = {{"142,143", 0, 304}, {"142,143", 1, 305}, {"378,379", 0, 198}, {"378,379", 1, 199},
                 {"380,381", 0, 196}, {"380,381", 1, 197}};
    // The hidden set holds addresses. Each picture list has its own pair of hidden faces, and
    // SetValue redraws with them.
    for (const auto& c : cases) {
        MBtnFlag* b = Make(c.list, 0, 1796);
        ctx_.hidden.insert(1796);
        b->SetValue(c.value);
        EXPECT_EQ(b->DrawnImage(), c.shown) << c.list;
        ctx_.hidden.clear();
    }
    MBtnFlag* b = Make("142,143", 0, 1796);
    ctx_.hidden.insert(1796);
    b->Refresh();
    QSignalSpy click(b, &MBtnFlag::Click);
    QSignalSpy scroll(b, &MBtnFlag::Scroll);
    QSignalSpy in(b, &MBtnFlag::MouseIn);
    QSignalSpy down(b, &MBtnFlag::MouseDown);
    test::MoveTo(b, QPointF(4, 4));
    QTest::mouseClick(b, Qt::LeftButton);
    test::Wheel(b, QPointF(4, 4), 120);
    EXPECT_EQ(click.count() + scroll.count() + in.count() + down.count(), 0);
    EXPECT_EQ(b->Value(), 0);
    ctx_.hidden.clear(); // shown again: it answers again
    // No Refresh is made after clearing the set, so a click is judged against the hidden set when
    // it arrives.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(b->Value(), 1);
    EXPECT_EQ(b->DrawnImage(), 143);
}

// 3000 lies past the 0–2999 parameter table, so the button is not treated as hidden even though
// the set lists it.
TEST_F(ButtonTest, OutOfTableAddressesAreNeverHidden) {
    MBtnFlag* b = Make("142,143", 0, 3000);
    ctx_.hidden.insert(3000);
    b->Refresh();
    EXPECT_FALSE(b->Hidden());
}

// Only a full notch of 120, with no button held and no modifier, emits Scroll: true for up and
// false for down. Half notches, a held button and Shift are all dropped. MouseIn fires once for
// each entry, not once for each move, and a Leave event clears the hover state.
TEST_F(ButtonTest, WheelAndHoverEvents) {
    MBtnFlag* b = Make("142,143", 0);
    QSignalSpy scroll(b, &MBtnFlag::Scroll);
    QSignalSpy in(b, &MBtnFlag::MouseIn);
    QSignalSpy leave(b, &MBtnFlag::MouseLeave);
    test::Wheel(b, QPointF(4, 4), 120);
    test::Wheel(b, QPointF(4, 4), -120);
    test::Wheel(b, QPointF(4, 4), 120, Qt::LeftButton);
    test::Wheel(b, QPointF(4, 4), 120, Qt::NoButton, Qt::ShiftModifier);
    test::Wheel(b, QPointF(4, 4), 60);
    ASSERT_EQ(scroll.count(), 2);
    EXPECT_TRUE(scroll[0][0].toBool());
    EXPECT_FALSE(scroll[1][0].toBool());
    test::MoveTo(b, QPointF(3, 3));
    test::MoveTo(b, QPointF(5, 3));
    EXPECT_EQ(in.count(), 1);
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(b, &e);
    EXPECT_EQ(leave.count(), 1);
    EXPECT_FALSE(b->Hovering());
}

// Without BkGround_Init the background is not ready, so even a valid state draws nothing.
TEST_F(ButtonTest, NothingIsDrawnBeforeTheBackgroundIsReady) {
    auto* b = new MBtnFlag(&window_);
    b->SetValue(1);
    EXPECT_FALSE(b->BackgroundReady());
    EXPECT_EQ(b->DrawnImage(), 0);
}

} // namespace
} // namespace orv

namespace orv {
namespace {

// While the window is closing, BkGround_Init captures nothing. A release still emits Click but
// skips the redraw that would bring back the first picture.
TEST_F(ButtonTest, AClosingWindowTakesNoSnapshotAndNoRedrawAfterARelease) {
    ctx_.closing = true;
    MBtnFlag* b = Make("188,189", 1);
    EXPECT_FALSE(b->BackgroundReady());
    EXPECT_EQ(b->Surface().CaptureCount(), 0);
    ctx_.closing = false;
    b->BkGround_Init();
    ctx_.closing = true;
    QSignalSpy click(b, &MBtnFlag::Click);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(b->DrawnImage(), 189);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(b->DrawnImage(), 189); // the held-down face stays: nothing redraws while closing
}

} // namespace
} // namespace orv
