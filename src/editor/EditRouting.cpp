/*
 * Routes each edit on the main window's sliders, selectors, flag buttons, mutes and option groups
 * into the parameter table and, for band controls, into the graph's response model. While online,
 * it then sends the edited address to the device. The table holds one slot per mode. Global
 * addresses go only to the singing slot; others go to the current mode and, when the record is not
 * per-mode, to the other mode too. Band sliders carry their band number in EQindex and selectors
 * in SpecialFeature. The reverb room selector instead loads one of kReverbPresets into four
 * sliders and both mode slots.
 */
#include "EditRouting.h"

#include "Communications.h"
#include "GraphWidget.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "MainControls.h"
#include "ParamModel.h"
#include "UndoHistory.h"
#include "ValueScales.h"

#include <algorithm>

namespace orv {

namespace {

constexpr std::string_view kRevSelect = "RevSelect";
// The reverb high-cut slider shows frequency indices from this one to the end of the table.
constexpr int kHighCutFirstIndex = 298;

// The singing slot's per-mode flag decides sharing for both modes.
bool Shared(const ParamModel& m, int addr) { return !m.ParamTable.at(kSingingSlot, addr).IsPerMode(); }

// The Effect page lists the crossovers of the group shown only; a cut slider of another group keeps
// a band number from the last time its group was shown.
bool MovesTheEffectBands(int addr, int group) {
    // On group 0 only addresses 774 and 775 move bands, on group 1 only 781 and 782, on any other
    // group none.
    if (group == 0) return addr == 774 || addr == 775;
    if (group == 1) return addr == 781 || addr == 782;
    return false;
}

} // namespace

// Items 1..4 of the room-type selector: 房间, 小厅, 大厅, 人声.
const std::array<EditRouting::ReverbPreset, 4> EditRouting::kReverbPresets = {{
    {80, 543, 0, 9982.0f},
    {118, 630, 0, 10156.0f},
    {160, 700, 0, 9808.0f},
    {153, 575, 0, 9112.0f},
}};

int EditRouting::ReverbHighCutIndex(float hz) {
    // An index below 298 is stored as 298 and one past the table as kFrequencyCount - 1, the
    // high-cut slider's range.
    return std::clamp(FreqToIndex(hz), kHighCutFirstIndex, kFrequencyCount - 1);
}

void EditRouting::WriteValue(int addr, int value) {
    ParamModel& m = core_.model;
    if (IsGlobalAddr(addr)) {
        m.ParamTable.at(kSingingSlot, addr).Value = value;
        return;
    }
    m.ParamTable.at(m.CurrentMode, addr).Value = value;
    // 1 - CurrentMode names the other mode, so CurrentMode must be 0 or 1.
    if (Shared(m, addr)) m.ParamTable.at(1 - m.CurrentMode, addr).Value = value;
}

void EditRouting::Send(int addr) {
    // Offline, the edit stays in the table only and this call sends nothing.
    if (core_.link.Online) core_.link.SendCommand(WriteParam, 0, addr);
}

void EditRouting::MyScrollBar_Scroll(int index) {
    MScrollBar* s = core_.controls.MyScrollBar.at(static_cast<std::size_t>(index));
    ParamModel& m = core_.model;
    const int a = s->Addr();
    // An invalid address writes nothing and records no undo.
    if (!IsValidAddr(a)) return;
    // Only mode addresses get undo; slider moves join a burst, which Connection's tmrMoveTimeout
    // ends with EndBurst.
    if (a < kModeAddrCount) core_.undo.RecordUndoBurst();
    // The float slider value is rounded half to even, e.g. 2.5 gives 2 and 3.5 gives 4.
    const int value = RoundHalfEven(s->Value());

    ResponseModel& response = core_.graph.Response();
    // An empty EQindex gives -1, which takes the plain-parameter path below.
    const int n = s->EQindex().isEmpty() ? -1 : s->EQindex().toInt();
    if (n >= 0 && n < response.Bands().BandCount) {
        EqBand& b = response.Bands()[n];
        if (b.IsEqBand()) {
            b.FreqIndex = s->Freq();
            b.GainOrType = value;
            b.QIndex = s->q();
            b.AltQIndex = s->sQ();
            b.BandType = s->QType();
            b.BandOff = ToBool16(s->EQdisabled());
            // Current slot first, then the other slot only when the address is shared; an EQ band
            // fills the record's band fields and Gain, not Value.
            for (int slot : {int{m.CurrentMode}, 1 - m.CurrentMode}) {
                if (slot != m.CurrentMode && !Shared(m, a)) continue;
                ParamRecord& r = m.ParamTable.at(slot, a);
                r.BandType = static_cast<std::uint8_t>(s->QType());
                r.FreqIndex = s->Freq();
                r.QIndex = s->q();
                r.AltQIndex = s->sQ();
                r.BandOff = ToBool16(s->EQdisabled());
                r.Gain = value;
            }
            response.SelectAndUpdateBand(n);
        } else {
            // For a non-EQ band, the value is the band's frequency index; on the Effect page only
            // the shown group's crossovers move, but the table is written either way.
            if (m.CurrentPage != Effect || MovesTheEffectBands(a, m.BandGroup)) {
                b.FreqIndex = value;
                response.SelectAndUpdateBand(n);
            }
            WriteValue(a, value);
        }
    } else {
        WriteValue(a, value);
    }
    // The slider takes no input while its packet waits for the device.
    s->SetEnabled(false);
    Send(a);
    s->SetEnabled(true);
}

void EditRouting::MyComboBox_ItemSelected(int index, int item) {
    MComboBox* c = core_.controls.MyComboBox.at(static_cast<std::size_t>(index));
    const int a = c->Addr();
    if (!IsValidAddr(a)) return;
    if (a < kModeAddrCount) core_.undo.RecordUndoStep();
    WriteValue(a, c->Value());
    // Any SpecialFeature other than "RevSelect" is read as a band number; a number outside the
    // band list touches no band.
    if (c->SpecialFeature() != QLatin1String(kRevSelect.data(), static_cast<int>(kRevSelect.size()))) {
        ResponseModel& response = core_.graph.Response();
        const int n = c->SpecialFeature().toInt();
        if (n >= 0 && n < response.Bands().BandCount) {
            response.Bands()[n].GainOrType = c->Value();
            response.SelectAndUpdateBand(n);
        }
    } else {
        // MBtnFlag2, which opens the effect window, is enabled only for item 0; items 1..4 load a
        // room preset.
        core_.controls.MBtnFlag2->SetEnabled(item == 0);
        LoadReverbPreset(item);
    }
    // Only the selector's own address is sent, never the preset's slider values.
    Send(a);
}

// The preset's values go into the sliders and into both mode slots of their addresses; they are not
// sent: the device applies the room type itself.
void EditRouting::LoadReverbPreset(int item) {
    // Item 0 or any item past the preset list loads nothing.
    if (item < 1 || item > static_cast<int>(kReverbPresets.size())) return;
    const ReverbPreset& p = kReverbPresets[static_cast<std::size_t>(item - 1)];
    const std::pair<int, int> loads[] = {
        {SliderIndex::ReverbLowCut, p.lowCut},
        {SliderIndex::ReverbTime, p.time},
        {SliderIndex::ReverbPreDelay, p.preDelay},
        {SliderIndex::ReverbHighCut, ReverbHighCutIndex(p.highCutHz)},
    };
    for (auto [sliderIndex, value] : loads) {
        MScrollBar* s = core_.controls.MyScrollBar[static_cast<std::size_t>(sliderIndex)];
        s->SetValue(static_cast<float>(value));
        // Both mode slots are written whether or not the address is shared.
        for (int slot : {int{kSingingSlot}, int{kDanceSlot}}) core_.model.ParamTable.at(slot, s->Addr()).Value = value;
    }
}

void EditRouting::MyBTN_Click(int index) {
    MBtnFlag* b = core_.controls.MyBTN.at(static_cast<std::size_t>(index));
    const int a = b->Addr();
    if (a < kModeAddrCount) core_.undo.RecordUndoStep();
    if (!IsValidAddr(a)) return;
    WriteValue(a, b->Value());
    Send(a);
}

void EditRouting::MyMute_Click(int index) {
    const int a = MuteAddress(index);
    // Mutes write the singing slot only and record no undo.
    core_.model.ParamTable.at(kSingingSlot, a).Value = core_.controls.MyMute.at(static_cast<std::size_t>(index))->Value();
    Send(a);
    window_.RefreshPage();
}

void EditRouting::SingleMute_Click(int index) {
    const int a = SystemAddr::SingleMuteBase + index;
    core_.model.ParamTable.at(kSingingSlot, a).Value = core_.controls.SingleMute.at(static_cast<std::size_t>(index))->Value();
    window_.RefreshPage();
    Send(a);
}

template <std::size_t N>
void EditRouting::Option(std::array<MBtnFlag*, N>& group, int index, int addr) {
    // Exactly one button of the group is set when index is within 0..N-1, and the index itself is
    // stored as the value.
    for (std::size_t i = 0; i < N; ++i) group[i]->SetValue(static_cast<int>(i) == index ? 1 : 0);
    core_.model.ParamTable.at(kSingingSlot, addr).Value = index;
    Send(addr);
}

void EditRouting::OptionFBX_Click(int index) { Option(core_.controls.OptionFBX, index, SystemAddr::OptionFBX); }
void EditRouting::OptionFBX2_Click(int index) { Option(core_.controls.OptionFBX2, index, SystemAddr::OptionFBX2); }
void EditRouting::OptionInput_Click(int index) { Option(core_.controls.OptionInput, index, SystemAddr::InputSelector); }

void EditRouting::cmdByPass_Click() {
    // The bypass address depends on the current page; the graph's tmrDrawWave is started after the
    // send.
    const int a = BypassAddr(core_.model.CurrentPage);
    core_.model.ParamTable.at(kSingingSlot, a).Value = core_.controls.cmdByPass->Value();
    Send(a);
    core_.graph.tmrDrawWave().start();
}

// Opens the effect window only; nothing is written or sent.
void EditRouting::MBtnFlag2_Click() { window_.OpenEffectWindow(); }

} // namespace orv
