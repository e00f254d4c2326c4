/*
 * Drives MScrollBar widgets through GoogleTest and QTest. Each test builds a slider from a design
 * on a shown window through SliderTest::Make, then sets values or sends clicks, drags, wheel
 * notches, keys and focus events. It then checks the position, value, readout text, entry box
 * state and the counts of Scroll, Click and MouseIn signals. Eq builds the equaliser fader (type
 * 1) and Horizontal the horizontal slider (type 2); type 5 and type 0 designs are built inline.
 * The fixture's TestContext supplies the editor state the slider reads, so greying is switched by
 * filling its hidden set, records or autoMode and then calling Refresh.
 */
#include "MScrollBar.h"
#include "TestContext.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

namespace orv {
namespace {

// Equaliser fader design: ScrollBarType 1, with EQNormalStyle choosing the layout. For style 0 the
// tests find the gain readout at y 130, frequency at 145 and Q at 158.
MScrollBarDesign Eq(int style = 0) {
    MScrollBarDesign d;
    d.ScrollBarType = 1;
    d.LabelID = 0;
    d.EQNormalStyle = style;
    return d;
}

// Horizontal slider design. valueType picks the scale that positions map through, maxValue is the
// top position (0..80 for most tests here), and hScrollSize picks the layout variant; 3 is the one
// whose value carries a 250 offset.
MScrollBarDesign Horizontal(int valueType, int maxValue, int hScrollSize) {
    MScrollBarDesign d;
    d.ScrollBarType = 2;
    d.ValueType = valueType;
    d.MaxValue = maxValue;
    d.HScrollSize = hScrollSize;
    return d;
}

class SliderTest : public ::testing::Test {
protected:
    // A fresh 400x300 parent for each test; every slider made on it is destroyed with it at
    // teardown.
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
    }

    // Context and design are set before the address, and BkGround_Init runs only once the window
    // is shown and exposed. The slider is a Qt child of window_, which owns it. addr 5 is in
    // neither ctx_.hidden nor ctx_.records, so the slider starts ungreyed.
    MScrollBar* Make(const MScrollBarDesign& d, int addr = 5) {
        auto* s = new MScrollBar(window_.get());
        s->SetContext(&ctx_);
        s->ApplyDesign(d);
        s->SetAddr(addr);
        s->move(10, 10);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        s->BkGround_Init();
        return s;
    }

