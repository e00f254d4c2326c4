/*
 * Page handling for the main window: choosing a page, showing its panel and putting its controls'
 * values on screen. A page change hides the other panels and the page's own controls, places the
 * Effect page's EQ group, and takes fresh control backgrounds from the bare panel. It then
 * refreshes every value from the parameter table. Per-mode parameters come from the CurrentMode
 * slot of the table, and system parameters (levels, mutes, choices, bypass) come from
 * kSingingSlot. Nothing here sends anything to the device.
 */
#include "Pages.h"

#include "GraphWidget.h"
#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "MainControls.h"
#include "ParamModel.h"
#include "SkinPanel.h"

#include <algorithm>

namespace orv {

namespace {
constexpr int kEffectPage = Effect;
} // namespace

void Pages::cmdPage_Click(int index) {
    // The page buttons act as one choice: index 3 sets button 3 to 1 and every other page button
    // to 0.
    for (int i = 0; i < static_cast<int>(core_.controls.cmdPage.size()); ++i)
        core_.controls.cmdPage[static_cast<std::size_t>(i)]->SetValue(i == index ? 1 : 0);
    core_.model.CurrentPage = index;
    ChangePage();
}

void Pages::ChangePage() {
    ++changes_;
    const int p = core_.model.CurrentPage;
    MainControls& c = core_.controls;
    for (int i = 0; i < 8; ++i)
        if (i != p) c.PictureMode(i)->hide();
    c.PictureMode(p)->show();

    // Both the page's bound controls and its mutes are hidden before the backgrounds are taken, so
    // the snapshots show the panel without them.
    std::vector<BoundControl*> controls = c.BoundIn(core_.model.PageFirstAddr[p], core_.model.PageLastAddr[p]);
    for (MBtnFlag* m : c.PageMutes(p)) controls.push_back(m);
    for (BoundControl* control : controls) control->hide();
    if (p == kEffectPage) LayOutBandGroup();
    RenewBackgrounds(p, controls);
    RefreshPage();
}

void Pages::RenewBackgrounds(int page, const std::vector<BoundControl*>& controls) {
    // The snapshots render the panel as it is now; painting it first also shows the bare panel
    // rather than the controls of the page before.
    core_.controls.PictureMode(page)->repaint();
    for (BoundControl* control : controls) control->BkGround_Init(ShowHide::Keep);
    for (BoundControl* control : controls) control->show();
}

std::vector<BoundControl*> Pages::EffectEqFaders() const {
    std::vector<BoundControl*> faders;
    for (int i = 0; i < SliderIndex::EffectEqCount; ++i)
        faders.push_back(core_.controls.MyScrollBar[static_cast<std::size_t>(SliderIndex::EffectEqFirst + i)]);
    return faders;
}

void Pages::LayOutBandGroup() {
    const int group = core_.model.BandGroup;
    for (int i = 0; i < SliderIndex::EffectEqCount; ++i) {
        MScrollBar* fader = core_.controls.MyScrollBar[static_cast<std::size_t>(SliderIndex::EffectEqFirst + i)];
        // Faders are grouped five at a time. With group 1, faders 5 to 9 move to band slots 0 to 4
        // and every other fader is parked at kParkedX.
        const bool shown = i / 5 == group;
        fader->move(shown ? core_.controls.bandSlots[static_cast<std::size_t>(i % 5)] : QPoint(kParkedX, 0));
        // Parked faders also lose keyboard focus, so Tab does not land on a control that cannot be
        // seen.
        fader->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus); // the keyboard passes hidden groups by
    }
}

void Pages::Command3_Click(int index) {
    core_.model.BandGroup = static_cast<std::uint8_t>(index);
    for (MBtnFlag* b : core_.controls.Command3) b->SetValue(0);
    core_.controls.Command3[static_cast<std::size_t>(index)]->SetValue(1);
    // Only the EQ faders are hidden, moved and given new backgrounds here; the rest of the Effect
    // page stays as it is.
    const std::vector<BoundControl*> faders = EffectEqFaders();
    for (BoundControl* f : faders) f->hide();
    LayOutBandGroup();
    RenewBackgrounds(kEffectPage, faders);
    RefreshPage();
}

