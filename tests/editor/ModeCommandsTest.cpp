/*
 * Drives the main window's preset, file, mode and menu commands against the simulated device
 * through EditorRig. The commands covered are storing to and recalling device presets, opening and
 * saving preset files, the mode buttons with the automatic switch, the undo, redo, reset and copy
 * strip buttons, About, and the keyboard shortcuts. Each case builds its own rig, and the scripted
 * user interface plays the user: answers and paths are queued before the command that uses them,
 * and messages, dialog requests and their icons are logged. Results are read from the parameter
 * table, the device's working set and presets, the packets kept since StartCounting, and whether
 * the window and its progress bar are usable again.
 */
#include "EditorRig.h"

#include "C_ProgressBar.h"
#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "PresetFile.h"
#include "frmExitSave.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// A press and release on a flag button, where its left or right half answers.
void ClickButton(MBtnFlag* b, bool rightHalf = false) {
    // A quarter of the width lands in the left half and three quarters in the right, both at
    // mid-height. For a button 40 wide that is x = 10 or x = 30.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(rightHalf ? b->width() * 3 / 4 : b->width() / 4, b->height() / 2));
}

// Counts the kept packets whose byte 1 is the command and byte 2 its argument. Packets of two
// bytes or fewer are skipped, and nothing is kept unless StartCounting ran first.
int Packets(const EditorRig& rig, int cmd, int arg) {
    int n = 0;
    for (const auto& p : rig.device.packets)
        if (p.size() > 2 && p[1] == cmd && p[2] == arg) ++n;
    return n;
}

// Writes the rights straight into the table's singing slot, so no packet goes to the device. The
// cases use 0 for a guest and 1 for an administrator.
void SetRights(EditorRig& rig, int rights) { rig.model().ParamTable.at(kSingingSlot, SystemAddr::UserRights).Value = rights; }