    // Declared before window_, so it is destroyed after it: the sliders, deleted with their parent
    // window, never outlive the context they point to.
    test::TestContext ctx_;
    std::unique_ptr<QWidget> window_;
};

// Gain code = position + 10, held to positions 0..360: 250 gives position 240 and "0.0", 10 gives
// 0 and "-24.0", and 400 stops at 360. Value returns the code, not the position.
TEST_F(SliderTest, EqualiserFaderMapsGainCodes) {
    MScrollBar* s = Make(Eq());
    EXPECT_EQ(s->Position(), 240);
    s->SetValue(250);
    EXPECT_EQ(s->Position(), 240);
    EXPECT_EQ(s->ReadoutText(), QStringLiteral("0.0"));
    EXPECT_FLOAT_EQ(s->Value(), 250);
    s->SetValue(10);
    EXPECT_EQ(s->Position(), 0);
    EXPECT_EQ(s->ReadoutText(), QStringLiteral("-24.0"));
    s->SetValue(400);
    EXPECT_EQ(s->Position(), 360);
    EXPECT_EQ(s->size(), QSize(43, 178));
}

// A value above 250 sets the offset flag and the rest is a percent: 380 - 250 = 130, and the
// position is 100 + (130 - 100) / 2 = 115. 101 clears the flag and reads back as 100, because its
// half step is dropped.
TEST_F(SliderTest, OffsetFlagCarriesTwoHundredFifty) {
    MScrollBar* s = Make(Horizontal(10, 150, 3));
    s->SetValue(380);
    EXPECT_TRUE(s->OffsetFlag());
    EXPECT_EQ(s->Position(), 115);
    EXPECT_EQ(s->ReadoutText(), QStringLiteral("130%"));
    EXPECT_FLOAT_EQ(s->Value(), 380);
    s->SetValue(101);
    EXPECT_FALSE(s->OffsetFlag());
    EXPECT_EQ(s->Position(), 100);
    EXPECT_FLOAT_EQ(s->Value(), 100);
}

// For value type 13, position 0 reads "OFF" instead of a frequency.
TEST_F(SliderTest, FrequencyReadoutOfPositionZeroIsOff) {
    MScrollBar* s = Make(Horizontal(13, 143, 2));
    s->SetValue(0);
    EXPECT_EQ(s->ReadoutText(), QStringLiteral("OFF"));
}

// Each readout opens its own entry box; Enter commits the text, read in that field's unit.
TEST_F(SliderTest, TypedEntriesCommitOnEnter) {
    MScrollBar* s = Make(Eq());
    s->SetQType(1); // a shelf: a typed Q sets the slope index
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    using Field = MScrollBar::EntryField;
    const auto position = [](const MScrollBar& b) { return b.Position(); };
    const auto slope = [](const MScrollBar& b) { return b.sQ(); };
    const auto freq = [](const MScrollBar& b) { return b.Freq(); };
    // The cases run in order on one slider, each opening a field's box by clicking at y, typing
    // text, pressing Return and reading the result through read. Each case starts from the state
    // the one before it left.
    const struct {
        int y;
        Field field;
        const char* text;
        std::function<int(const MScrollBar&)> read;
        int expected;
    } cases[] = {
        // Gain in dB: position = gain code - 10, limited to 0..360; anything but a number is 0 dB.
        {130, Field::Gain, "abc", position, 240},
        {130, Field::Gain, "20", position, 360},
        {130, Field::Gain, "-3.5", position, 205},
        {130, Field::Gain, "", position, 240},
        // Q: the first table entry at or above it (0.5 is index 4), at most index 28 for a shelf;
        // anything but a number is 0.7 (index 10, 0.71).
        {158, Field::Q, "0.5", slope, 4},
        {158, Field::Q, "10", slope, 28},
        {158, Field::Q, "x", slope, 10},
        // Frequency in Hz: a typed value stays at 19.7 Hz (index 1) or above.
        {145, Field::Frequency, "5", freq, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // At x 20, y 130, 145 and 158 hit the gain, frequency and Q readouts of the style-0 fader.
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(20, c.y));
        ASSERT_TRUE(s->EntryBoxVisible());
        EXPECT_EQ(s->CurrentEntryField(), c.field);
        s->EntryBox()->setText(QString::fromLatin1(c.text));
        QTest::keyClick(s->EntryBox(), Qt::Key_Return);
        EXPECT_FALSE(s->EntryBoxVisible());
        EXPECT_EQ(c.read(*s), c.expected);
    }
    EXPECT_EQ(scroll.count(), static_cast<int>(std::size(cases))); // one per commit, none for the presses
    EXPECT_EQ(s->q(), 70); // the peaking Q is left alone
}

// Up in an open gain box steps one position, 240 to 241, and rewrites the box with the new gain,
// 0.1 dB.
TEST_F(SliderTest, ArrowKeysStepTheOpenEntryBox) {
    MScrollBar* s = Make(Eq());
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(20, 130));
    QTest::keyClick(s->EntryBox(), Qt::Key_Up);
    EXPECT_EQ(s->Position(), 241);
    EXPECT_EQ(s->EntryBox()->text(), QStringLiteral("0.1"));
}

// MoveTo first gives the slider a pointer position; a notch toward the user (-120) lowers the
// frequency index by one and leaves the gain at 240.
TEST_F(SliderTest, WheelOverTheFrequencyReadoutStepsTheFrequency) {
    MScrollBar* s = Make(Eq());
    const int freq = s->Freq();
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    test::MoveTo(s, QPointF(20, 145));
    test::Wheel(s, QPointF(20, 145), -120);
    EXPECT_EQ(s->Freq(), freq - 1);
    EXPECT_EQ(s->Position(), 240);
    test::Wheel(s, QPointF(20, 158), 120); // the Q readout, at the last pointer seen: still the frequency
    EXPECT_EQ(s->Freq(), freq);
    EXPECT_EQ(scroll.count(), 2);
}

