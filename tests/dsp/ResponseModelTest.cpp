/*
 * Tests ResponseModel together with GraphGeometry on a table filled by InitParamTable.
 * RecordingHost stands in for the slider list and timers, logging each request so tests can check
 * which faders were loaded and the order of timer and redraw calls. The fixture prepares a 1000 by
 * 400 graph (955 grid points), and Show picks page, mode and group before a full recomputation.
 * The tests cover which bands each page lists, the levels they produce, resizing, out-of-range
 * input, and ResetPageBands writing defaults and sending them through an AddressSender.
 */
#include "ResponseModel.h"

#include "AddressSender.h"
#include "FilterCalc.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "ValueScales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace orv {
namespace {

using testing::ElementsAre;

// Binds one slider per address (slider index = address + 1) and records what the model asks.
class RecordingHost : public BandListHost {
public:
    int FindBandFader(int addr, int n) override {
        // Stores the band number asked for each address; MusicPageListsBandsThenTheLoneHighPass
        // reads it back for address 15.
        eqIndex[addr] = n;
        return addr + 1;
    }
    // Both loaders feed one list, so a pass filter's entry holds a frequency index where a band's
    // holds its gain.
    void LoadBandFader(int faderIndex, const EqBand& band) override { loaded.push_back({faderIndex, band.GainOrType}); }
    void LoadFilterFader(int faderIndex, int freqIndex) override { loaded.push_back({faderIndex, freqIndex}); }
    void MarkSelectedFader(int first, int last, int selected) override {
        // Written as "mark first..last selected", for example "mark 0..15 3".
        calls.push_back("mark " + std::to_string(first) + ".." + std::to_string(last) + " " + std::to_string(selected));
    }
    void StopIdleTimer() override { calls.push_back("stop idle"); }
    void StartIdleTimer() override { calls.push_back("start idle"); }
    void StopFadeTimer() override { calls.push_back("stop fade"); }
    void StopRedrawTimer() override { calls.push_back("stop redraw"); }
    void StartRedrawTimer() override { calls.push_back("start redraw"); }
    void ResetFade() override { calls.push_back("reset fade"); }
    void DrawInactiveCurves() override { calls.push_back("draw inactive"); }
    void RecordUndoStep() override { calls.push_back("undo step"); }
    void RefreshPage() override { calls.push_back("refresh"); }

    std::map<int, int> eqIndex;
    std::vector<std::pair<int, int>> loaded;
    std::vector<std::string> calls;
};

class ResponseModelTest : public testing::Test {
protected:
    void SetUp() override {
        InitParamTable(model);
        response.PrepareGraph(1000, 400);
    }
    void Show(int page, int mode = kDanceSlot, int group = 0) {
        model.CurrentPage = page;
        model.CurrentMode = static_cast<std::uint8_t>(mode);
        model.BandGroup = static_cast<std::uint8_t>(group);
        // Passing false here also restarts the idle and redraw timers, which a call with true does
        // not (see TimersAroundAFullRecomputation).
        response.RecomputeAllBands(false);
    }
    std::vector<int> Addresses() const {
        std::vector<int> out;
        for (int n = 0; n < response.Bands().BandCount; ++n) out.push_back(response.Bands()[n].Address);
        return out;
    }
    int First(int page) const { return model.PageFirstAddr[page]; }
    // The level of band n at the grid point nearest to hz.
    float LevelNear(int n, float hz) const {
        const GraphGeometry& g = response.Geometry();
        // FreqToX gives a pixel column; subtracting the plot's left edge turns it into a grid
        // index, so 10 Hz (x = 40) is index 0.
        const int i = static_cast<int>(std::lround(g.FreqToX(hz))) - GraphGeometry::kPlotLeft;
        return response.BandCurveAt(i, n);
    }
    bool AllFinite() const {
        // Only the total is checked; a non-finite band would show up in it.
        for (float v : response.TotalCurve())
            if (!std::isfinite(v)) return false;
        return true;
    }