// The store into "P03" (device preset 5) from the store menu, as each user and connection meets it.
TEST(ModeCommands, StoreIntoAUserPresetAsGuestAndWithRights) {
    struct Case {
        const char* what;
        int rights;
        bool online;
        int unanswered; // packets the device takes without a reply
        std::vector<std::string> messages;
        bool stored;
    };
    // A guest is refused whether online or not. An offline administrator gets neither a message
    // nor a packet. With 100 unanswered packets the store request is sent but never confirmed, so
    // a timeout is shown and nothing counts as stored.
    const std::vector<Case> cases = {
        {"guest", 0, true, 0, {kGuestRefusedText}, false},
        {"administrator", 1, true, 0, {kStoreDoneText}, true},
        {"guest offline", 0, false, 0, {kGuestRefusedText}, false},
        {"administrator offline", 1, false, 0, {}, false},
        {"administrator, the device does not confirm", 1, true, 100, {kTimeoutText}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EditorRig rig;
        ASSERT_TRUE(rig.Connect());
        // The device's working set differs from the preset it will be stored into.
        rig.controls().SliderAt(2560)->SetValue(61);
        rig.controls().SliderAt(2560)->RaiseEventScroll();
        SetRights(rig, k.rights);
        if (!k.online) rig.w().cmdOfflineMode_Click();
        rig.device.settings.faults.unanswered = k.unanswered;
        rig.StartCounting();
        bool busyWhileTold = false;
        // Runs while a message is shown and records whether the window was disabled with the bar
        // visible at that moment. The timeout alone uses the exclamation icon; the other messages
        // use the warning icon.
        rig.ui.onMessage = [&](const ScriptedUserInterface::Message& m) {
            busyWhileTold = !rig.w().isEnabled() && rig.controls().C_ProgressBar1->isVisible();
            EXPECT_EQ(m.icon, m.text == kTimeoutText ? MessageIcon::Exclamation : MessageIcon::Warning);
        };
        rig.w().Popups().cmdModeSave[2]->trigger();

        EXPECT_EQ(rig.ui.Texts(), k.messages);
        // The StorePreset packet for 5 goes out only online and with rights 1, including the
        // unconfirmed case, where it goes out but is not confirmed.
        EXPECT_EQ(Packets(rig, StorePreset, 5) > 0, k.online && k.rights == 1);
        EXPECT_EQ(rig.model().CurrentPreset, k.stored ? 5 : 0);
        EXPECT_EQ(rig.controls().cmdPreShow->Value(), k.stored ? 5 : 0);
        EXPECT_EQ(rig.device.Preset(5).at(kSingingSlot, 2560).Value == 61, k.stored);
        // The window and the bar were busy while the device stored; it is usable again either way.
        if (k.stored) {
            EXPECT_TRUE(busyWhileTold);
        }
        // A guest is refused before the window is made busy.
        if (k.rights == 0) {
            EXPECT_FALSE(busyWhileTold);
        }
        // Every case, even a timeout, must leave the window enabled and the bar hidden.
        EXPECT_TRUE(rig.w().isEnabled());
        EXPECT_FALSE(rig.controls().C_ProgressBar1->isVisibleTo(&rig.w()));
    }
}

// Preset 7 on the device is given values that differ from the start (address 15, the mode and the
// rights), so a recall that reads the preset back shows in the table, the mode buttons and
// cmdPreShow.
TEST(ModeCommands, RecallFromThePopupMenuReadsThePresetOnlyOnline) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.Preset(7).at(kSingingSlot, 15).Value = 33;
    rig.device.Preset(7).at(kSingingSlot, SystemAddr::CurrentMode).Value = 1;
    rig.device.Preset(7).at(kSingingSlot, SystemAddr::UserRights).Value = 1;

    ClickButton(rig.controls().cmdLoad);
    QMenu* recall = rig.w().Popups().recall;
    ASSERT_TRUE(recall->isVisible());
    QStringList items;
    // A disabled item would get a trailing "-", so the expected string also proves that every item
    // is enabled while online.
    for (QAction* a : recall->actions()) items << a->text() + (a->isEnabled() ? "" : "-");
    EXPECT_EQ(items.join(' '), "POP PRO STE P01 P02 P03 P04 P05 P06 P07");
    rig.w().Popups().cmdModeLoad[7]->trigger();
    // The popup is closed so the later click on cmdLoad opens it afresh.
    recall->hide();

    EXPECT_EQ(rig.model().CurrentPreset, 7);
    EXPECT_EQ(rig.device.currentPreset, 7);
    EXPECT_EQ(rig.controls().cmdPreShow->Value(), 7);
    EXPECT_EQ(rig.model().ParamTable.at(kSingingSlot, 15).Value, 33);
    EXPECT_EQ(rig.model().CurrentMode, 1);
    EXPECT_EQ(rig.controls().cmdBassMode[1]->Value(), 1);
    EXPECT_EQ(rig.model().ParamTable.at(kSingingSlot, SystemAddr::UserRights).Value, 1);
    EXPECT_TRUE(rig.w().isEnabled());
    EXPECT_TRUE(rig.ui.messages.empty());

    // Offline the items are grey, and a recall does nothing and says nothing.
    rig.w().cmdOfflineMode_Click();
    rig.StartCounting();
    ClickButton(rig.controls().cmdLoad);
    EXPECT_FALSE(rig.w().Popups().cmdModeLoad[0]->isEnabled());
    recall->hide();
    // Called directly, because the greyed item cannot be triggered. It must still do nothing: no
    // packet since StartCounting, no message, and the preset stays 7.
    rig.w().cmdModeLoad_Click(0);
    EXPECT_EQ(rig.model().CurrentPreset, 7);
    EXPECT_TRUE(rig.device.packets.empty());
    EXPECT_TRUE(rig.ui.messages.empty());
}

