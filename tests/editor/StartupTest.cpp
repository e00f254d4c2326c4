/*
 * Checks the editor window as it first opens: its caption, menus, button texts, which timers run
 * and at what interval, and the build of page 0 on the first activation only. It also checks how
 * the window's height follows the screen's height, and where presets are kept. Each test builds
 * its own rig or window and temporary folder, so no state carries from one test to the next.
 */
#include "EditorRig.h"

#include "MBtnFlag.h"
#include "MScrollBar.h"
#include "SimulatedHidBackend.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

namespace orv::test {
namespace {

// A fresh window starts with connect mode checked and offline mode unchecked, on page 0, with an
// empty undo history (UndoPos -1).
TEST(Startup, CaptionMenusAndTimersAsTheWindowOpens) {
    EditorRig rig;
    frmEQ& w = rig.w();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta - 断开"));
    EXPECT_TRUE(w.MenuItems().cmdConMode->isChecked());
    EXPECT_FALSE(w.MenuItems().cmdOfflineMode->isChecked());
    EXPECT_EQ(rig.controls().Command1->text(), QStringLiteral("联机开启"));
    EXPECT_EQ(rig.controls().Command5->text(), QStringLiteral("0Hz"));
    EXPECT_EQ(rig.controls().cmdConnectStatus->Value(), 0);
    EXPECT_EQ(rig.model().CurrentPage, 0);
    EXPECT_EQ(rig.model().PendingSendBand, 255);
    EXPECT_EQ(w.Undo().UndoPos, -1);
    // The streamed text is built only when the expectation fails, so front() is read only when
    // some message was recorded.
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.ui.Texts().front(); // every tag bound

    Connection& c = w.ConnectionPart();
    // Each timer's state is sampled once, right after construction; the loop below then expects
    // only the two named in running to be active.
    const std::vector<std::pair<const char*, bool>> timers = {
        {"Timer1", c.Timer1.isActive()},
        {"tmrMoveWindow", c.tmrMoveWindow.isActive()},
        {"tmrMoveTimeout", c.tmrMoveTimeout.isActive()},
        {"tmrDrawWave", w.Graph().tmrDrawWave().isActive()},
        {"tmrNoOper", w.Graph().tmrNoOper().isActive()},
        {"tmrGradient", w.Graph().tmrGradient().isActive()},
        {"tmrLongPress", c.tmrLongPress.isActive()},
        {"Timer7", c.Timer7.isActive()},
        {"Timer5", c.Timer5.isActive()},
    };
    const std::set<std::string> running = {"Timer1", "tmrMoveWindow"};
    // Active must match membership in running, and the timer's name goes with any failure.
    for (auto [name, active] : timers) EXPECT_EQ(active, running.count(name) == 1) << name;
    EXPECT_EQ(c.Timer1.interval(), 1000);
    EXPECT_EQ(c.tmrMoveWindow.interval(), 150);
    EXPECT_EQ(c.Timer5.interval(), 700);
}

// The window's own Qt host: the base tick runs from creation, the reply timer waits for a packet.
TEST(Startup, TheLinkTicksFromTheWindowsCreation) {
    SteadyClock clock;
    SimulatedDevice device(clock);
    SimulatedHidBackend backend(device);
    ScriptedUserInterface ui;
    QTemporaryDir folder;
    EditorEnvironment env;
    env.backend = &backend;
    env.ui = &ui;
    env.programFolder = folder.path();
    // The window is built straight from the environment rather than through EditorRig, with the
    // simulated backend, scripted UI and a temporary program folder.
    frmEQ w(env);
    // ASSERT stops the test before the null timer could be dereferenced below.
    ASSERT_NE(w.ConnectionPart().tmrCommBaseTicks, nullptr);
    EXPECT_TRUE(w.ConnectionPart().tmrCommBaseTicks->isActive());
    EXPECT_EQ(w.ConnectionPart().tmrCommBaseTicks->interval(), 50);
    EXPECT_FALSE(w.ConnectionPart().TimeOuter->isActive());
    w.Link().Closing = true;
}

// The first activation builds page 0 once: the common levels from the table, the band faders from
// the band list; a later activation rebuilds nothing.
TEST(Startup, TheFirstActivationBuildsTheFirstPageOnce) {
    EditorRig rig;
    MainControls& c = rig.controls();
    // Set before show, so the first activation must read them: address 2561 is 2560 + 1 and feeds
    // MyScrollBar[1], and address 3 feeds the fader at SliderAt(3).
    rig.model().ParamTable.at(0, 2561).Value = 61;
    rig.model().ParamTable.at(0, 3).Gain = 290;
    EXPECT_FALSE(rig.w().Activated());
    EXPECT_FALSE(c.cmdReset->BackgroundReady());
    rig.w().show();
    ASSERT_TRUE(rig.w().Activated());
    EXPECT_EQ(c.MyScrollBar[1]->Value(), 61.0f);
    EXPECT_EQ(c.SliderAt(3)->Value(), 290.0f);
    EXPECT_TRUE(c.cmdReset->BackgroundReady());
    EXPECT_TRUE(c.SliderAt(0)->BackgroundReady());
    EXPECT_FALSE(c.SliderAt(256)->BackgroundReady()); // other pages wait for their first showing
    // The capture count taken after the first build; an unchanged count later proves no rebuild
    // happened.
    const int captures = c.cmdReset->Surface().CaptureCount();
    // The table changes after the build, so MyScrollBar[1] still showing 61 proves that neither
    // the second show nor the direct Form_Activate call reloaded the page.
    rig.model().ParamTable.at(0, 2561).Value = 5;
    rig.w().hide();
    rig.w().show();
    rig.w().Form_Activate();
    EXPECT_EQ(c.cmdReset->Surface().CaptureCount(), captures);
    EXPECT_EQ(c.MyScrollBar[1]->Value(), 61.0f);
}

TEST(Startup, TheWindowIsAsTallAsHalfTheScreenBeyond520) {
    // Screen height to window height: 520 plus half the excess, so 1080 gives 520 + 280 = 800 and
    // 1024 gives 520 + 252 = 772, while 520 stays 520.
    for (auto [screen, height] : {std::pair{1080, 800}, std::pair{1024, 772}, std::pair{520, 520}}) {
        EditorRig rig({}, screen);
        EXPECT_EQ(rig.w().width(), 980) << screen;
        EXPECT_EQ(rig.w().height(), height) << screen;
        EXPECT_EQ(rig.w().minimumSize(), QSize(980, 520));
        // The graph takes what 355 pixels leave, e.g. 445 at a height of 800, and ends 28 pixels
        // above the window's bottom.
        EXPECT_EQ(rig.w().Graph().height(), height - 355) << screen;
        EXPECT_EQ(rig.w().Graph().y() + rig.w().Graph().height() + 28, height);
    }
}

TEST(Startup, PresetsLiveBesideTheProgramOrElseInTheUsersDataFolder) {
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/bin");
    const QString data = dir.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(program));
    // Beside the program: made when missing.
    EXPECT_EQ(ChoosePresetBase(program, data), program);
    EXPECT_TRUE(QFileInfo(program + QStringLiteral("/mode")).isDir());
    EXPECT_FALSE(QFileInfo::exists(data));
    // A "mode" that is no folder, or a program folder that is none, sends presets to the data folder.
    const QString other = dir.path() + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(other));
    // A plain file named mode takes the subfolder's place, so mode cannot be made as a folder
    // there.
    QFile blocker(other + QStringLiteral("/mode"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(ChoosePresetBase(other, data), data);
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/mode")).isDir());
    EXPECT_EQ(ChoosePresetBase(dir.path() + QStringLiteral("/missing"), data), data);
    // The install's own program folder is never used, even where it could be written (as root).
    const QString installed = dir.path() + QStringLiteral("/usr/bin");
    ASSERT_TRUE(QDir().mkpath(installed));
    // The third argument names the install's program folder; when it equals the candidate, the
    // data folder wins and nothing is created beside the program.
    EXPECT_EQ(ChoosePresetBase(installed, data, installed), data);
    EXPECT_FALSE(QFileInfo::exists(installed + QStringLiteral("/mode")));

    EditorRig rig;
    // A default rig keeps its presets in mode under the rig's temporary folder.
    EXPECT_EQ(rig.w().PresetFolder(), rig.folder.path() + QStringLiteral("/mode"));
    EXPECT_TRUE(QFileInfo(rig.w().PresetFolder()).isDir());
}

} // namespace
} // namespace orv::test
