/*
 * Tests how edits made through the main window's controls reach the parameter table, the device
 * and the undo history. RoutingRig connects, starts counting, and adds helpers that set a
 * control's value and then raise the signal a drag, pick or press would. It also reads the slot
 * byte of each WriteParam packet. The Edit table gives per case the page, mode, action, expected
 * table contents, the single address and slot sent, and the undo steps, and each case runs on a
 * fresh rig.
 */
#include "EditorRig.h"

#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

struct RoutingRig : EditorRig {
    RoutingRig() {
        EXPECT_TRUE(Connect());
        StartCounting();
    }
    // The edit of slider `addr` to `value`, as a drag raises it.
    void Slide(int addr, float value) {
        MScrollBar* s = controls().SliderAt(addr);
        // The value is set before the scroll event is raised, so the handler reads the new value
        // as a drag would leave it.
        s->SetValue(value);
        s->RaiseEventScroll();
    }
    void Pick(int selector, int item) {
        MComboBox* c = controls().MyComboBox[selector];
        c->SetValue(item);
        emit c->ItemSelected(item);
    }
    static void Press(MBtnFlag* b, int value) {
        b->SetValue(value);
        emit b->Click();
    }
    // The slot byte of each WriteParam the device received.
    std::vector<int> WrittenSlots() const {
        std::vector<int> out;
        // Only packets longer than four bytes whose second byte is WriteParam count, and their
        // third byte is taken as the slot.
        for (const auto& p : device.packets)
            if (p.size() > 4 && p[1] == WriteParam) out.push_back(p[2]);
        return out;
    }
};

// One edit: what it writes where, the packet it sends, and whether it records an undo step.
struct Edit {
    const char* what;
    int page;
    int mode;
    std::function<void(RoutingRig&)> act;
    std::vector<std::tuple<int, int, int>> writes; // slot, address, value (Gain for a band)
    int sent;                                      // the one address sent
    int sentSlot;
    // Compared with UndoPos + 1 after the history is cleared: 1 means the edit left UndoPos at 0,
    // while 0 means it recorded no step and UndoPos stays at -1.
    int undoSteps;
};

// Band records keep their level in Gain and every other record in Value, so checks read whichever
// the record holds.
int Stored(const ParamModel& m, int slot, int addr) {
    const ParamRecord& r = m.ParamTable.at(slot, addr);
    return r.IsBand() ? r.Gain : r.Value;
}

