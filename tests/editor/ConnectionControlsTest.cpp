#include "EditorRig.h"

#include "C_ProgressBar.h"
#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "UnopenedHidBackend.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

// The state the window shows of the link.
struct Seen {
    bool online;
    bool offlineMode;
    int indicator;
    std::string caption;
    std::string command1;
    bool conModeChecked;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Look(EditorRig& rig) {
    return {rig.link().Online,
            rig.link().OfflineMode,
            rig.controls().cmdConnectStatus->Value(),
            rig.w().windowTitle().toStdString(),
            rig.controls().Command1->text().toStdString(),
            rig.w().MenuItems().cmdConMode->isChecked()};
}

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "online " << s.online << ", offline mode " << s.offlineMode << ", indicator " << s.indicator << ", "
              << s.caption << ", " << s.command1 << ", con mode " << s.conModeChecked;
}

// Each connection command from the connected state, then its way back.
TEST(ConnectionControls, EachCommandSetsTheStateCaptionAndIndicator) {
    const std::string online = "Orvanta - 已联机", off = "Orvanta - 断开", offMode = "Orvanta - 脱机模式";
    struct Case {
        const char* what;
        std::function<void(frmEQ&)> press;
        Seen after;
        std::function<void(frmEQ&)> back; // null: no way back is tested
    };
    const std::vector<Case> cases = {
        {"the indicator", [](frmEQ& w) { w.cmdConnectStatus_Click(); }, {false, true, 2, online, "联机关闭", true},
         [](frmEQ& w) { w.cmdConnectStatus_Click(); }},
        {"Command1", [](frmEQ& w) { w.Command1_Click(); }, {false, true, 0, online, "联机关闭", true},
         [](frmEQ& w) { w.Command1_Click(); }},
        {"the menu item 脱机模式", [](frmEQ& w) { w.cmdOfflineMode_Click(); }, {false, true, 0, offMode, "联机开启", false},
         [](frmEQ& w) { w.cmdConMode_Click(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EditorRig rig;
        EXPECT_EQ(Look(rig), (Seen{false, false, 0, off, "联机开启", true}));
        ASSERT_TRUE(rig.Connect());
        EXPECT_EQ(Look(rig), (Seen{true, false, 1, online, "联机开启", true}));
        k.press(rig.w());
        EXPECT_EQ(Look(rig), k.after);
        // Offline: no handshake, no sync byte, no packet.
        const long reports = rig.device.reportsIn;
        rig.RunFor(3 * kSecond);
        EXPECT_EQ(rig.device.reportsIn, reports);
        EXPECT_FALSE(rig.link().Online);
        k.back(rig.w());
        EXPECT_FALSE(rig.link().OfflineMode);
        EXPECT_EQ(rig.controls().Command1->text().toStdString(), "联机开启");
        // The handshake resumes and the device answers.
        ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.link().Online; }, kSecond));
        EXPECT_EQ(rig.controls().cmdConnectStatus->Value(), 1);
        EXPECT_EQ(rig.w().windowTitle().toStdString(), online);
        EXPECT_TRUE(rig.ui.messages.empty());
    }
    // The menu item 联机模式 shows 断开 until the device answers.
    EditorRig rig;
    rig.w().cmdOfflineMode_Click();
    rig.w().cmdConMode_Click();
    EXPECT_EQ(Look(rig), (Seen{false, false, 0, off, "联机开启", true}));
}

TEST(ConnectionControls, WhatTheLinkTellsTheWindowShows) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    Connection& c = rig.w().ConnectionPart();
    MainControls& controls = rig.controls();
    c.ShowPreset(7);
    EXPECT_EQ(controls.cmdPreShow->Value(), 7);
    c.SetCommonLevelMax(1, 60);
    EXPECT_EQ(controls.MyScrollBar[1]->MaxValue(), 60);
    c.ShowModeButtons({1, {0, 1}, {0, 0}});
    EXPECT_EQ(controls.cmdBassAutoControl->Value(), 1);
    EXPECT_EQ(controls.cmdBassAutoControl2[1]->Value(), 1);
    EXPECT_EQ(controls.cmdBassMode[0]->Value(), 0);
    c.ShowProgress(true);
    EXPECT_TRUE(controls.C_ProgressBar1->isVisibleTo(&rig.w()));
    // The bar advances on the link's steps only while it shows the percentage.
    c.AdvanceProgress();
    EXPECT_EQ(controls.C_ProgressBar1->Value(), 0);
    controls.C_ProgressBar1->SetShowContent(1);
    c.AdvanceProgress();
    EXPECT_EQ(controls.C_ProgressBar1->Value(), 1);
    c.ShowProgress(false);
    EXPECT_FALSE(controls.C_ProgressBar1->isVisibleTo(&rig.w()));
    c.SetMainWindowEnabled(false);
    EXPECT_FALSE(rig.w().isEnabled());
    c.SetMainWindowEnabled(true);
    // Received bytes go to the link unchanged: a keep-alive resets its silence count.
    rig.link().SilenceTicks = 50;
    const std::uint8_t keepAlive = 0xFF;
    rig.w().USB_Comm_DataArrival({&keepAlive, 1});
    EXPECT_EQ(rig.link().SilenceTicks, 0);
}

// A device that is there but refuses the user: the window says why, once for each time it is plugged in.
TEST(ConnectionControls, ADeviceTheUserMayNotOpenIsToldOnceUntilItIsGoneOrOpens) {
    // A device the user may not open while `result` says so.
    UnopenedHidBackend backend;
    backend.error = "设备 /dev/hidraw3 存在但无权访问。";
    EditorRig rig({}, 1024, &backend);
    frmEQ& window = rig.w();
    window.show();

    // Each step: what the device does, then a second of the window's life.
    struct Step {
        const char* what;
        HidOpenResult device;
        std::function<void(frmEQ&)> act; // null: nothing
        std::size_t told;                // messages shown so far
    };
    const std::vector<Step> steps = {
        {"plugged in, refused", HidOpenResult::NoPermission, nullptr, 1},
        {"still refused: not again", HidOpenResult::NoPermission, nullptr, 1},
        {"unplugged", HidOpenResult::NotFound, nullptr, 1},
        {"plugged in again, still refused", HidOpenResult::NoPermission, nullptr, 2},
        {"unplugged again", HidOpenResult::NotFound, nullptr, 2},
        {"refused while offline mode is on", HidOpenResult::NoPermission,
         [](frmEQ& w) { w.cmdOfflineMode_Click(); }, 2},
        {"online mode again", HidOpenResult::NoPermission, [](frmEQ& w) { w.cmdConMode_Click(); }, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        backend.result = s.device;
        if (s.act) s.act(window);
        rig.RunFor(kSecond / 2); // the transport tries to open every 100 ms
        window.ConnectionPart().Timer1_Timer();
        EXPECT_EQ(rig.ui.messages.size(), s.told);
    }
    for (const auto& m : rig.ui.messages)
        EXPECT_EQ(m.text, backend.error);
    EXPECT_FALSE(rig.link().Online);
}

TEST(ConnectionControls, Command5ShowsTheGraphsRedrawRate) {
    EditorRig rig;
    rig.w().show();
    Connection& c = rig.w().ConnectionPart();
    c.Timer1_Timer();
    for (int i = 0; i < 3; ++i) rig.w().Graph().DrawGraph();
    c.Timer1_Timer();
    EXPECT_EQ(rig.controls().Command5->text(), QStringLiteral("3Hz"));
    c.Timer1_Timer();
    EXPECT_EQ(rig.controls().Command5->text(), QStringLiteral("0Hz"));
}

} // namespace
} // namespace orv::test
