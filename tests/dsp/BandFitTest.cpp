#include "BandFit.h"

#include "FitTestSets.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "ResponseModel.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orv {
namespace {

using namespace fitsets;

class BandFitTest : public testing::Test {
protected:
    void SetUp() override {
        InitParamTable(*model);
        Show(Music, kSingingSlot);
    }
    void Show(int page, int mode) {
        model->CurrentPage = page;
        model->CurrentMode = static_cast<std::uint8_t>(mode);
    }
    // The page's equaliser band addresses, in band order.
    std::vector<int> BandAddresses() {
        NullBandListHost host;
        ResponseModel response(*model, nullptr, host);
        response.BuildBandList();
        std::vector<int> out;
        for (int n = 0; n < response.Bands().BandCount; ++n)
            if (response.Bands()[n].IsEqBand()) out.push_back(response.Bands()[n].Address);
        return out;
    }
    // Fits, then checks what every fit must give: codes the device takes, every band on, and a
    // reported quality that is the graph's own.
    PageFit Fit(const TargetCurve& target) {
        const PageFit fit = FitPageToTarget(*model, target);
        EXPECT_FALSE(FirstUnsendableRecord(model->ParamTable));
        EXPECT_EQ(fit.bands.size(), BandAddresses().size());
        for (const FittedBand& b : fit.bands) EXPECT_FALSE(b.after.IsBandOff());
        const FitQuality measured = MeasurePageFit(*model, target);
        EXPECT_EQ(measured.maxDb, fit.quality.maxDb);
        EXPECT_EQ(measured.rmsDb, fit.quality.rmsDb);
        return fit;
    }

