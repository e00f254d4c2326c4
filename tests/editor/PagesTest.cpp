/*
 * Tests of page switching in the editor window, each building its own EditorRig and driving frmEQ
 * through its page and group click handlers. They check which panel, fader group and page button
 * shows, and that a page's controls load the table's values for the mode being edited. They also
 * check that the effect page's band group and the graph's bands survive leaving and returning, and
 * that a reduced device greys its missing pages once connected. Where packets are counted,
 * switching pages must write nothing.
 */
#include "EditorRig.h"

#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "SkinPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace orv::test {
namespace {

// A control counts as shown only if it is visible within the window and its right edge lies right
// of x = 0, so a control moved off to the left reads as hidden even while its visibility flag is
// set.
bool Shows(frmEQ& w, QWidget* control) { return control->isVisibleTo(&w) && control->x() + control->width() > 0; }

TEST(Pages, SwitchingShowsOnePanelAndSendsNothing) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.StartCounting();
    MainControls& c = rig.controls();
    const int before = rig.w().PagesPart().ChangeCount();
    // Page 7 comes twice; the count check after the loop expects nine switches, so a click on the
    // page already shown still runs the whole switch.
    for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 7}) {
        rig.w().cmdPage_Click(page);
        EXPECT_EQ(rig.model().CurrentPage, page);
        for (int p = 0; p < 8; ++p) {
            EXPECT_EQ(c.PictureMode(p)->isVisibleTo(&rig.w()), p == page) << page << " " << p;
            EXPECT_EQ(c.cmdPage[p]->Value(), p == page ? 1 : 0);
        }
        // Every control of the page has taken its background from the panel and shows.
        for (BoundControl* control : c.BoundIn(rig.model().PageFirstAddr[page], rig.model().PageLastAddr[page])) {
            EXPECT_TRUE(control->BackgroundReady()) << control->objectName().toStdString();
            EXPECT_TRUE(control->isVisibleTo(&rig.w())) << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(rig.w().PagesPart().ChangeCount() - before, 9); // the page shown again runs the whole switch
    // Lets the rig's timers run after the clicks, so a write sent late would still be caught by
    // the empty check below.
    rig.RunFor(200'000);
    EXPECT_TRUE(rig.WrittenAddresses().empty());
}

// A page shows the table's values: its sliders, selectors and switches in the mode being edited,
// the option groups, mutes and bypass flag from the global pages.
TEST(Pages, APageShowsTheTablesValues) {
    EditorRig rig;
    rig.w().show();
    ParamModel& m = rig.model();
    MainControls& c = rig.controls();
    // Per-mode values go into slot 1 and global ones into slot 0, so a page that read the wrong
    // slot for this mode would show a stale value.
    m.CurrentMode = kDanceSlot;
    struct Case {
        int page;
        int slot;
        int addr;
        int value;
        std::function<int()> shown;
    };
    const std::vector<Case> cases = {
        {4, 1, 1024, 77, [&] { return int(c.SliderAt(1024)->Value()); }},
        {4, 1, 1030, 1, [&] { return c.MyComboBox[0]->Value(); }},
        {4, 0, 2576, 1, [&] { return c.MyMute[0]->Value(); }},
        {4, 0, BypassAddr(4), 1, [&] { return c.cmdByPass->Value(); }},
        {7, 1, 1798, 1, [&] { return c.MyBTN[2]->Value(); }},
        {7, 0, 2581, 1, [&] { return c.MyMute[5]->Value(); }},
        {1, 0, SystemAddr::OptionFBX, 3, [&] { return c.OptionFBX[3]->Value() * 10 + c.OptionFBX[0]->Value(); }},
        {2, 0, SystemAddr::OptionFBX2, 1, [&] { return c.OptionFBX2[1]->Value(); }},
        {0, 0, SystemAddr::InputSelector, 2, [&] { return c.OptionInput[2]->Value() * 10 + c.OptionInput[1]->Value(); }},
        {0, 0, SystemAddr::SingleMuteBase + 1, 1, [&] { return c.SingleMute[1]->Value(); }},
        {0, 0, 2562, 44, [&] { return int(c.MyScrollBar[2]->Value()); }},
    };
    // Option groups are read as two buttons packed as tens and units: writing 3 to OptionFBX sets
    // OptionFBX[3] and clears OptionFBX[0], giving 1 * 10 + 0 = 10, and input selector 2 likewise
    // gives 10.
    const std::map<int, int> expected = {{SystemAddr::OptionFBX, 10}, {SystemAddr::InputSelector, 10}};
    for (const Case& k : cases) {
        m.ParamTable.at(k.slot, k.addr).Value = k.value;
        rig.w().cmdPage_Click(k.page);
        const auto e = expected.find(k.addr);
        EXPECT_EQ(k.shown(), e == expected.end() ? k.value : e->second) << "address " << k.addr;
    }
    // The output mutes go with their page's panel.
    rig.w().cmdPage_Click(0);
    EXPECT_FALSE(c.MyMute[0]->isVisibleTo(&rig.w()));
    rig.w().cmdPage_Click(4);
    EXPECT_TRUE(c.MyMute[0]->isVisibleTo(&rig.w()));
    EXPECT_FALSE(c.MyMute[2]->isVisibleTo(&rig.w()));
}

TEST(Pages, TheEffectPagesEqGroupStaysChosenAcrossPages) {
    EditorRig rig;
    rig.w().show();
    MainControls& c = rig.controls();
    rig.w().cmdPage_Click(3);
    rig.w().Command3_Click(2);
    auto check = [&] {
        EXPECT_EQ(rig.model().BandGroup, 2);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(c.Command3[g]->Value(), g == 2 ? 1 : 0);
        for (int i = 0; i < 15; ++i) {
            MScrollBar* fader = c.MyScrollBar[157 + i];
            // Fifteen faders form three groups of five; with group 2 chosen only i = 10 to 14,
            // that is MyScrollBar[167] to [171], show, each at the slot of its place in the group.
            EXPECT_EQ(Shows(rig.w(), fader), i / 5 == 2) << i;
            if (i / 5 == 2) {
                EXPECT_EQ(fader->pos(), c.bandSlots[i % 5]);
            }
        }
        const BandList& bands = rig.w().Graph().Response().Bands();
        ASSERT_EQ(bands.BandCount, 5);
        for (int n = 0; n < 5; ++n) EXPECT_EQ(bands[n].Address, 799 + n);
    };
    check();
    rig.w().cmdPage_Click(0);
    rig.w().cmdPage_Click(3);
    check();
}

TEST(Pages, AReducedDeviceGreysItsMissingPagesAtOnce) {
    for (DeviceModel model : {DeviceModel::Reduced, DeviceModel::Full}) {
        SimSettings s;
        s.model = model;
        EditorRig rig(s);
        rig.w().show();
        // Page 6 is chosen before connecting, so the check below shows the handshake moving the
        // window back to page 0.
        rig.w().cmdPage_Click(6);
        ASSERT_TRUE(rig.Connect());
        MainControls& c = rig.controls();
        const bool reduced = model == DeviceModel::Reduced;
        EXPECT_EQ(rig.model().CurrentPage, 0); // the handshake shows page 0
        EXPECT_TRUE(c.PictureMode(0)->isVisibleTo(&rig.w()));
        // Each pair names a button and the image it must draw when greyed; the image is only
        // checked on the reduced device, where the buttons are disabled.
        const std::vector<std::pair<MBtnFlag*, int>> buttons = {
            {c.cmdPage[2], 385}, {c.cmdPage[5], 386}, {c.OptionInput[2], 388}, {c.cmdRecordPage, 387}};
        for (auto [b, greyed] : buttons) {
            EXPECT_EQ(b->Enabled(), !reduced) << b->objectName().toStdString();
            if (reduced) {
                EXPECT_EQ(b->DrawnImage(), greyed) << b->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace orv::test