TEST(Routing, EveryEditWritesItsSlotsAndSendsExactlyItsOwnAddress) {
    // The index ReverbHighCutIndex gives for 10156 Hz, expected at address 782 of slot 1 when room
    // type 2 loads its preset.
    const int highCut = EditRouting::ReverbHighCutIndex(10156.0f);
    // In the first case a dance-mode fader writes 300 into slot 1 while slot 0 keeps 250; a shared
    // fader writes both slots; common levels, mutes, options and bypass are sent with slot 0 and
    // record no undo step.
    const std::vector<Edit> edits = {
        {"per-mode band fader in dance mode", 0, 1, [](RoutingRig& r) { r.Slide(3, 300); }, {{1, 3, 300}, {0, 3, 250}}, 3, 1, 1},
        {"shared band fader", 1, 0, [](RoutingRig& r) { r.Slide(260, 200); }, {{0, 260, 200}, {1, 260, 200}}, 260, 0, 1},
        {"common level in dance mode: slot 0", 0, 1, [](RoutingRig& r) { r.Slide(2560, 55); }, {{0, 2560, 55}, {1, 2560, 20}}, 2560, 0, 0},
        {"per-mode crossover frequency", 4, 0, [](RoutingRig& r) { r.Slide(1031, 40); }, {{0, 1031, 40}, {1, 1031, 1}}, 1031, 0, 1},
        {"shared plain slider", 3, 1, [](RoutingRig& r) { r.Slide(769, 300); }, {{1, 769, 300}, {0, 769, 300}}, 769, 1, 1},
        {"crossover type selector", 4, 0, [](RoutingRig& r) { r.Pick(0, 1); }, {{0, 1030, 1}, {1, 1030, 0}}, 1030, 0, 1},
        {"room type 2 loads its preset but sends the type alone", 3, 0, [](RoutingRig& r) { r.Pick(5, 2); },
         {{0, 810, 2}, {0, 781, 118}, {1, 781, 118}, {0, 788, 630}, {1, 788, 630}, {0, 784, 0}, {1, 782, highCut}}, 810, 0, 1},
        {"room type 3 keeps a low cut above the slider's range", 3, 0, [](RoutingRig& r) { r.Pick(5, 3); },
         {{0, 781, 160}, {1, 781, 160}, {0, 788, 700}}, 810, 0, 1},
        {"control-target switch", 7, 1, [](RoutingRig& r) { r.Press(r.controls().MyBTN[4], 0); }, {{1, 1814, 0}, {0, 1814, 0}}, 1814, 1, 1},
        {"output mute", 4, 0, [](RoutingRig& r) { r.Press(r.controls().MyMute[1], 1); }, {{0, 2577, 1}}, 2577, 0, 0},
        {"level mute", 0, 0, [](RoutingRig& r) { r.Press(r.controls().SingleMute[2], 1); }, {{0, 2595, 1}}, 2595, 0, 0},
        {"feedback option", 1, 0, [](RoutingRig& r) { r.Press(r.controls().OptionFBX[2], 1); }, {{0, 2572, 2}}, 2572, 0, 0},
        {"input option", 0, 1, [](RoutingRig& r) { r.Press(r.controls().OptionInput[0], 1); }, {{0, 2563, 0}}, 2563, 0, 0},
        {"bypass of the page shown", 5, 0, [](RoutingRig& r) { r.Press(r.controls().cmdByPass, 1); }, {{0, 2587, 1}}, 2587, 0, 0},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        RoutingRig rig;
        rig.w().cmdPage_Click(e.page);
        rig.model().CurrentMode = static_cast<std::uint8_t>(e.mode);
        // Clearing after the page and mode are set means only the edit itself can add undo steps.
        rig.w().Undo().ClearHistory();
        e.act(rig);
        for (auto [slot, addr, value] : e.writes) EXPECT_EQ(Stored(rig.model(), slot, addr), value) << "slot " << slot << " address " << addr;
        // Each edit, even one that stores several addresses such as a room preset, must send
        // exactly one WriteParam, for its own address and slot.
        EXPECT_EQ(rig.WrittenAddresses(), std::vector<int>{e.sent});
        EXPECT_EQ(rig.WrittenSlots(), std::vector<int>{e.sentSlot});
        EXPECT_EQ(rig.w().Undo().UndoPos + 1, e.undoSteps);
        // The device holds what the table holds.
        EXPECT_EQ(Stored(rig.model(), rig.model().SlotFor(e.sent), e.sent), rig.model().ParamTable.at(e.sentSlot, e.sent).IsBand()
                                                                               ? rig.device.Working().at(e.sentSlot, e.sent).Gain
                                                                               : rig.device.Working().at(e.sentSlot, e.sent).Value);
        EXPECT_TRUE(rig.ui.messages.empty());
    }
}

TEST(Routing, BandEditsMoveTheirBandOnTheGraph) {
    RoutingRig rig;
    rig.w().cmdPage_Click(0);
    rig.Slide(5, 330);
    const ResponseModel& response = rig.w().Graph().Response();
    // EQindex gives the band on the graph that this slider drives.
    const int n = rig.controls().SliderAt(5)->EQindex().toInt();
    EXPECT_EQ(response.Bands()[n].Address, 5);
    EXPECT_EQ(response.Bands()[n].GainOrType, 330);
    EXPECT_EQ(response.SelectedBand(), n);

    // The crossover type selector of the main output changes band 10, its high-pass.
    rig.w().cmdPage_Click(4);
    rig.Pick(0, 1);
    EXPECT_EQ(rig.w().Graph().Response().Bands()[10].GainOrType, 1);
    EXPECT_EQ(rig.w().Graph().Response().Bands()[10].Address, 1030);

    // On the Effect page a cut slider of the group not shown changes its value, not the bands.
    rig.w().cmdPage_Click(3);
    rig.w().Command3_Click(1);
    // Group 1 is now shown; the bands are copied so that a slide of 774, a cut slider of another
    // group, can be seen to leave every band's frequency alone.
    const BandList before = rig.w().Graph().Response().Bands();
    rig.Slide(774, 60);
    EXPECT_EQ(rig.model().ParamTable.at(0, 774).Value, 60);
    for (int k = 0; k < before.BandCount; ++k) EXPECT_EQ(rig.w().Graph().Response().Bands()[k].FreqIndex, before[k].FreqIndex);
    rig.Slide(781, 99);
    const EqBand& lowCut = rig.w().Graph().Response().Bands()[rig.controls().SliderAt(781)->EQindex().toInt()];
    EXPECT_EQ(lowCut.Address, 781);
    EXPECT_EQ(lowCut.FreqIndex, 99);
}