// Starts at 40, the middle of 0..80, and one notch away from the user steps +1. The test expects
// 41 after all three later notches: the left button held, Control held, and a 240 delta with
// nothing held.
TEST_F(SliderTest, WheelStepsThePositionButNotWithAButtonOrModifierHeld) {
    MScrollBar* s = Make(Horizontal(0, 80, 2));
    test::MoveTo(s, QPointF(100, 13));
    test::Wheel(s, QPointF(100, 13), 120);
    EXPECT_EQ(s->Position(), 41);
    test::Wheel(s, QPointF(100, 13), 120, Qt::LeftButton);
    test::Wheel(s, QPointF(100, 13), -120, Qt::NoButton, Qt::ControlModifier);
    test::Wheel(s, QPointF(100, 13), 240);
    EXPECT_EQ(s->Position(), 41);
}

// With no prior MoveTo the pointer is not inside and Up is ignored. Inside, Up and Right each step
// +1 and Down -1; after a Leave event keys are ignored again.
TEST_F(SliderTest, ArrowKeysNeedThePointerInside) {
    MScrollBar* s = Make(Horizontal(0, 80, 2));
    QTest::keyClick(s, Qt::Key_Up);
    EXPECT_EQ(s->Position(), 40);
    test::MoveTo(s, QPointF(100, 13));
    ASSERT_TRUE(s->PointerInside());
    QTest::keyClick(s, Qt::Key_Up);
    QTest::keyClick(s, Qt::Key_Right);
    EXPECT_EQ(s->Position(), 42);
    QTest::keyClick(s, Qt::Key_Down);
    EXPECT_EQ(s->Position(), 41);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s, &leave);
    QTest::keyClick(s, Qt::Key_Up);
    EXPECT_EQ(s->Position(), 41);
}

// SetForceShowFocus selects the fader first. Each click on the switch at (28, 171) toggles
// EQdisabled, including the one that turns it back on, with one Scroll per toggle and the gain
// untouched.
TEST_F(SliderTest, BandSwitchTogglesEvenWhenOffAndLeavesTheGain) {
    MScrollBar* s = Make(Eq());
    s->SetForceShowFocus(true);
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    test::MoveTo(s, QPointF(28, 171));
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, 171));
    EXPECT_TRUE(s->EQdisabled());
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, 171));
    EXPECT_FALSE(s->EQdisabled());
    EXPECT_EQ(scroll.count(), 2);
    EXPECT_EQ(s->Position(), 240);
}

// Clicks at x 8 on y 85 and y 100 choose QType 1 and 2, each emitting a Scroll.
TEST_F(SliderTest, BandShapeButtonsSetTheShape) {
    MScrollBar* s = Make(Eq());
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(8, 85));
    EXPECT_EQ(s->QType(), 1);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(8, 100));
    EXPECT_EQ(s->QType(), 2);
    EXPECT_EQ(scroll.count(), 2);
}

// Unselected, a click at (28, 100) raises Click and one Scroll but keeps 240. Once selected, a
// click below the cap steps down one and a click at y 20, above it, steps back up one.
TEST_F(SliderTest, AShortClickOnTheTrackOfAnUnselectedFaderOnlySelectsIt) {
    MScrollBar* s = Make(Eq());
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    QSignalSpy click(s, &MScrollBar::Click);
    test::MoveTo(s, QPointF(28, 100));
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, 100));
    EXPECT_EQ(scroll.count(), 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(s->Position(), 240);
    s->SetForceShowFocus(true); // now selected: a click below the cap steps down
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, 100));
    EXPECT_EQ(s->Position(), 239);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, 20));
    EXPECT_EQ(s->Position(), 240);
}

// A double click arrives as press, release, double click, release: one step for the click and one
// for the double click, none for the release that ends it.
TEST_F(SliderTest, DoubleClickOnTheTrackStepsTwice) {
    // The thumb rests at 40 of 0..80, so x 120 lies to its right and each counted step is +1: the
    // click gives 41, the double click 42, and the final release nothing.
    MScrollBar* s = Make(Horizontal(0, 80, 2));
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    test::MoveTo(s, QPointF(120, 13));
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(120, 13));
    QTest::mouseDClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(120, 13));
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(120, 13));
    EXPECT_EQ(s->Position(), 42);
    EXPECT_EQ(scroll.count(), 2);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(120, 13)); // a later click steps again
    EXPECT_EQ(s->Position(), 43);
}

