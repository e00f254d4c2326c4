#include "EditorRig.h"

#include "MBtnFlag.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "frmEffect.h"
#include "frmExitSave.h"
#include "frmProgramManager.h"
#include "frmRec.h"
#include "frmSet.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orv::test {
namespace {

struct WindowsRig : EditorRig {
    WindowsRig() {
        EXPECT_TRUE(Connect());
        StartCounting();
    }
    SecondaryWindows& secondary() { return w().SecondaryPart(); }
    static void Slide(MScrollBar* s, float value) {
        s->SetValue(value);
        s->RaiseEventScroll();
    }
    // The WriteParam packets of `addr` the device received: (slot byte, value).
    std::vector<std::pair<int, int>> Writes(int addr) const {
        std::vector<std::pair<int, int>> out;
        for (const auto& p : device.packets)
            if (p[1] == WriteParam && p[3] * kPageSize + p[4] == addr) out.emplace_back(p[2], p[6] * 250 + p[7]);
        return out;
    }
    // Runs `act` inside the modal window that `open` shows, then closes that window.
    void InsideModal(const std::function<void()>& open, const std::function<void(QDialog&)>& act) {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            acted = true;
            act(*dialog);
            dialog->close();
        });
        open();
        EXPECT_TRUE(acted);
    }
    // A slider's enabled state seen from inside the reply wait of its packet.
    bool EnabledDuringItsSend(MScrollBar* s, float value) {
        bool seen = true;
        loop.afterEvents = [&] {
            if (link().Waiting) seen = seen && s->Enabled();
        };
        Slide(s, value);
        loop.afterEvents = nullptr;
        return seen;
    }
};

// "设备选项" and "设置安装者密码" each open one window that does not block the main window; opening it
// again brings the same window forward.
TEST(SecondaryWindows, TheMenusOpenOneDeviceControlAndOnePasswordWindow) {
    WindowsRig rig;
    const frmEQ::Menus& menus = rig.w().MenuItems();
    menus.cmdOption->trigger();
    frmSet* set = rig.secondary().DeviceControl();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->isVisible());
    EXPECT_FALSE(set->isModal());
    EXPECT_TRUE(set->DeviceControlOpen);
    EXPECT_EQ(set->windowTitle(), QStringLiteral("设备控制"));
    EXPECT_EQ(set->size(), QSize(720, 230));
    menus.cmdOption->trigger();
    EXPECT_EQ(rig.secondary().DeviceControl(), set);

    menus.cmdSetupPassword->trigger();
    frmProgramManager* password = rig.secondary().PasswordWindow();
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->isVisible());
    EXPECT_EQ(password->windowTitle(), QStringLiteral("密码管理"));
    password->Text9->setText(QStringLiteral("12"));
    menus.cmdSetupPassword->trigger();
    EXPECT_EQ(rig.secondary().PasswordWindow(), password);
    EXPECT_EQ(password->Text9->text(), QStringLiteral("12")) << "brought forward, not opened afresh";

    // The page refresh reloads the device control window while it is open, and only then.
    rig.model().ParamTable.at(0, 2565).Value = 44;
    rig.w().RefreshPage();
    EXPECT_EQ(set->MyScrollBar(3)->Value(), 44.0f);
    set->close();
    EXPECT_FALSE(set->DeviceControlOpen);
    rig.model().ParamTable.at(0, 2565).Value = 45;
    rig.w().RefreshPage();
    EXPECT_EQ(set->MyScrollBar(3)->Value(), 44.0f);
    EXPECT_TRUE(rig.device.packets.empty());
}