TEST(Routing, TheRoomPresetsStoreAHighCutOfAboutTenKilohertz) {
    for (const auto& preset : EditRouting::kReverbPresets) {
        const int index = EditRouting::ReverbHighCutIndex(preset.highCutHz);
        EXPECT_GE(index, 298);
        EXPECT_LE(index, 361);
        // Each preset's high cut must land on an index from 298 to 361 whose table frequency lies
        // within 4 percent of the preset's.
        EXPECT_NEAR(FrequencyTable()[index], preset.highCutHz, preset.highCutHz * 0.04);
    }
    RoutingRig rig;
    rig.w().cmdPage_Click(3);
    rig.Pick(5, 3);
    MScrollBar* lowCut = rig.controls().MyScrollBar[135];
    // Room type 3 stores 160 at 781, beyond the slider's range, so the slider is pinned at its
    // maximum while the table keeps 160.
    EXPECT_EQ(lowCut->Position(), lowCut->MaxValue()); // 160 lies above the slider's values
    EXPECT_FALSE(rig.controls().MBtnFlag2->Enabled());
    rig.Pick(5, 0); // user defined: the sliders stay
    EXPECT_EQ(rig.model().ParamTable.at(0, 781).Value, 160);
}

TEST(Routing, AnUnboundSwitchRecordsAnUndoStepAndNothingElse) {
    RoutingRig rig;
    rig.w().cmdPage_Click(7);
    MBtnFlag* b = rig.controls().MyBTN[0];
    // An address of -1 leaves the switch bound to no record; a copy of the table taken before the
    // press proves the press changes nothing in it.
    b->SetAddr(-1);
    const auto before = std::make_unique<RecordTable>(rig.model().ParamTable);
    RoutingRig::Press(b, 1);
    EXPECT_EQ(rig.w().Undo().UndoPos, 0);
    EXPECT_TRUE(rig.model().ParamTable == *before);
    EXPECT_TRUE(rig.device.packets.empty());
}

TEST(Routing, OfflineEditsStayInTheTableAndShowNothing) {
    EditorRig rig;
    rig.w().show();
    // Offline is entered before counting starts, and the later run of one second lets timers fire,
    // so no delayed send can slip past the empty packet check.
    rig.w().cmdOfflineMode_Click();
    rig.StartCounting();
    rig.w().cmdPage_Click(4);
    MScrollBar* s = rig.controls().SliderAt(1042);
    s->SetValue(300);
    s->RaiseEventScroll();
    emit rig.controls().MyComboBox[0]->ItemSelected(1);
    emit rig.controls().MyMute[0]->Click();
    EXPECT_EQ(rig.model().ParamTable.at(0, 1042).Value, 300);
    EXPECT_TRUE(s->Enabled());
    rig.RunFor(kSecond);
    EXPECT_TRUE(rig.device.packets.empty());
    EXPECT_TRUE(rig.ui.messages.empty());
}

// A drag of three seconds with short pauses is one undo step; a pause of more than a second starts
// the next one.
TEST(Routing, ABurstOfSliderMovementIsOneUndoStep) {
    EditorRig rig;
    rig.w().show();
    rig.w().cmdPage_Click(4);
    MScrollBar* s = rig.controls().SliderAt(1024);
    UndoHistory& undo = rig.w().Undo();
    // Thirty scroll events in a row, v = 10 to 39, must make one undo step, UndoPos 0, while the
    // move timer runs.
    for (int v = 10; v < 40; ++v) {
        s->SetValue(float(v));
        s->RaiseEventScroll();
    }
    EXPECT_EQ(undo.UndoPos, 0);
    EXPECT_TRUE(rig.w().ConnectionPart().tmrMoveTimeout.isActive());
    // Firing the move timer's handler directly ends the burst without waiting, so the next
    // movement opens a second step and UndoPos becomes 1.
    rig.w().ConnectionPart().tmrMoveTimeout_Timer();
    s->SetValue(50);
    s->RaiseEventScroll();
    EXPECT_EQ(undo.UndoPos, 1);
}

} // namespace
} // namespace orv::test