    ParamModel model;
    RecordingHost host;
    ResponseModel response{model, nullptr, host};
};

TEST(GraphGeometry, ValuesOfAThousandByFourHundredGraph) {
    GraphGeometry g;
    EXPECT_TRUE(g.Resize(1000, 400));
    // Resize reports true only when the size actually changes.
    EXPECT_FALSE(g.Resize(1000, 400));
    // PlotRight is the width minus 5 and the grid runs from x = 40 to it: 995 - 40 = 955 points.
    EXPECT_EQ(g.PlotRight, 995);
    EXPECT_EQ(g.GridCount, 955);
    EXPECT_EQ(g.PlotBottom, 392);
    EXPECT_EQ(g.ZeroDbY, 152); // 382 * 16 / 43 + 10 = 152.14
    EXPECT_FLOAT_EQ(g.FreqToX(10), 40);
    EXPECT_NEAR(g.FreqToX(22000), 995, 1e-3);
    EXPECT_NEAR(g.XToFreq(995), 22000, 0.05);
    EXPECT_FLOAT_EQ(g.GridFrequency(0), 10);
}

TEST(GraphGeometry, NarrowGraphsHaveNoGrid) {
    GraphGeometry g;
    g.Resize(45, 30);
    EXPECT_EQ(g.GridCount, 0);
    // Without a grid, XToFreq falls back to the lowest frequency.
    EXPECT_FLOAT_EQ(g.XToFreq(100), 10);
    g.Resize(-5, -5);
    EXPECT_EQ(g.GridCount, 0);
    g.Resize(46, 30);
    // 46 pixels is the narrowest width that yields a grid point.
    EXPECT_EQ(g.GridCount, 1);
}

TEST_F(ResponseModelTest, PageWithoutBandsIsFlat) {
    Show(RecordL);
    EXPECT_EQ(response.Bands().BandCount, 0);
    ASSERT_EQ(response.TotalCurve().size(), 955u);
    // Even with no bands, the total is sized to the grid and holds exact zeros.
    for (float v : response.TotalCurve()) EXPECT_EQ(v, 0.0f);
}

TEST_F(ResponseModelTest, MusicPageListsBandsThenTheLoneHighPass) {
    Show(Music);
    ASSERT_EQ(response.Bands().BandCount, 16);
    for (int n = 0; n < 15; ++n) {
        EXPECT_EQ(response.Bands()[n].Kind, 1);
        EXPECT_EQ(response.Bands()[n].Address, n);
        EXPECT_EQ(response.Bands()[n].Number, n);
        // Each fader index is the host's address + 1, so band n's fader is n + 1.
        EXPECT_EQ(response.Bands()[n].FaderIndex, n + 1);
    }
    const EqBand& hp = response.Bands()[15];
    EXPECT_EQ(hp.Kind, 2);
    EXPECT_EQ(hp.IsPair, 0);
    EXPECT_EQ(hp.FreqIndex, 0); // the default 10 Hz: off
    EXPECT_EQ(hp.GainOrType, 0);
    EXPECT_EQ(host.eqIndex[15], 15);
    // The dance mode starts with every gain at 0 dB.
    for (float v : response.TotalCurve()) EXPECT_NEAR(v, 0.0f, 1e-6);
}

TEST_F(ResponseModelTest, SlidersAreLoadedFromTheModeOnScreen) {
    model.ParamTable.at(kDanceSlot, 2).Gain = 300;
    model.ParamTable.at(kSingingSlot, 2).Gain = 200;
    Show(Music, kDanceSlot);
    EXPECT_EQ(response.Bands()[2].GainOrType, 300);
    // Fader 3 belongs to address 2 and receives that mode's gain of 300.
    EXPECT_THAT(host.loaded[2], testing::Pair(3, 300));
    Show(Music, kSingingSlot);
    EXPECT_EQ(response.Bands()[2].GainOrType, 200);
}

TEST_F(ResponseModelTest, SubOutputPairsUseTheirTypeAndCascade) {
    const int first = First(SubOut);
    model.ParamTable.at(kDanceSlot, first + 8).Value = 100; // high-pass corner
    auto levelAtCorner = [&](int type) {
        // The type value at first + 7 picks how many sections are cascaded; the corner frequency
        // sits at first + 8.
        model.ParamTable.at(kDanceSlot, first + 7).Value = type;
        Show(SubOut);
        return LevelNear(5, FrequencyAt(100));
    };
    const float single = levelAtCorner(2);
    // A single section is about -3 dB at its corner; types 0 and 1 give four and two times that
    // level, because identical cascaded sections add in dB.
    EXPECT_NEAR(single, -3.0f, 0.2f);
    EXPECT_NEAR(levelAtCorner(0), 4 * single, 1e-3);
    EXPECT_NEAR(levelAtCorner(1), 2 * single, 1e-3);
    const EqBand& hp = response.Bands()[5];
    EXPECT_EQ(hp.Address, first + 7);
    EXPECT_EQ(hp.IsPair, -1);
    // The pair's fader is the one for the corner address first + 8, not for the type address.
    EXPECT_EQ(hp.FaderIndex, first + 8 + 1);
    EXPECT_EQ(response.Bands()[6].Address, first + 9); // the low-pass pair
    EXPECT_EQ(response.Bands().BandCount, 7);

    // A corner index of 0 leaves the pair's curve flat at every point.
    model.ParamTable.at(kDanceSlot, first + 8).Value = 0;
    Show(SubOut);
    for (int i = 0; i < 955; ++i) ASSERT_EQ(response.BandCurveAt(i, 5), 0.0f);
}

TEST_F(ResponseModelTest, LoneHighPassIsTwoSectionsOnlyOnTheMicrophonePages) {
    model.ParamTable.at(kDanceSlot, First(Mic1)).Value = 100;
    Show(Mic1);
    const EqBand& mic = response.Bands()[15];
    ASSERT_EQ(mic.Address, First(Mic1));
    EXPECT_EQ(mic.GainOrType, 1);
    const float micLevel = LevelNear(15, FrequencyAt(100));

    model.ParamTable.at(kDanceSlot, First(Music) + 15).Value = 100;
    Show(Music);
    EXPECT_EQ(response.Bands()[15].GainOrType, 0);
    const float musicLevel = LevelNear(15, FrequencyAt(100));
    EXPECT_NEAR(musicLevel, -3.0f, 0.2f);
    // On Mic1 the lone high-pass reports GainOrType 1 and twice the Music page's single-section
    // level at the same corner.
    EXPECT_NEAR(micLevel, 2 * musicLevel, 1e-3);
}

TEST_F(ResponseModelTest, SwitchedOffBandIsListedButFlat) {
    model.ParamTable.at(kDanceSlot, 4).Gain = 370;
    model.ParamTable.at(kDanceSlot, 4).BandOff = kTrue16;
    Show(Music);
    EXPECT_EQ(response.Bands().BandCount, 16);
    EXPECT_EQ(response.Bands()[4].BandOff, -1);
    // Gain 370 would be +12 dB, yet the switched-off band's curve is all zeros.
    for (float v : response.BandCurve(4)) ASSERT_EQ(v, 0.0f);
}

TEST_F(ResponseModelTest, EffectPageBandGroups) {
    const int first = First(Effect);
    Show(Effect, kDanceSlot, 0);
    // Groups 0 and 1 list five bands and then two more addresses; group 2 lists only five bands.
    EXPECT_THAT(Addresses(), ElementsAre(first + 8, first + 9, first + 10, first + 11, first + 12, first + 6, first + 7));
    Show(Effect, kDanceSlot, 1);
    EXPECT_THAT(Addresses(), ElementsAre(first + 26, first + 27, first + 28, first + 29, first + 30, first + 13, first + 14));
    Show(Effect, kDanceSlot, 2);
    EXPECT_THAT(Addresses(), ElementsAre(first + 31, first + 32, first + 33, first + 34, first + 35));
}

TEST_F(ResponseModelTest, GraphLockedOnlyForPerModeBandsUnderAutomaticModes) {
    model.AutoModeControl = 1;
    Show(Music);
    // Locked only with AutoModeControl set and the Music page shown; Mic1, a cleared
    // AutoModeControl, or a page without bands leave it unlocked.
    EXPECT_TRUE(response.GraphLocked());
    Show(Mic1);
    EXPECT_FALSE(response.GraphLocked());
    model.AutoModeControl = 0;
    Show(Music);
    EXPECT_FALSE(response.GraphLocked());
    model.AutoModeControl = 1;
    Show(Music);
    Show(RecordL); // nothing to drag
    EXPECT_FALSE(response.GraphLocked());
}

TEST_F(ResponseModelTest, HiddenBandsComeFromTheMenuVisibility) {
    MenuVisibility visibility;
    // Every flag of the first 400 items set to 1, so each band's Hidden can be checked against
    // IsHidden.
    std::vector<std::uint8_t> allHidden(400, 1);
    visibility.StoreItemFlags(0, allHidden.data(), allHidden.size());
    visibility.RebuildAddressTable();
    ResponseModel withVisibility(model, &visibility, host);
    withVisibility.PrepareGraph(500, 300);
    model.CurrentPage = Music;
    withVisibility.RecomputeAllBands(true);
    int hidden = 0;
    for (int n = 0; n < withVisibility.Bands().BandCount; ++n) {
        const EqBand& b = withVisibility.Bands()[n];
        EXPECT_EQ(b.Hidden != 0, visibility.IsHidden(b.Address)) << n;
        hidden += b.Hidden != 0;
    }
    EXPECT_GT(hidden, 0);
}

TEST_F(ResponseModelTest, TimersAroundAFullRecomputation) {
    Show(Music);
    // The selection starts again at the first band, whose fader takes the focus look.
    EXPECT_THAT(host.calls, ElementsAre("stop idle", "stop fade", "stop redraw", "reset fade", "mark 0..15 0",
                                        "draw inactive", "start idle", "start redraw"));
    host.calls.clear();
    response.RecomputeAllBands(true);
    EXPECT_THAT(host.calls,
                ElementsAre("stop idle", "stop fade", "stop redraw", "reset fade", "mark 0..15 0", "draw inactive"));
}

TEST_F(ResponseModelTest, SelectAndUpdateBandRecomputesOneBandAndTheTotal) {
    Show(Music);
    host.calls.clear();
    response.Bands()[3].GainOrType = 310;
    response.SelectAndUpdateBand(3);
    EXPECT_EQ(response.SelectedBand(), 3);
    EXPECT_THAT(host.calls, ElementsAre("mark 0..15 3", "draw inactive", "reset fade", "stop idle", "start idle",
                                        "stop fade", "start redraw"));
    // Gain 310 is (310 - 250) / 10 = +6 dB at the band's own frequency.
    EXPECT_NEAR(LevelNear(3, FrequencyAt(response.Bands()[3].FreqIndex)), 6.0f, 0.01f);
    // Every other band sits at 0 dB, so the total must equal band 3's curve.
    for (int i = 0; i < 955; ++i) ASSERT_FLOAT_EQ(response.TotalCurve()[i], response.BandCurveAt(i, 3));

    host.calls.clear();
    response.SelectAndUpdateBand(3); // already selected: no new focus, no inactive redraw
    // Reselecting the same band skips the mark and inactive-curve calls, so the log opens with the
    // fade reset.
    EXPECT_EQ(host.calls.front(), "reset fade");
}

TEST_F(ResponseModelTest, AResizeRebuildsTheGridBeforeABandIsEvaluated) {
    model.ParamTable.at(kDanceSlot, 8).Gain = 330;
    Show(Music);
    ASSERT_TRUE(response.PrepareGraph(500, 300));
    response.SelectAndUpdateBand(8); // no full recomputation in between
    // 500 - 45 = 455 points: the band curve follows the new grid without a full recomputation.
    ASSERT_EQ(response.BandCurve(8).size(), 455u);

    ResponseModel fresh(model, nullptr, host);
    fresh.PrepareGraph(500, 300);
    fresh.RecomputeAllBands(true);
    // A model built at that size from scratch must give the same levels.
    for (int i = 0; i < 455; ++i) ASSERT_FLOAT_EQ(response.BandCurveAt(i, 8), fresh.BandCurveAt(i, 8));
    EXPECT_FALSE(response.PrepareGraph(500, 300));
}

TEST_F(ResponseModelTest, OutOfModelInputStaysInsideTheArrays) {
    // Twenty band addresses on one page, indices past both tables, a band type nobody defined.
    model.PageLastAddr[Music] = 19;
    for (int a = 0; a < 20; ++a) {
        ParamRecord& r = model.ParamTable.at(kDanceSlot, a);
        model.ParamTable.at(kSingingSlot, a).Kind = kEqBand;
        r.Kind = kEqBand;
        r.FreqIndex = a % 2 ? 5000 : -7;
        r.QIndex = a % 3 ? 999 : -1;
        r.AltQIndex = -50;
        r.BandType = static_cast<std::uint8_t>(a % 4 == 3 ? 200 : a % 3);
        r.Gain = a % 2 ? 100000 : -100000;
    }
    Show(Music);
    // Twenty band addresses on one page still give at most kMaxBands bands.
    EXPECT_EQ(response.Bands().BandCount, kMaxBands);
    EXPECT_TRUE(AllFinite());
    response.SelectAndUpdateBand(kMaxBands);
    response.SelectAndUpdateBand(-1);
    response.SelectAndUpdateBand(200);
    // Indices outside the band list leave the selection at 0.
    EXPECT_EQ(response.SelectedBand(), 0);

    for (int w : {45, 10, 0, -3}) {
        response.PrepareGraph(w, 20);
        response.RecomputeAllBands(false);
        response.SelectAndUpdateBand(2);
        // Widths of 45 and below give no grid, so the total stays empty through both recomputation
        // and band updates.
        EXPECT_TRUE(response.TotalCurve().empty());
    }
    response.PrepareGraph(46, 20);
    response.RecomputeAllBands(false);
    EXPECT_EQ(response.TotalCurve().size(), 1u);
}

// Every gain and slope a shelf can be edited to, including the deep cuts with a negative radicand.
TEST_F(ResponseModelTest, ShelvesAreFiniteAcrossTheEditableRanges) {
    model.CurrentPage = Mic1;
    model.CurrentMode = kDanceSlot;
    response.RecomputeAllBands(true);
    // Fields are edited directly on band 0, and SelectAndUpdateBand recomputes it, with no full
    // recomputation in between.
    EqBand& b = response.Bands()[0];
    for (int type : {1, 2})
        for (int freq : {1, 205, 361})
            for (int slope = 0; slope <= kAltQMax; ++slope)
                for (int gain = kGainMin; gain <= kGainMax; ++gain) {
                    b.BandType = type;
                    b.FreqIndex = freq;
                    b.AltQIndex = slope;
                    b.GainOrType = gain;
                    response.SelectAndUpdateBand(0);
                    ASSERT_TRUE(AllFinite()) << "type " << type << " freq " << freq << " slope " << slope
                                             << " gain " << gain;
                }
}

class SendLog : public AddressSender {
public:
    bool IsOnline() const override { return online; }
    bool SendAddress(int addr) override {
        sent.push_back(addr);
        // The size is compared after the push, so failAt counts calls from 1; the default of -1
        // never fails.
        return static_cast<int>(sent.size()) != failAt;
    }
    bool online = true;
    int failAt = -1;
    std::vector<int> sent;
};

TEST_F(ResponseModelTest, ResetPageBandsRestoresDefaultsAndSendsThem) {
    const int first = First(SubOut);
    model.CurrentMode = kSingingSlot;
    for (int s : {kSingingSlot, kDanceSlot}) {
        // The two modes get different gains (301 and 302), so it shows which mode was reset.
        model.ParamTable.at(s, first + 11).Gain = 300 + s;
        model.ParamTable.at(s, first + 11).BandType = 2;
        model.ParamTable.at(s, first + 7).Value = 3;
        model.ParamTable.at(s, first + 8).Value = 50;
    }
    model.CurrentPage = SubOut;
    response.RecomputeAllBands(true);
    host.calls.clear();
    SendLog sender;
    response.ResetPageBands(sender);

    // Defaults are read from the reserved slot.
    const ParamRecord& def = model.ParamTable.at(kReservedSlot, first + 11);
    EXPECT_TRUE(model.ParamTable.at(kSingingSlot, first + 11).SameBandFields(def));
    EXPECT_EQ(model.ParamTable.at(kSingingSlot, first + 7).Value, 0);
    EXPECT_EQ(model.ParamTable.at(kSingingSlot, first + 8).Value, model.ParamTable.at(kReservedSlot, first + 8).Value);
    // The sub-output page keeps its bands per mode: the dance mode is untouched.
    EXPECT_EQ(model.ParamTable.at(kDanceSlot, first + 11).Gain, 301);
    EXPECT_EQ(model.ParamTable.at(kDanceSlot, first + 7).Value, 3);
    // The five bands at first + 11 to first + 15 are sent first, then the four addresses first + 7
    // to first + 10.
    EXPECT_THAT(sender.sent, ElementsAre(first + 11, first + 12, first + 13, first + 14, first + 15, first + 7,
                                         first + 8, first + 9, first + 10));
    // The undo step comes before any change, and the page refresh comes last.
    EXPECT_EQ(host.calls.front(), "undo step");
    EXPECT_EQ(host.calls.back(), "refresh");
}

TEST_F(ResponseModelTest, ResetOfSharedBandsWritesBothModesAndStopsAtAFailedSend) {
    const int first = First(Mic1);
    for (int s : {kSingingSlot, kDanceSlot}) {
        model.ParamTable.at(s, first + 1).Gain = 200;
        model.ParamTable.at(s, first + 2).Gain = 200;
    }
    model.CurrentMode = kDanceSlot;
    model.CurrentPage = Mic1;
    response.RecomputeAllBands(true);
    host.calls.clear();
    SendLog sender;
    sender.failAt = 1;
    response.ResetPageBands(sender);
    // The very first send fails, so sending stops after first + 1.
    EXPECT_THAT(sender.sent, ElementsAre(first + 1));
    EXPECT_EQ(model.ParamTable.at(kSingingSlot, first + 1).Gain, kGainZero);
    // Mic1 bands are reset in both modes, not only the one on screen.
    EXPECT_EQ(model.ParamTable.at(kDanceSlot, first + 1).Gain, kGainZero);
    // The address after the failed send keeps its old gain in the dance mode.
    EXPECT_EQ(model.ParamTable.at(kDanceSlot, first + 2).Gain, 200); // after the failure
    EXPECT_EQ(host.calls.back(), "refresh");

    SendLog offline;
    offline.online = false;
    response.ResetPageBands(offline);
    EXPECT_TRUE(offline.sent.empty());
    // Offline, nothing is sent but the table is still reset to its defaults.
    EXPECT_EQ(model.ParamTable.at(kSingingSlot, first + 2).Gain, kGainZero);
}

} // namespace
} // namespace orv