// The common-level limits act on the main window's level sliders at once; every change is written into
// slot 0 and sent while online, the slider disabled while its packet is in flight, and offline the
// changes stay in the table.
TEST(frmSet, ALimitActsAtOnceAndEveryChangeIsWrittenAndSent) {
    WindowsRig rig;
    rig.model().ParamTable.at(0, 2564).Value = 5;
    rig.w().cmdOption_Click();
    frmSet& set = *rig.secondary().DeviceControl();
    EXPECT_EQ(set.MComboBox1(0)->Value(), 5) << "the selectors show the table when the window opens";
    EXPECT_TRUE(rig.device.packets.empty()) << "loading sends nothing";

    MScrollBar* firstLevel = rig.controls().MyScrollBar[0];
    EXPECT_FALSE(rig.EnabledDuringItsSend(set.MyScrollBar(0), 60));
    EXPECT_EQ(firstLevel->MaxValue(), 60);
    EXPECT_TRUE(set.MyScrollBar(0)->Enabled());
    EXPECT_EQ(rig.model().ParamTable.at(0, 2568).Value, 60);
    EXPECT_EQ(rig.device.Working().at(0, 2568).Value, 60);
    WindowsRig::Slide(set.MyScrollBar(4), 25);
    EXPECT_EQ(rig.device.Working().at(0, 2566).Value, 25);
    EXPECT_EQ(firstLevel->MaxValue(), 60);

    set.MComboBox1(1)->SetValue(1); // "手动"
    emit set.MComboBox1(1)->ItemSelected(1);
    EXPECT_EQ(set.SelectorAddress(1), 2571);
    EXPECT_EQ(rig.model().ParamTable.at(0, 2571).Value, 1);
    EXPECT_EQ(rig.Writes(2571), (std::vector<std::pair<int, int>>{{0, 1}}));

    // The fourth selector is disabled: greyed, and it does not open.
    MComboBox* trim = set.MComboBox1(3);
    EXPECT_FALSE(trim->Enabled());
    EXPECT_EQ(trim->DrawnImages().back(), 316);
    QTest::mouseClick(trim, Qt::LeftButton);
    EXPECT_FALSE(trim->Dropped());

    rig.w().cmdOfflineMode_Click();
    rig.device.packets.clear();
    WindowsRig::Slide(set.MyScrollBar(2), 30);
    set.MComboBox1(2)->SetValue(3);
    emit set.MComboBox1(2)->ItemSelected(3);
    EXPECT_EQ(rig.model().ParamTable.at(0, 2570).Value, 30);
    EXPECT_EQ(rig.controls().MyScrollBar[2]->MaxValue(), 30);
    EXPECT_EQ(rig.model().ParamTable.at(0, 2596).Value, 3);
    EXPECT_TRUE(rig.device.packets.empty());
    EXPECT_TRUE(rig.ui.messages.empty());
}

// The reverb details are shared by both modes: in dance mode a change goes into both slots, and the
// packet (which takes the dance slot) carries it.
TEST(frmEffect, InDanceModeADetailGoesIntoBothSlotsAndItsPacketCarriesIt) {
    WindowsRig rig;
    rig.model().CurrentMode = kDanceSlot;
    rig.model().ParamTable.at(0, 785).Value = 120; // loaded from slot 0
    rig.model().ParamTable.at(1, 785).Value = 7;
    for (int slot : {0, 1}) rig.model().ParamTable.at(slot, 810).Value = 0; // "用户定义": the button opens the window
    rig.w().cmdPage_Click(Effect);
    ASSERT_TRUE(rig.controls().MBtnFlag2->Enabled());
    rig.InsideModal([&] { rig.w().MBtnFlag2_Click(); }, [&](QDialog& d) {
        auto* effect = dynamic_cast<frmEffect*>(&d);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect, rig.secondary().EffectWindow());
        EXPECT_EQ(effect->windowTitle(), QStringLiteral("专业设置"));
        EXPECT_EQ(effect->size(), QSize(744, 223));
        EXPECT_EQ(effect->MyScrollBar(6)->Value(), 120.0f);
        MScrollBar* space = effect->MyScrollBar(5);
        EXPECT_FALSE(rig.EnabledDuringItsSend(space, 40));
        EXPECT_EQ(space->Position(), 15);
        EXPECT_TRUE(space->Enabled());
    });
    for (int slot : {0, 1}) EXPECT_EQ(rig.model().ParamTable.at(slot, 790).Value, 40) << slot;
    EXPECT_EQ(rig.Writes(790), (std::vector<std::pair<int, int>>{{1, 40}}));
    EXPECT_EQ(rig.device.Working().at(1, 790).Value, 40);
    EXPECT_EQ(rig.secondary().EffectWindow(), nullptr) << "made afresh for every showing";
}

