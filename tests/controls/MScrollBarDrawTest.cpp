/*
 * Checks which skin pictures MScrollBar sliders draw, and where, through DrawnImages,
 * ThumbCoordinate and the pixels of the back buffer. The fixture builds each slider from a design
 * of type, value type, maximum and horizontal scroll size, at address 5 unless a test gives
 * another. Tests then change the context's records, mode, hidden set and slot-zero values before
 * calling Refresh. Fills follow the record's per-mode flag and the current mode, greyed parts
 * follow the hidden set, and mute flags follow the slot-zero value at the mute address.
 */
#include "MScrollBar.h"
#include "PngDecodeProbe.h"
#include "TestContext.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orv {
namespace {

bool Drew(const MScrollBar& s, int id) {
    const auto& d = s.DrawnImages();
    return std::find(d.begin(), d.end(), id) != d.end();
}

// The brightest grey level among the pixels of a rectangle of the back buffer.
int BrightestIn(const MScrollBar& s, QRect r) {
    int best = 0;
    const QImage& img = s.Surface().BackBuffer();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) best = std::max(best, qGray(img.pixel(x, y)));
    return best;
}

class SliderDrawTest : public ::testing::Test {
protected:
    MScrollBar* Make(int type, int valueType, int maxValue, int hScrollSize, int addr = 5) {
        return test::MakeSlider(window_, ctx_, MScrollBarDesign::Of(type, valueType, maxValue, hScrollSize), addr);
    }
    // Gets the record for addr from the context and sets its per-mode flag, which decides whether
    // the fill changes with the mode.
    ParamRecord& Record(int addr, bool perMode) {
        ParamRecord& r = ctx_.records[addr];
        r.PerMode = perMode ? kTrue16 : kFalse16;
        return r;
    }

    QWidget window_;
    test::TestContext ctx_;
};

TEST_F(SliderDrawTest, EqualiserCapTravelsBetweenTopAndBottomOfItsTrack) {
    MScrollBar* s = Make(1, 15, 360, 0);
    // 370 puts the cap at the top of its track and 10 at the bottom, 95 pixels lower.
    s->SetValue(370);
    EXPECT_FLOAT_EQ(s->ThumbCoordinate(), 18); // cap drawn at y 10
    s->SetValue(10);
    EXPECT_FLOAT_EQ(s->ThumbCoordinate(), 113); // cap drawn at y 105
    EXPECT_TRUE(Drew(*s, 112));
    EXPECT_TRUE(Drew(*s, 102));
    EXPECT_TRUE(Drew(*s, 129)); // peaking chosen
    EXPECT_TRUE(Drew(*s, 132));
    EXPECT_TRUE(Drew(*s, 134));
    EXPECT_TRUE(Drew(*s, 294));
}

TEST_F(SliderDrawTest, GreyedEqualiserFaderDrawsGreyPartsWhateverItsFocus) {
    MScrollBar* s = Make(1, 15, 360, 0, 700);
    // An address in the hidden set greys the fader even with focus forced on, so the grey focus
    // picture replaces the normal one. The readouts stay at grey 140 or below, against at least
    // 200 when the fader is shown again.
    ctx_.hidden.insert(700);
    s->SetForceShowFocus(true);
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 272));
    EXPECT_TRUE(Drew(*s, 107));
    EXPECT_FALSE(Drew(*s, 270));
    EXPECT_TRUE(Drew(*s, 300));
    EXPECT_LE(BrightestIn(*s, QRect(4, 125, 35, 38)), 140); // readouts in mid grey
    ctx_.hidden.clear();
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 270));
    EXPECT_GE(BrightestIn(*s, QRect(4, 125, 35, 38)), 200);
}

TEST_F(SliderDrawTest, EqualiserFillFollowsModeAndBandSwitch) {
    MScrollBar* s = Make(1, 15, 360, 0, 700);
    // A per-mode record in mode 1 takes that mode's fill, and SetEQdisabled switches to the
    // disabled parts.
    Record(700, true);
    ctx_.mode = 1;
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 276));
    s->SetEQdisabled(true);
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 272));
    EXPECT_TRUE(Drew(*s, 295));
    Record(700, false); // a shared band is never drawn in the dance colour
    s->SetEQdisabled(false);
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 112));
    // The normal style and the 43 by 224 size are checked after BkGround_Init, which lays the
    // slider out again.
    s->SetEQNormalStyle(1);
    s->BkGround_Init();
    EXPECT_TRUE(Drew(*s, 375));
    EXPECT_EQ(s->size(), QSize(43, 224));
}

TEST_F(SliderDrawTest, HorizontalFillsFollowModeAndMute) {
    MScrollBar* s = Make(2, 0, 80, 0, 700);
    // The mute flag is read from slot zero at 2576, not from the slider's own record: 1 gives the
    // muted fill and 0 the normal parts.
    s->SetMuteRAMindex(2576);
    Record(700, true);
    ctx_.mode = 1;
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 275));
    Record(700, false);
    ctx_.slotZero[2576] = 1;
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 271));
    ctx_.slotZero[2576] = 0;
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 136));
    EXPECT_TRUE(Drew(*s, 137));
}

TEST_F(SliderDrawTest, SmallSliderShowsItsMuteFlag) {
    MScrollBar* s = Make(6, 0, 80, 0);
    s->SetMuteRAMindex(2593);
    ctx_.slotZero[2593] = 1;
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 274));
    EXPECT_TRUE(Drew(*s, 383));
    ctx_.slotZero[2593] = 0;
    s->Refresh();
    EXPECT_TRUE(Drew(*s, 221));
}

TEST_F(SliderDrawTest, OffsetButtonShowsFlagAndPress) {
    // A horizontal scroll size of 3 gives an offset button whose flag picture differs between 50
    // and 300. A level slider with size 0 draws the same flag.
    MScrollBar* s = Make(2, 10, 150, 3);
    s->SetValue(50);
    EXPECT_TRUE(Drew(*s, 310));
    s->SetValue(300);
    EXPECT_TRUE(Drew(*s, 308));
    MScrollBar* level = Make(0, 10, 150, 0);
    level->SetValue(20);
    EXPECT_TRUE(Drew(*level, 103));
    EXPECT_TRUE(Drew(*level, 310));
}

TEST_F(SliderDrawTest, RedrawingDecodesNoPicture) {
    MScrollBar* s = Make(1, 15, 360, 0);
    // The probe counts a decode made by any means, not only the cache's.
    const int before = test::PngDecodes();
    // Decoding one picture directly shows that the probe counts decodes made outside the cache, so
    // an unchanged count later means something.
    ASSERT_FALSE(QImage(QStringLiteral(":/skin/112.png")).isNull());
    ASSERT_EQ(test::PngDecodes(), before + 1);

    const int decoded = test::PngDecodes();
    // Steps of 7 from 10 to 370 cross the whole range. Disabling, Refresh and a grab then force a
    // full repaint, and none of it may decode a picture again.
    for (int v = 10; v <= 370; v += 7) s->SetValue(static_cast<float>(v));
    s->SetEQdisabled(true);
    s->Refresh();
    EXPECT_FALSE(s->grab().isNull()); // the paint that copies the back buffer to the window
    EXPECT_EQ(test::PngDecodes(), decoded);
}

} // namespace
} // namespace orv