// A press on ThumbCoordinate starts a drag. 19 pixels down takes 240 to 168 (72 positions), a
// repeated move to the same point emits nothing, and a move far below stops at 0. So Scroll counts
// two and the release adds none.
TEST_F(SliderTest, DraggingTheCapFollowsThePointerAndReportsEachNewPosition) {
    MScrollBar* s = Make(Eq());
    s->SetForceShowFocus(true);
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    const int y0 = static_cast<int>(s->ThumbCoordinate());
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, y0));
    ASSERT_TRUE(s->Dragging());
    test::MoveTo(s, QPointF(28, y0 + 19), Qt::LeftButton);
    const int afterMove = s->Position();
    EXPECT_EQ(afterMove, 240 - 72);
    test::MoveTo(s, QPointF(28, y0 + 19), Qt::LeftButton); // same place: nothing new to report
    test::MoveTo(s, QPointF(28, y0 + 400), Qt::LeftButton); // far below: limited to 0
    EXPECT_EQ(s->Position(), 0);
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(28, y0 + 400));
    EXPECT_FALSE(s->Dragging());
    EXPECT_EQ(scroll.count(), 2);
    EXPECT_EQ(s->Position(), 0);
}

// The press lands on the thumb, so it starts a drag rather than a track step; the second move
// reaches 80, the design's maximum.
TEST_F(SliderTest, HorizontalDragEndsWhereThePointerIs) {
    MScrollBar* s = Make(Horizontal(0, 80, 2));
    const int x0 = static_cast<int>(s->ThumbCoordinate());
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(x0, 13));
    test::MoveTo(s, QPointF(7 + 61, 13), Qt::LeftButton);
    test::MoveTo(s, QPointF(7 + 122, 13), Qt::LeftButton);
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(7 + 122, 13));
    EXPECT_EQ(s->Position(), 80); // no extra click step back toward the press point
}

// Press at x 120, right of the thumb at 40. Neither the press nor the first four RepeatTick calls
// step; each of the next three steps +1 to 43 with a Scroll. After the pointer moves to x 10, left
// of the thumb, the next tick steps down.
TEST_F(SliderTest, HoldingOnTheTrackRepeatsTowardThePointerAfterADelay) {
    MScrollBar* s = Make(Horizontal(0, 80, 2));
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(120, 13));
    for (int i = 0; i < 4; ++i) s->RepeatTick();
    EXPECT_EQ(s->Position(), 40);
    for (int i = 0; i < 3; ++i) s->RepeatTick();
    EXPECT_EQ(s->Position(), 43);
    EXPECT_EQ(scroll.count(), 3);
    test::MoveTo(s, QPointF(10, 13), Qt::LeftButton); // the target follows the pointer
    s->RepeatTick();
    EXPECT_EQ(s->Position(), 42);
}

// Address 700 in ctx_.hidden, followed by Refresh, greys the slider. After that a press on the
// thumb, the Up key and a wheel notch all leave 40, and no Click is raised.
TEST_F(SliderTest, GreyedSliderIgnoresThePointerAndSwallowsKeys) {
    MScrollBar* s = Make(Horizontal(0, 80, 2), 700);
    ctx_.hidden.insert(700);
    s->Refresh();
    ASSERT_TRUE(s->Greyed());
    QSignalSpy click(s, &MScrollBar::Click);
    const int x0 = static_cast<int>(s->ThumbCoordinate());
    test::MoveTo(s, QPointF(x0, 13));
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(x0, 13));
    EXPECT_FALSE(s->Dragging());
    QTest::keyClick(s, Qt::Key_Up);
    test::Wheel(s, QPointF(x0, 13), 120);
    EXPECT_EQ(s->Position(), 40);
    EXPECT_EQ(click.count(), 0);
}

