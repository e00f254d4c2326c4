/*
 * Runs the link against LinkRig's simulated device and clock to check each stage of a connection:
 * handshakes while searching, the full read on coming online, edits and commands, keep-alives,
 * timeouts, closing, unplugging and the password commands. Time passes only through RunFor,
 * RunUntil and the waits inside the link. That lets intervals such as the half-second handshake
 * and the nine-attempt timeout be measured on the simulated clock. The window recorder and the
 * scripted UI capture what a user would see.
 */
#include "LinkRig.h"
#include "MenuCatalogue.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

TEST(Connection, HandshakeEveryHalfSecondWhileSearchingAndNoneOfflineByChoice) {
    SimSettings s;
    // A deaf device ignores everything, so the link stays in the searching state.
    s.faults.deaf = true;
    LinkRig rig(s);
    rig.device.keepPackets = true;
    rig.RunFor(2 * kSecond + 10'000);
    EXPECT_EQ(rig.device.reportsIn, 4); // at 0.5, 1.0, 1.5 and 2.0 s
    // Choosing offline stops the handshakes: the count stays at 4 over two more seconds.
    rig.link.OfflineMode = true;
    rig.RunFor(2 * kSecond);
    EXPECT_EQ(rig.device.reportsIn, 4);
    EXPECT_FALSE(rig.link.Online);
}

TEST(Connection, ComesOnlineAndReadsTheWholeDevice) {
    LinkRig rig;
    // Make the device differ from the editor's defaults.
    rig.device.Preset(6).at(0, 5).Gain = 111;
    rig.device.Preset(6).at(1, 1024).Value = 42;
    rig.device.Preset(6).at(0, 2591).Value = 1;
    rig.device.currentPreset = 6;
    // Hides one catalogue item on the device; after the read, its address must show as hidden in
    // the editor.
    rig.device.SetItemHidden(3, 2, true);
    rig.device.Preset(6).at(0, 2569).Value = 64;
    ASSERT_TRUE(rig.Connect());
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.ui.Texts()[0];
    EXPECT_EQ(rig.model.CurrentPreset, 6);
    EXPECT_EQ(rig.window.shownPreset, 6);
    EXPECT_TRUE(PresetEqual(rig.device.Layout(), rig.model.ParamTable, rig.device.Working()));
    EXPECT_EQ(rig.model.ParamTable.at(0, 5).Gain, 111);
    EXPECT_EQ(rig.model.ParamTable.at(1, 1024).Value, 42);
    EXPECT_TRUE(rig.visibility.IsHidden(CatalogueItem(3, 2).Address(3)));
    // Address 2591 = 1: automatic control on, both mode buttons off.
    EXPECT_EQ(rig.model.AutoModeControl, 1);
    EXPECT_EQ(rig.window.modeButtons, (ModeButtonStates{1, {0, 1}, {0, 0}}));
    // With 64 stored at 2569, the window's common level limits come out as 80, 64, 80.
    EXPECT_EQ(rig.window.commonLevelMax, (std::array<int, 3>{80, 64, 80}));
    EXPECT_TRUE(rig.window.enabled);
    EXPECT_EQ(rig.window.events.back(), "clear undo");
    // Sixteen of these packets are the blocks of one preset read, the block count the bulk tests
    // show.
    EXPECT_EQ(rig.device.packetsHandled, 1 + 1 + 10 + 16);
}

TEST(Connection, ModeButtonsFollowTheDanceModeWithoutAutomaticControl) {
    LinkRig rig;
    // Dance mode is set on the device, with automatic control left off.
    rig.device.Preset(0).at(0, 2590).Value = 1;
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.model.CurrentMode, 1);
    EXPECT_EQ(rig.window.modeButtons, (ModeButtonStates{0, {1, 0}, {0, 1}}));
}

TEST(Connection, EditsReachTheDevicesWorkingSet) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.model.CurrentMode = 1;
    // A band record in the dance slot.
    ParamRecord& band = rig.model.ParamTable.at(1, 4 * 256 + 10);
    ASSERT_TRUE(band.IsBand());
    band.Gain = 321;
    band.BandOff = kTrue16;
    // Sends through the AddressSender interface that the graph uses, so this edit goes out the way
    // the graph's drags do.
    AddressSender& sender = rig.link;
    EXPECT_TRUE(sender.SendAddress(4 * 256 + 10));
    EXPECT_TRUE(rig.device.Working().at(1, 4 * 256 + 10).SameBandFields(band));
    EXPECT_EQ(rig.device.Working().at(0, 4 * 256 + 10).Gain, kGainZero) << "the singing slot is untouched";
}

TEST(Connection, BlinkTicksRedrawTheGraphEveryFourTicks) {
    LinkRig rig;
    rig.link.OfflineMode = true;
    rig.link.BlinkTicks = 1;
    // With BlinkTicks at 1, eight ticks give two redraws, one on every fourth tick, and two flips
    // of BlinkState leave it false; four more ticks flip it once more, to true.
    for (int i = 0; i < 8; ++i) rig.link.BaseTick();
    EXPECT_EQ(rig.window.graphRedraws, 2);
    EXPECT_FALSE(rig.link.BlinkState);
    rig.link.BaseTick();
    rig.link.BaseTick();
    rig.link.BaseTick();
    rig.link.BaseTick();
    EXPECT_TRUE(rig.link.BlinkState);
}