// A preset file that differs from the start-up table in both modes and on the global pages.
std::unique_ptr<ParamModel> EditedPreset() {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    m->ParamTable.at(kSingingSlot, 3).Gain = 301;
    m->ParamTable.at(kDanceSlot, 3).Gain = 199;
    m->ParamTable.at(kSingingSlot, 2560).Value = 44;
    for (int slot : {0, 1}) m->ParamTable.at(slot, 260).Gain = 277; // shared by both modes
    return m;
}

TEST(ModeCommands, OpeningAPresetFileWritesItIntoTheCurrentPresetAndReadsItBack) {
    struct Case {
        const char* what;
        bool online;
        std::string file;  // "" cancels the dialog
        std::vector<std::string> messages;
        bool written;
    };
    // Offline is refused before any dialog opens, so openRequests stays empty. With no queued path
    // the dialog returns nothing, which is a cancel. The short file is 100 zero bytes, and the
    // reader's message gives that length against the expected one.
    const std::vector<Case> cases = {
        {"offline: refused before any dialog", false, "good.Orv02", {kDeviceOfflineText}, false},
        {"cancelled", true, "", {}, false},
        {"a file that does not exist ends silently", true, "missing.Orv02", {}, false},
        {"a file the reader refuses", true, "short.Orv02", {"文件长度不足 (100 字节，应为 252000 字节)，不是有效的配置文件。"}, false},
        {"a good file", true, "good.Orv02", {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EditorRig rig;
        ASSERT_TRUE(rig.Connect());
        // Both files go in the "mode" folder inside the rig's temporary folder, the folder the
        // open dialog must start in.
        const fs::path folder = fs::path(rig.folder.path().toStdString()) / "mode";
        const auto preset = EditedPreset();
        ASSERT_TRUE(WritePresetFile((folder / "good.Orv02").string(), preset->ParamTable));
        QFile shortFile(QString::fromStdString((folder / "short.Orv02").string()));
        ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
        shortFile.write(QByteArray(100, '\0'));
        shortFile.close();
        if (!k.online) rig.w().cmdOfflineMode_Click();
        // An edit to undo: the history goes with an opened file.
        rig.controls().SliderAt(5)->SetValue(260);
        rig.controls().SliderAt(5)->RaiseEventScroll();
        rig.StartCounting();
        if (!k.file.empty()) rig.ui.paths.push_back((folder / k.file).string());

        rig.w().cmdOpen_Click();

        EXPECT_EQ(rig.ui.Texts(), k.messages);
        EXPECT_EQ(rig.ui.openRequests.size(), k.online ? 1u : 0u);
        if (k.online) {
            EXPECT_EQ(rig.ui.openRequests[0].title, "浏览配置文件");
            EXPECT_EQ(rig.ui.openRequests[0].filterDescription, "音响配置文件 (*.Orv02)");
            EXPECT_EQ(fs::path(rig.ui.openRequests[0].initialFolder), folder);
        }
        // A good file arrives as 11 WriteBlock packets with argument 0. Every other case sends
        // none.
        EXPECT_EQ(Packets(rig, WriteBlock, 0), k.written ? 11 : 0); // the singing and the global blocks
        EXPECT_EQ(PresetEqual(rig.model(), preset->ParamTable, rig.device.Preset(0)), k.written);
        // The editor shows what the device read back.
        EXPECT_EQ(PresetEqual(rig.model(), preset->ParamTable, rig.model().ParamTable), k.written);
        EXPECT_EQ(rig.w().Undo().UndoPos == -1, k.written);
        EXPECT_EQ(rig.model().CurrentPreset, 0);
        EXPECT_TRUE(rig.w().isEnabled());
    }
}

// The extension is compared case-insensitively, so "b.ORV02" is kept as it is. "e.Orv0" and
// "f.txt" do not end in it and get ".Orv02" appended, and in those cases the chosen name itself
// must not be created.
TEST(ModeCommands, SavingAddsTheExtensionUnlessTheNameHasItInAnyCase) {
    // No Connect: saving reads only the table, so the window is only shown.
    EditorRig rig; // no device: saving needs none
    rig.w().show();
    rig.model().ParamTable.at(kSingingSlot, 2561).Value = 71;
    const fs::path folder = fs::path(rig.folder.path().toStdString()) / "mode";
    const std::vector<std::pair<std::string, std::string>> names = {
        {"abc", "abc.Orv02"}, {"b.ORV02", "b.ORV02"}, {"c.orv02", "c.orv02"}, {"d.oRv02", "d.oRv02"},
        {"e.Orv0", "e.Orv0.Orv02"}, {"f.txt", "f.txt.Orv02"},
    };
    for (const auto& [chosen, written] : names) {
        SCOPED_TRACE(chosen);
        rig.ui.paths.push_back((folder / chosen).string());
        rig.w().cmdSave_Click();
        EXPECT_EQ(rig.ui.saveRequests.back().title, "保存配置文件");
        RecordTable back;
        ASSERT_TRUE(ReadPresetFile((folder / written).string(), back));
        EXPECT_EQ(back.at(kSingingSlot, 2561).Value, 71);
        EXPECT_EQ(fs::file_size(folder / written), kPresetFileBytes);
        if (chosen != written) {
            EXPECT_FALSE(fs::exists(folder / chosen));
        }
    }
    EXPECT_TRUE(rig.ui.messages.empty());

    // A cancelled dialog writes nothing.
    const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    rig.w().cmdSave_Click();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before);

    // The dialog asked about "abc"; "abc.Orv02" exists, so the editor asks before replacing it.
    rig.model().ParamTable.at(kSingingSlot, 2561).Value = 72;
    // Choosing "abc" resolves to the existing "abc.Orv02", so the editor asks first. "No" leaves
    // the 71 written before; "Yes" writes the new 72.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        rig.ui.paths.push_back((folder / "abc").string());
        rig.ui.answers.push_back(answer);
        rig.w().cmdSave_Click();
        EXPECT_EQ(rig.ui.Last().text, kOverwriteModeText);
        RecordTable back;
        ASSERT_TRUE(ReadPresetFile((folder / "abc.Orv02").string(), back));
        EXPECT_EQ(back.at(kSingingSlot, 2561).Value, answer == MessageAnswer::Yes ? 72 : 71);
    }
    // A name the dialog itself asked about is not asked about again.
    const std::size_t told = rig.ui.messages.size();
    // The chosen name already ends in the extension, so the file dialog itself is taken to have
    // asked about it. No second question is logged.
    rig.ui.paths.push_back((folder / "abc.Orv02").string());
    rig.w().cmdSave_Click();
    EXPECT_EQ(rig.ui.messages.size(), told);
}