// A record with PerMode set greys the slider only while AutoModeControl returns nonzero. Each
// context change is followed by Refresh before Greyed is read.
TEST_F(SliderTest, PerModeSliderIsGreyedUnderAutomaticModeControl) {
    MScrollBar* s = Make(Horizontal(0, 80, 2), 700);
    ParamRecord r;
    r.PerMode = kTrue16;
    ctx_.records[700] = r;
    s->Refresh();
    EXPECT_FALSE(s->Greyed());
    ctx_.autoMode = 1;
    s->Refresh();
    EXPECT_TRUE(s->Greyed());
}

// The type 5 knob starts at 40 with ThumbCoordinate 0. Its drag is counted in twips, 15 per pixel:
// 20 pixels up is 300 twips and moves 40 to 43, and the following 1-pixel move still emits a
// Scroll.
TEST_F(SliderTest, KnobMeasuresItsDragInTwips) {
    MScrollBarDesign d;
    d.ScrollBarType = 5;
    MScrollBar* s = Make(d);
    EXPECT_EQ(s->Position(), 40);
    EXPECT_FLOAT_EQ(s->ThumbCoordinate(), 0); // drawn unrotated at the middle
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    test::MoveTo(s, QPointF(60, 40), Qt::LeftButton); // 20 pixels = 300 twips up
    EXPECT_EQ(s->Position(), 43);
    test::MoveTo(s, QPointF(61, 40), Qt::LeftButton); // the knob reports every move
    EXPECT_EQ(scroll.count(), 2);
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(61, 40));
}

// Type 0 design: eight RepeatTick calls during the press on the offset button at (18, 165) change
// nothing. The release sets OffsetFlag and adds 250 to Value, 100 to 350, with a single Scroll.
TEST_F(SliderTest, OffsetButtonTogglesOnReleaseWithoutMovingTheFader) {
    MScrollBarDesign d;
    d.ScrollBarType = 0;
    MScrollBar* s = Make(d);
    s->SetValue(100);
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    test::MoveTo(s, QPointF(18, 165));
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(18, 165));
    for (int i = 0; i < 8; ++i) s->RepeatTick();
    EXPECT_FALSE(s->OffsetFlag());
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(18, 165));
    EXPECT_TRUE(s->OffsetFlag());
    EXPECT_FLOAT_EQ(s->Value(), 350);
    EXPECT_EQ(scroll.count(), 1);
}

// TVisible false: no images are drawn, and a move or press neither marks the pointer inside nor
// starts a drag.
TEST_F(SliderTest, AnInvisibleSliderShowsOnlyTheWindowAndIgnoresInput) {
    MScrollBarDesign d = Horizontal(0, 80, 2);
    d.TVisible = false;
    MScrollBar* s = Make(d);
    EXPECT_TRUE(s->DrawnImages().empty());
    test::MoveTo(s, QPointF(68, 13));
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(68, 13));
    EXPECT_FALSE(s->Dragging());
    EXPECT_FALSE(s->PointerInside());
}

// MouseIn fires only on the first move after entry, and the cursor becomes a pointing hand; after
// a Leave the next move fires it again.
TEST_F(SliderTest, FirstPointerMoveRaisesMouseInOnce) {
    MScrollBar* s = Make(Horizontal(0, 80, 2));
    QSignalSpy in(s, &MScrollBar::MouseIn);
    test::MoveTo(s, QPointF(30, 10));
    test::MoveTo(s, QPointF(31, 10));
    EXPECT_EQ(in.count(), 1);
    EXPECT_EQ(s->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(s, &leave);
    test::MoveTo(s, QPointF(32, 10));
    EXPECT_EQ(in.count(), 2);
}

} // namespace
} // namespace orv

namespace orv {
namespace {

// A FocusOut on the open gain box closes it and drops the typed 6: the position stays 240 and no
// Scroll is emitted.
TEST_F(SliderTest, EntryBoxLosingTheFocusClosesWithoutCommitting) {
    MScrollBar* s = Make(Eq());
    QSignalSpy scroll(s, &MScrollBar::Scroll);
    QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(20, 130));
    s->EntryBox()->setText(QStringLiteral("6"));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(s->EntryBox(), &out);
    EXPECT_FALSE(s->EntryBoxVisible());
    EXPECT_EQ(s->Position(), 240);
    EXPECT_EQ(scroll.count(), 0);
}

} // namespace
} // namespace orv