    std::unique_ptr<ParamModel> model = std::make_unique<ParamModel>();
};

// The goals: filter sets within the device's ranges come within 0.2 dB; sets with wide filters or
// filters beyond 19.7 Hz .. 20.2 kHz, which no band takes one for one, within 0.6 dB (RMS 0.2 dB);
// smooth measured-like curves within 0.2 dB (RMS 0.1 dB).
TEST_F(BandFitTest, MeetsItsGoalsOnMadeUpTargets) {
    struct Case {
        std::string name;
        TargetCurve target;
        double maxDb, rmsDb;
    };
    std::vector<Case> cases;
    for (const NamedSet& s : RepresentableSets()) cases.push_back({s.name, TargetCurve::FromFilterSet(s.set), 0.2, 0.2});
    for (const NamedSet& s : BeyondRangeSets()) cases.push_back({s.name, TargetCurve::FromFilterSet(s.set), 0.6, 0.2});
    for (const NamedCurve& c : MeasuredLikeCurves()) cases.push_back({c.name, TargetCurve::FromPoints(c.points), 0.2, 0.1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitParamTable(*model);
        const PageFit fit = Fit(c.target);
        EXPECT_LE(fit.quality.maxDb, c.maxDb);
        EXPECT_LE(fit.quality.rmsDb, c.rmsDb);
    }
}

// Filters exactly on the device's codes are found again; the rest of the page, the start-up
// table's boosts and cut included, becomes flat. A per-mode page changes only the mode fitted.
TEST_F(BandFitTest, CodesTheDeviceHasAreFoundAndTheRestIsFlat) {
    Show(Music, kSingingSlot);
    const RecordTable startup = model->ParamTable;
    const FilterSet set = SetOf({Pk(FrequencyAt(150), -6.3, QAt(30)), Ls(FrequencyAt(60), 4.5, ShelfEquivalentQ(4.5, QAt(20))),
                                 Pk(FrequencyAt(290), 3.0, QAt(12))});
    const PageFit fit = Fit(TargetCurve::FromFilterSet(set));
    EXPECT_LT(fit.quality.maxDb, 0.01);
    int flat = 0;
    for (const FittedBand& b : fit.bands) flat += b.after.Gain == kGainZero;
    EXPECT_EQ(flat, 12);
    const ParamRecord& low = model->ParamTable.at(kSingingSlot, fit.bands[0].address);
    EXPECT_EQ(low.BandType, 1);
    EXPECT_EQ(low.FreqIndex, 60);
    EXPECT_EQ(low.Gain, 295);
    EXPECT_EQ(low.AltQIndex, 20);
    for (int addr : BandAddresses()) EXPECT_EQ(model->ParamTable.at(kDanceSlot, addr), startup.at(kDanceSlot, addr));
}

// The main output's high-pass (12 dB at 19.7 Hz) is part of the page's curve: it stays, and the
// bands make up for its fall at 20 Hz.
TEST_F(BandFitTest, CrossoversStayAndTheBandsFitAroundThem) {
    Show(MainOut, kSingingSlot);
    const RecordTable before = model->ParamTable;
    const PageFit fit = Fit(TargetCurve::FromFilterSet(SetOf({Pk(1000, -4, 1.5)})));
    EXPECT_LE(fit.quality.maxDb, 0.2);
    const int first = model->PageFirstAddr[MainOut];
    for (int addr = first; addr <= model->PageLastAddr[MainOut]; ++addr) {
        if (model->ParamTable.at(kSingingSlot, addr).IsBand()) continue;
        for (int slot : {kSingingSlot, kDanceSlot})
            EXPECT_EQ(model->ParamTable.at(slot, addr), before.at(slot, addr)) << addr;
    }
    // Without the bands' lift the page would lie about 3 dB low at 20 Hz.
    model->ParamTable = before;
    EXPECT_GT(MeasurePageFit(*model, TargetCurve::FromFilterSet(SetOf({}))).maxDb, 2.5);
}

// Below the microphone page's high-pass (80 Hz, 24 dB an octave) the high-pass decides: the bands
// make up for 3 dB of it at the most instead of stacking boosts to undo it, and those frequencies
// are not counted.
TEST_F(BandFitTest, TheBandsDoNotChaseTheTargetBeyondACrossover) {
    Show(Mic1, kSingingSlot);
    const PageFit fit = Fit(TargetCurve::FromFilterSet(SetOf({Pk(1000, -4, 1.5)})));
    EXPECT_LE(fit.quality.maxDb, 0.2);
    EXPECT_LT(fit.quality.points, fit.quality.candidates - 100);

    NullBandListHost host;
    ResponseModel response(*model, nullptr, host);
    response.PrepareGraph(1000, 400);
    response.RecomputeAllBands(true);
    for (int i = 0; response.Geometry().GridFrequency(i) < 60; ++i) {
        float lift = 0;
        for (int n = 0; n < response.Bands().BandCount; ++n)
            if (response.Bands()[n].IsEqBand()) lift += response.BandCurveAt(i, n);
        EXPECT_LE(lift, 3.5f) << response.Geometry().GridFrequency(i) << " Hz";
    }
}

TEST_F(BandFitTest, TheSameCurveAtAnyLevelGivesTheSameCodes) {
    auto points = MeasuredLikeCurve(21, 300);
    Fit(TargetCurve::FromPoints(points));
    const RecordTable first = model->ParamTable;
    InitParamTable(*model);
    for (CurvePoint& p : points) p.dB += 17.5;
    Fit(TargetCurve::FromPoints(points));
    EXPECT_TRUE(model->ParamTable == first);
}

TEST_F(BandFitTest, MoreFiltersThanBandsAreFittedAsACurve) {
    Show(AuxOut, kSingingSlot); // seven bands
    std::vector<FilterSpec> filters;
    for (int k = 0; k < 20; ++k) filters.push_back(Pk(25 * std::pow(1.25, k), k % 2 ? 3.0 : -2.0, 0.7));
    const TargetCurve target = TargetCurve::FromFilterSet(SetOf(filters));
    const double untouched = MeasurePageFit(*model, target).rmsDb;
    const PageFit fit = Fit(target);
    EXPECT_EQ(fit.bands.size(), 7u);
    EXPECT_LT(fit.quality.rmsDb, untouched / 2);
}

TEST_F(BandFitTest, APageWithoutBandsIsRefused) {
    Show(System, kSingingSlot);
    const RecordTable before = model->ParamTable;
    EXPECT_THROW(FitPageToTarget(*model, TargetCurve::FromPoints({{20, 0}, {20000, 1}})), FitError);
    EXPECT_TRUE(model->ParamTable == before);
}

} // namespace
} // namespace orv