// The buttons vector lists, in order, the two mode buttons, the two automatic-switch buttons and
// the SubOut page's switch.
TEST(ModeCommands, ModeButtonsAndTheAutomaticSwitch) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    MainControls& c = rig.controls();
    const ParamModel& m = rig.model();
    // Raises slider 5 by 3 over the current mode's gain. EndBurst closes the undo step, so each
    // mode change below can be seen to clear a non-empty history.
    auto edit = [&] {
        c.SliderAt(5)->SetValue(m.ParamTable.at(m.CurrentMode, 5).Gain + 3.0f);
        c.SliderAt(5)->RaiseEventScroll();
        rig.w().Undo().EndBurst();
        ASSERT_GE(rig.w().Undo().UndoPos, 0);
    };
    auto buttons = [&] {
        return std::vector<int>{c.cmdBassMode[0]->Value(), c.cmdBassMode[1]->Value(), c.cmdBassAutoControl2[0]->Value(),
                                c.cmdBassAutoControl2[1]->Value(), c.cmdBassAutoControl->Value()};
    };
    auto device = [&](int addr) { return rig.device.Working().at(kSingingSlot, addr).Value; };

    // Dance mode: the table, the device and the buttons follow; the history starts again.
    edit();
    rig.StartCounting();
    // The right-hand mode button selects mode 1. Only the CurrentMode address is written to the
    // device, and the history is cleared.
    ClickButton(c.cmdBassMode[1]);
    EXPECT_EQ(m.CurrentMode, 1);
    EXPECT_EQ(m.ParamTable.at(kSingingSlot, SystemAddr::CurrentMode).Value, 1);
    EXPECT_EQ(device(SystemAddr::CurrentMode), 1);
    EXPECT_EQ(buttons(), (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_EQ(rig.w().Undo().UndoPos, -1);
    EXPECT_EQ(rig.WrittenAddresses(), std::vector<int>{SystemAddr::CurrentMode});

    // Automatic switching on: no mode shows as chosen, the per-mode bands are locked on the graph.
    edit();
    ClickButton(c.cmdBassAutoControl2[1]);
    EXPECT_EQ(m.AutoModeControl, 1);
    EXPECT_EQ(buttons(), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(device(SystemAddr::AutoModeControl), 1);
    EXPECT_EQ(rig.w().Undo().UndoPos, -1);
    EXPECT_TRUE(rig.w().Graph().Response().GraphLocked());

    // A mode button is refused meanwhile, and changes nothing.
    rig.StartCounting();
    // While automatic switching is on, a mode button only shows kAutoModeLockedText. The mode, the
    // buttons and the device stay as they were: no packet since StartCounting.
    ClickButton(c.cmdBassMode[0]);
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kAutoModeLockedText});
    EXPECT_EQ(m.CurrentMode, 1);
    EXPECT_EQ(buttons(), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_TRUE(rig.device.packets.empty());

    // Off again with the switch of the SubOut page (its left half): the mode of the table shows again.
    rig.w().cmdPage_Click(SubOut);
    ClickButton(c.cmdBassAutoControl, false);
    EXPECT_EQ(m.AutoModeControl, 0);
    EXPECT_EQ(buttons(), (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_EQ(device(SystemAddr::AutoModeControl), 0);
    EXPECT_FALSE(rig.w().Graph().Response().GraphLocked());
    ClickButton(c.cmdBassAutoControl, true);
    EXPECT_EQ(buttons(), (std::vector<int>{0, 0, 0, 1, 1}));
}

// Every strip action must reach the device's working set as well as the table. Reset takes its
// value from the reserved slot.
TEST(ModeCommands, StripButtonsUndoRedoResetAndCopy) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    MainControls& c = rig.controls();
    ParamModel& m = rig.model();
    auto gain = [&](int slot) { return m.ParamTable.at(slot, 3).Gain; };
    auto deviceGain = [&] { return rig.device.Working().at(kSingingSlot, 3).Gain; };
    const int start = gain(0);
    c.SliderAt(3)->SetValue(300);
    c.SliderAt(3)->RaiseEventScroll();

    ClickButton(c.cmdUndo);
    EXPECT_EQ(gain(0), start);
    EXPECT_EQ(deviceGain(), start);
    ClickButton(c.cmdRedo);
    EXPECT_EQ(gain(0), 300);
    EXPECT_EQ(deviceGain(), 300);
    ClickButton(c.cmdReset);
    EXPECT_EQ(gain(0), m.ParamTable.at(kReservedSlot, 3).Gain);
    EXPECT_EQ(deviceGain(), gain(0));

    // The copy asks first; the page then shows the table, also what changed behind the controls.
    c.SliderAt(3)->SetValue(321);
    c.SliderAt(3)->RaiseEventScroll();
    // A change made straight in the table, with no control involved, shows on slider 0 only after
    // a confirmed copy, because the copy refreshes the page from the table.
    m.ParamTable.at(kSingingSlot, 0).Gain = 123;
    // "No" leaves the dance slot and the device untouched and logs only the question; "Yes" copies
    // 321 into slot 1 and on the device, then logs the completion message.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        rig.ui.answers.push_back(answer);
        ClickButton(c.cmdModeCopy);
        const bool copied = answer == MessageAnswer::Yes;
        EXPECT_EQ(gain(1) == 321, copied);
        EXPECT_EQ(rig.device.Working().at(kDanceSlot, 3).Gain == 321, copied);
        EXPECT_EQ(c.SliderAt(0)->Value() == 123.0f, copied);
        EXPECT_EQ(rig.ui.Last().text, copied ? "完成!" : "确认要将当前演唱模式数据复制到劲舞模式吗？");
        EXPECT_TRUE(rig.w().isEnabled());
    }
}

// For each device model, About is checked once offline, where the text must name the program, its
// version and licence and say it is not connected. After connecting, the text must also name the
// model variant.
TEST(ModeCommands, AboutNamesTheProgramTheDeviceAndTheLicence) {
    for (DeviceModel model : {DeviceModel::Full, DeviceModel::Reduced}) {
        SimSettings settings;
        settings.model = model;
        EditorRig rig(settings);
        rig.w().show();
        rig.w().MenuItems().CmdAbout->trigger();
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.Last().icon, MessageIcon::Information);
        const std::string offline = rig.ui.Last().text;
        for (const char* part : {"Orvanta " ORVANTA_VERSION, "MV520", "未联机", "MIT", "Copyright (c)"})
            EXPECT_NE(offline.find(part), std::string::npos) << part << " in\n" << offline;

        ASSERT_TRUE(rig.Connect());
        rig.w().CmdAbout_Click();
        const char* connected = model == DeviceModel::Full ? "MV520 完整型号" : "MV520 精简型号";
        EXPECT_NE(rig.ui.Last().text.find(connected), std::string::npos) << rig.ui.Last().text;
    }
}