TEST(Connection, KeepAliveEverySecondAndSilenceTakesTheLinkDown) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    const int before = rig.window.progressSteps;
    rig.RunFor(10 * kSecond);
    EXPECT_TRUE(rig.link.Online);
    // At least nine progress steps in ten seconds: one keep-alive a second.
    EXPECT_GE(rig.window.progressSteps - before, 9);

    rig.device.settings.faults.silent = true;
    // Silence is tolerated for four seconds but not for six; after that the link goes down,
    // showing the timeout message and the offline caption.
    rig.RunFor(4 * kSecond);
    EXPECT_TRUE(rig.link.Online) << "four seconds of silence are still tolerated";
    rig.RunFor(2 * kSecond);
    EXPECT_FALSE(rig.link.Online);
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kTimeoutText});
    EXPECT_EQ(rig.window.caption, kCaptionOffline);
}

TEST(Connection, SilenceWhileClosingDisconnectsWithoutAMessage) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.settings.faults.silent = true;
    // While closing, the same silence ends in a quiet disconnect.
    rig.link.Closing = true;
    rig.RunFor(6 * kSecond);
    EXPECT_FALSE(rig.link.Online);
    EXPECT_TRUE(rig.ui.messages.empty());
}

// A last word at exit, such as the password window's sign-off, still reaches the device: the packet
// goes out once, nothing waits, and the link goes down without a message.
TEST(Connection, ASendWhileClosingGoesOutOnceAndTakesTheLinkDown) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.keepPackets = true;
    rig.model.ParamTable.at(0, 2566).Value = 44;
    rig.link.Closing = true;
    const auto t0 = rig.clock.NowUs();
    // Returns false at once without waiting for a reply; the link is marked down with connect
    // status 0.
    EXPECT_FALSE(rig.link.SendCommand(WriteParam, 0, 2566));
    EXPECT_EQ(rig.clock.NowUs(), t0); // no wait
    EXPECT_FALSE(rig.link.Online);
    EXPECT_EQ(rig.window.connectStatus, 0);
    // The packet still reaches the device once simulated time runs.
    rig.RunFor(100'000);
    ASSERT_EQ(rig.device.packets.size(), 1u);
    EXPECT_EQ(rig.device.packets[0][1], WriteParam);
    EXPECT_EQ(rig.device.Working().at(0, 2566).Value, 44);
    EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(Connection, NineAttemptsThenTheTimeoutMessage) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.settings.faults.deaf = true; // keep-alives go on, packets are ignored
    const long before = rig.device.reportsIn;
    const auto t0 = rig.clock.NowUs();
    // Fails after nine sends spaced about 600 ms apart, then shows the timeout message.
    EXPECT_FALSE(rig.link.SendCommand(StorePreset, 3, 0));
    EXPECT_FALSE(rig.link.Online);
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kTimeoutText});
    // Nine packets, one report each, plus the sync bytes sent meanwhile.
    const long syncs = (rig.clock.NowUs() - t0) / kSecond;
    EXPECT_NEAR(rig.device.reportsIn - before, 9 + syncs, 1);
    EXPECT_NEAR(double(rig.clock.NowUs() - t0), 9 * 600'000.0, 60'000.0);
}

TEST(Connection, UnplugAndReplug) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.Unplug();
    // The link notices within seven seconds and closes the backend.
    ASSERT_TRUE(rig.loop.RunUntil([&] { return !rig.link.Online; }, 7 * kSecond));
    EXPECT_FALSE(rig.backend.IsOpen());
    rig.RunFor(3 * kSecond);
    EXPECT_FALSE(rig.link.Online);

    rig.device.Replug();
    // The transport finds it again within one re-open cycle (101 polling ticks).
    const auto t0 = rig.clock.NowUs();
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.backend.IsOpen(); }, 2 * kSecond));
    // The backend reopens within 101 of PollLoop's polling ticks.
    EXPECT_LE(rig.clock.NowUs() - t0, 101 * PollLoop::kPollUs);
    // A fresh Connect is still needed before commands work again.
    ASSERT_TRUE(rig.Connect());
    EXPECT_TRUE(rig.link.SendCommand(StorePreset, 3, 0));
}

TEST(Passwords, ProveChangeAndSignOff) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    // Sends the password command with the given kind and form; an 'S' at byte 1 of the reply means
    // the device accepted it.
    auto verdict = [&](int kind, int form) {
        EXPECT_TRUE(rig.link.SendCommand(PasswordCommand, kind, form));
        return rig.link.RxPayload[1] == 'S';
    };
    // Kind 2 is the administrator check: wrong digits are refused, and the right digits prove it.
    ASSERT_TRUE(rig.link.StoreDigits("000000", 0));
    EXPECT_FALSE(verdict(2, 0));
    EXPECT_FALSE(rig.device.adminProven);
    ASSERT_TRUE(rig.link.StoreDigits("123456", 0));
    EXPECT_TRUE(verdict(2, 0));
    EXPECT_TRUE(rig.device.adminProven);

    // Kind 0 checks the lock password. Form 1 takes the old four digits followed by the new four
    // and replaces the password.
    ASSERT_TRUE(rig.link.StoreDigits("1234", 0));
    EXPECT_TRUE(verdict(0, 0));
    ASSERT_TRUE(rig.link.StoreDigits("12349876", 0));
    EXPECT_TRUE(verdict(0, 1));
    EXPECT_EQ(rig.device.settings.lockPassword, "9876");
    ASSERT_TRUE(rig.link.StoreDigits("1234", 0));
    EXPECT_FALSE(verdict(0, 0)) << "the old password no longer holds";
    ASSERT_TRUE(rig.link.StoreDigits("55556666", 0));
    EXPECT_FALSE(verdict(0, 1)) << "a change needs the right old password";
    EXPECT_EQ(rig.device.settings.lockPassword, "9876");

    // Kind 2 with form 2 signs the administrator off.
    EXPECT_TRUE(verdict(2, 2));
    EXPECT_FALSE(rig.device.adminProven);
}

} // namespace
} // namespace orv::test