// The recording window shows slot 0 of both recording pages, the two last items loaded but never
// drawn; offline a fader changes the table only. Reading the device closes it.
TEST(frmRec, LoadsSlotZeroAndOfflineChangesStayInTheTable) {
    WindowsRig rig;
    for (int item = 0; item <= 8; ++item) {
        rig.model().ParamTable.at(0, 2048 + item).Value = 10 + item;
        rig.model().ParamTable.at(0, 2304 + item).Value = 30 + item;
    }
    rig.w().cmdOfflineMode_Click();
    rig.device.packets.clear();
    const int slotOne = rig.model().ParamTable.at(1, 2306).Value;
    rig.InsideModal([&] { rig.w().cmdRecordPage_Click(); }, [&](QDialog& d) {
        auto* rec = dynamic_cast<frmRec*>(&d);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->windowTitle(), QStringLiteral("录音调节"));
        EXPECT_EQ(rec->size(), QSize(850, 630));
        const std::pair<int, int> expected[] = {{0, 2048}, {6, 2054}, {7, 2304}, {13, 2310}, {14, 2055}, {15, 2311}, {16, 2056}, {17, 2312}};
        for (auto [index, addr] : expected) {
            EXPECT_EQ(rec->MyScrollBar(index)->Addr(), addr) << index;
            EXPECT_EQ(rec->MyScrollBar(index)->Value(), float(rig.model().ParamTable.at(0, addr).Value)) << index;
        }
        EXPECT_EQ(rec->MyScrollBar(0)->y(), 73);
        EXPECT_EQ(rec->MyScrollBar(7)->y(), 360);
        for (int hidden : {16, 17}) {
            EXPECT_FALSE(rec->MyScrollBar(hidden)->TVisible());
            EXPECT_FALSE(QRect(QPoint(), rec->size()).intersects(rec->MyScrollBar(hidden)->geometry()));
        }
        WindowsRig::Slide(rec->MyScrollBar(9), 120); // 话筒音量 of the right side
    });
    EXPECT_EQ(rig.model().ParamTable.at(0, 2306).Value, 120);
    EXPECT_EQ(rig.model().ParamTable.at(1, 2306).Value, slotOne) << "a global page lives in slot 0";
    EXPECT_TRUE(rig.device.packets.empty());

    rig.InsideModal([&] { rig.w().cmdRecordPage_Click(); }, [&](QDialog& d) {
        rig.w().CloseRecordingWindow();
        EXPECT_FALSE(d.isVisible());
    });
}

// The sign-offs leave even when the editor closes with the password window open: the link no longer
// waits then, but each packet goes out once.
TEST(SecondaryWindows, ClosingTheEditorSignsThePasswordsOff) {
    WindowsRig rig;
    rig.w().cmdSetupPassword_Click();
    frmProgramManager& pm = *rig.secondary().PasswordWindow();
    pm.Text9->setText(QStringLiteral("123456"));
    pm.Command5->click();
    pm.Text8->setText(QStringLiteral("1234"));
    pm.Command4->click();
    ASSERT_TRUE(rig.device.adminProven && rig.device.lockProven);
    rig.ui.answers = {MessageAnswer::No};
    rig.w().close();
    EXPECT_TRUE(rig.w().Unloaded());
    EXPECT_FALSE(pm.isVisible());
    std::vector<std::pair<int, int>> signOffs;
    for (const auto& p : rig.device.packets)
        if (p[1] == PasswordCommand && p[4] == 2) signOffs.emplace_back(p[3], p[4]);
    EXPECT_EQ(signOffs, (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));
    EXPECT_FALSE(rig.device.adminProven);
    EXPECT_FALSE(rig.device.lockProven);
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kSaveOnExitQuestion});
}

// After "来宾", the store menu and the save dialog refuse to store a preset.
TEST(SecondaryWindows, AfterChoosingGuestTheStoreMenuAndTheSaveDialogRefuse) {
    WindowsRig rig;
    rig.w().cmdSetupPassword_Click();
    frmProgramManager& pm = *rig.secondary().PasswordWindow();
    pm.Text9->setText(QStringLiteral("123456"));
    pm.Command5->click();
    pm.Option2[1]->click();
    rig.w().cmdModeSave_Click(0);
    EXPECT_EQ(rig.ui.Last().text, kStoreDoneText) << "an administrator stores";
    pm.Option2[0]->click();
    EXPECT_EQ(rig.device.Working().at(0, SystemAddr::UserRights).Value, 0);

    rig.device.packets.clear();
    rig.ui.messages.clear();
    rig.w().cmdModeSave_Click(0);
    rig.ui.answers = {MessageAnswer::Yes};
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<frmExitSave*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Command1_Click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->Command2_Click();
    });
    rig.w().close();
    EXPECT_EQ(rig.ui.Texts(), (std::vector<std::string>{kGuestRefusedText, kSaveOnExitQuestion, kGuestRefusedText}));
    for (const auto& p : rig.device.packets) EXPECT_NE(p[1], StorePreset);
}

} // namespace
} // namespace orv::test