TEST(ModeCommands, MenuItemsAndShortcutsRunTheCommands) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    frmEQ& w = rig.w();
    const frmEQ::Menus& menus = w.MenuItems();
    for (QAction* a : {menus.cmdOpen, menus.cmdSave, menus.cmdExit, menus.cmdOption, menus.cmdSetupPassword, menus.cmdConMode,
                       menus.cmdOfflineMode, menus.CmdAbout})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // Shortcuts reach the window only once it is active, so the test waits for that before typing
    // into the graph.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ParamModel& m = rig.model();
    auto levels = [&] {
        return std::vector<int>{m.ParamTable.at(kSingingSlot, 2560).Value, m.ParamTable.at(kSingingSlot, 2561).Value,
                                m.ParamTable.at(kSingingSlot, 2562).Value};
    };
    const std::vector<int> levelsBefore = levels();
    rig.controls().SliderAt(3)->SetValue(300);
    rig.controls().SliderAt(3)->RaiseEventScroll();
    QWidget* focus = &w.Graph();
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    // 250 is the gain before the edit to 300. Ctrl+Shift+Z redoes just as Ctrl+Y does.
    EXPECT_EQ(m.ParamTable.at(kSingingSlot, 3).Gain, 250);
    QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m.ParamTable.at(kSingingSlot, 3).Gain, 300);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m.ParamTable.at(kSingingSlot, 3).Gain, 300);
    QTest::keyClick(focus, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(m.CurrentPage, 2);
    // With the reduced model applied, Ctrl+6 has no page to go to and the page stays 2.
    w.ApplyDeviceModel(true);
    QTest::keyClick(focus, Qt::Key_6, Qt::ControlModifier); // the reduced model has no AuxOut
    EXPECT_EQ(m.CurrentPage, 2);
    // No paths are queued, so both dialogs cancel; the test only counts that each was requested.
    QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(rig.ui.saveRequests.size(), 1u);
    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(rig.ui.openRequests.size(), 1u);
    // Ctrl with a level letter is no typed letter: Ctrl+S above stepped no level either.
    for (Qt::Key k : {Qt::Key_Q, Qt::Key_A, Qt::Key_W, Qt::Key_E, Qt::Key_D}) QTest::keyClick(focus, k, Qt::ControlModifier);
    EXPECT_EQ(levels(), levelsBefore);
}

} // namespace
} // namespace orv::test