void Pages::StartPageInit() {
    MainControls& c = core_.controls;
    const ParamModel& m = core_.model;
    for (MBtnFlag* b : c.ButtonTagged) b->BkGround_Init();
    for (MScrollBar* s : c.MyScrollBar) {
        // At start-up only sliders on the Music page or at global addresses get a background and
        // are shown; all others are left untouched.
        const bool onFirstPage = s->Addr() >= m.PageFirstAddr[Music] && s->Addr() <= m.PageLastAddr[Music];
        if (!onFirstPage && !IsGlobalAddr(s->Addr())) continue;
        s->BkGround_Init(ShowHide::Keep);
        s->show();
    }
    ShowCommonLevels();
    core_.graph.Response().RecomputeAllBands(false);
}

void Pages::ShowCommonLevels() {
    for (int i = 0; i < 3; ++i) {
        MScrollBar* level = core_.controls.CommonLevel(i);
        // The common levels always read kSingingSlot, whichever mode is current.
        level->SetValue(static_cast<float>(core_.model.ParamTable.at(kSingingSlot, level->Addr()).Value));
    }
}

void Pages::RefreshPage() {
    MainControls& c = core_.controls;
    const ParamModel& m = core_.model;
    const int page = m.CurrentPage;
    const int lo = m.PageFirstAddr[page];
    const int hi = m.PageLastAddr[page];
    auto value = [&](int slot, int addr) { return m.ParamTable.at(slot, addr).Value; };
    auto inPage = [&](const BoundControl* control) { return control->Addr() >= lo && control->Addr() <= hi; };

    for (MScrollBar* s : c.MyScrollBar)
        if (inPage(s) && s->EQindex().isEmpty()) s->SetValue(static_cast<float>(value(m.CurrentMode, s->Addr())));
    for (MComboBox* s : c.MyComboBox)
        if (inPage(s)) s->SetValue(value(m.CurrentMode, s->Addr()));
    for (MBtnFlag* b : c.MyBTN)
        if (inPage(b)) b->SetValue(value(m.CurrentMode, b->Addr()));
    ShowCommonLevels();

    auto showChoice = [](auto& group, int chosen) {
        for (MBtnFlag* b : group) b->SetValue(0);
        // A stored choice outside the group leaves every button of the group at 0.
        if (chosen >= 0 && chosen < static_cast<int>(group.size())) group[static_cast<std::size_t>(chosen)]->SetValue(1);
    };
    if (page == Mic1) showChoice(c.OptionFBX, value(kSingingSlot, SystemAddr::OptionFBX));
    if (page == Mic2) showChoice(c.OptionFBX2, value(kSingingSlot, SystemAddr::OptionFBX2));
    if (page == Effect)
        c.MBtnFlag2->SetEnabled(c.MyComboBox[5]->Value() == 0);
    const int input = value(kSingingSlot, SystemAddr::InputSelector);
    // An input value outside 0..2 leaves the input buttons as they were.
    if (input >= 0 && input <= 2) showChoice(c.OptionInput, input);

    for (int i = 0; i < 3; ++i)
        c.SingleMute[static_cast<std::size_t>(i)]->SetValue(value(kSingingSlot, SystemAddr::SingleMuteBase + i));
    for (int i = 0; i < kMainMuteCount; ++i) {
        MBtnFlag* mute = c.MyMute[static_cast<std::size_t>(i)];
        const auto onPage = c.PageMutes(page);
        // Only the mutes that belong to this page are updated; the mutes of other pages keep their
        // values.
        if (std::find(onPage.begin(), onPage.end(), mute) != onPage.end()) mute->SetValue(value(kSingingSlot, MuteAddress(i)));
    }
    // Only pages below RecordL have a bypass parameter, so the bypass button is left alone on the
    // other pages.
    if (page >= 0 && page < RecordL) c.cmdByPass->SetValue(value(kSingingSlot, BypassAddr(page)));
    window_.ReloadDeviceControl();
    core_.graph.Response().RecomputeAllBands(false);
}

void Pages::ApplyDeviceModel(bool reduced) {
    MainControls& c = core_.controls;
    // A reduced device loses page buttons 2 and 5, the record page and input 2. Passing false
    // enables them all again.
    c.cmdPage[2]->SetEnabled(!reduced);
    c.cmdPage[5]->SetEnabled(!reduced);
    c.cmdRecordPage->SetEnabled(!reduced);
    c.OptionInput[2]->SetEnabled(!reduced);
}

} // namespace orv
