/*
 * Tests UndoHistory against a fresh parameter model, an offline recording sender and a host that
 * counts its calls. Each edit calls RecordUndoStep before the value changes. Undo first records
 * the current state and then restores the state before it, so UndoPos and UndoTop move as the
 * worked sequence traces. The tests cover the thirty-state limit, shared against per-mode
 * parameters, sending only differing addresses when online, stopping on a failed send, and bursts
 * costing one step. A random run is also compared step by step with a flat table that shifts its
 * entries when full.
 */
#include "UndoHistory.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace orv {
namespace {

class RecordingHost : public UndoHost {
public:
    // One entry per SetMainWindowEnabled call, in order, so a test can check that each restore
    // disables the window and then enables it again.
    std::vector<bool> enabledCalls;
    // A refresh is counted only when an undo or redo changed something, as the tests below expect.
    int refreshes = 0;
    int timeoutRestarts = 0;
    void SetMainWindowEnabled(bool enabled) override { enabledCalls.push_back(enabled); }
    void RefreshPage() override { ++refreshes; }
    void RestartMoveTimeout() override { ++timeoutRestarts; }
};

class UndoHistoryTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the model, sender and host exist before h takes
    // references to them.
    std::unique_ptr<ParamModel> m = test::FreshModel();
    test::RecordingSender sender;
    RecordingHost host;
    UndoHistory h{*m, sender, host};

    // Offline, so restores change the model without sending anything; the online tests switch this
    // back on.
    UndoHistoryTest() { sender.online = false; }

    // An edit as the event routing makes it: a step first, then the new value in the current mode.
    void Edit(int addr, int value) {
        // The step comes first so the saved state is the one before the change.
        h.RecordUndoStep();
        m->ParamTable.at(m->CurrentMode, addr).Value = value;
    }
    // slot is the mode index, 0 by default.
    int Val(int addr, int slot = 0) const { return m->ParamTable.at(slot, addr).Value; }
};

TEST_F(UndoHistoryTest, WorkedSequence) {
    Edit(1024, 1); // E1
    EXPECT_EQ(h.UndoPos, 0);
    Edit(1024, 2); // E2
    EXPECT_EQ(h.UndoPos, 1);
    EXPECT_EQ(h.UndoTop, 1);

    // With UndoPos 1, Undo records the current state (value 2) in slot 2, so UndoTop becomes 2. It
    // then restores slot 1, the state before E2 (value 1), and leaves UndoPos at 0.
    h.Undo();
    EXPECT_EQ(Val(1024), 1);
    EXPECT_EQ(h.UndoPos, 0);
    EXPECT_EQ(h.UndoTop, 2);
    // Now at 0, the record overwrites slot 1 with value 1, slot 0 gives back the initial 100, and
    // UndoPos goes to -1.
    h.Undo();
    EXPECT_EQ(Val(1024), 100);
    EXPECT_EQ(h.UndoPos, -1);
    h.Undo(); // nothing left
    EXPECT_EQ(h.UndoPos, -1);

    // Redo restores slot UndoPos + 2 while UndoTop reaches it: first slot 1 (value 1), then slot 2
    // (value 2).
    h.Redo();
    EXPECT_EQ(Val(1024), 1);
    EXPECT_EQ(h.UndoPos, 0);
    h.Redo();
    EXPECT_EQ(Val(1024), 2);
    EXPECT_EQ(h.UndoPos, 1);
    h.Redo(); // 2 < 1 + 2
    EXPECT_EQ(Val(1024), 2);
    EXPECT_EQ(h.UndoPos, 1);
    // Two undos and two redos changed the model; the calls that did nothing did not refresh.
    EXPECT_EQ(host.refreshes, 4);
}

TEST_F(UndoHistoryTest, NothingToDoOnEmptyHistoryOrAfterANewEdit) {
    h.Undo();
    h.Redo();
    EXPECT_EQ(h.UndoPos, -1);
    EXPECT_EQ(h.UndoTop, -1);
    EXPECT_EQ(host.refreshes, 0);
    Edit(1024, 5);
    // Here UndoTop equals UndoPos (0), so UndoTop < UndoPos + 2 and Redo does nothing.
    h.Redo();
    EXPECT_EQ(Val(1024), 5);
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(UndoHistoryTest, FullHistoryKeepsTheLastThirtyStates) {
    for (int i = 1; i <= 35; ++i)
        Edit(1024, i);
    // There are thirty slots, so UndoPos stops at 29, and the slots hold the states before edits 6
    // to 35.
    EXPECT_EQ(h.UndoPos, 29);
    for (int i = 0; i < 29; ++i)
        h.Undo();
    // The first undo records the current state with the history full, which drops the oldest slot
    // (value 5), so the earliest value left is 6.
    EXPECT_EQ(Val(1024), 6); // the state before the seventh edit
    EXPECT_EQ(h.UndoPos, -1);
    h.Undo();
    EXPECT_EQ(Val(1024), 6);
    // All the way forward again.
    for (int i = 0; i < 29; ++i)
        h.Redo();
    EXPECT_EQ(Val(1024), 35);
}

TEST_F(UndoHistoryTest, GainEditAfterTheHistoryWasFull) {
    for (int i = 1; i <= 40; ++i)
        Edit(1024, i);
    h.RecordUndoStep();
    m->ParamTable.at(0, 1032).Gain = 300;
    h.Undo();
    // 250 is the gain before the step. Value 1024 stays 40 because it changed before that step.
    EXPECT_EQ(m->ParamTable.at(0, 1032).Gain, 250);
    EXPECT_EQ(Val(1024), 40);
}

TEST_F(UndoHistoryTest, SharedParametersRestoreBothModesPerModeOnlyTheCurrent) {
    m->CurrentMode = 1;
    // In mode 1, 1028 and band 257 are shared, so a restore writes both modes. 1024 is per-mode,
    // so only mode 1 goes back.
    h.RecordUndoStep();
    m->ParamTable.at(1, 1028).Value = 7; // shared
    m->ParamTable.at(0, 1028).Value = 7;
    m->ParamTable.at(1, 1024).Value = 9;   // per-mode
    m->ParamTable.at(0, 1024).Value = 9;   // the other mode changed on its own
    auto& band = m->ParamTable.at(1, 257); // shared mic band
    band.Gain = 300;
    band.BandOff = kTrue16;
    h.Undo();
    EXPECT_EQ(Val(1028, 1), 80);
    EXPECT_EQ(Val(1028, 0), 80);
    EXPECT_EQ(Val(1024, 1), 100);
    EXPECT_EQ(Val(1024, 0), 9);
    EXPECT_EQ(m->ParamTable.at(1, 257).Gain, 250);
    EXPECT_EQ(m->ParamTable.at(0, 257).Gain, 250);
    EXPECT_FALSE(m->ParamTable.at(0, 257).IsBandOff());
}

TEST_F(UndoHistoryTest, OnlineRestoreSendsOnlyWhatDiffers) {
    sender.online = true;
    h.RecordUndoStep();
    m->ParamTable.at(0, 1024).Value = 3;
    m->ParamTable.at(0, 1032).QIndex = 20;
    h.Undo();
    // Only addresses whose value differs from the saved state are sent, in this order.
    EXPECT_EQ(sender.sent, (std::vector<int>{1024, 1032}));
    sender.sent.clear();
    h.Redo();
    EXPECT_EQ(sender.sent, (std::vector<int>{1024, 1032}));
    // Each restore, undo and redo alike, disables the main window and then enables it.
    EXPECT_EQ(host.enabledCalls, (std::vector<bool>{false, true, false, true}));
}

TEST_F(UndoHistoryTest, FailedSendStopsTheRestoreButKeepsTheWindowUsable) {
    sender.online = true;
    // Going by the expectations below, failOnCall 0 makes the first send fail: 1024 is sent and
    // restored, 1025 is neither sent nor restored, and the position still moves.
    sender.failOnCall = 0;
    h.RecordUndoStep();
    m->ParamTable.at(0, 1024).Value = 3;
    m->ParamTable.at(0, 1025).Value = 4;
    h.Undo();
    EXPECT_EQ(sender.sent, std::vector<int>{1024});
    EXPECT_EQ(Val(1024), 100);
    EXPECT_EQ(Val(1025), 4); // not restored after the failure
    EXPECT_EQ(h.UndoPos, -1);
    // The window is enabled again even though the restore stopped.
    EXPECT_EQ(host.enabledCalls, (std::vector<bool>{false, true}));
}

TEST_F(UndoHistoryTest, BurstCostsOneStep) {
    for (int i = 0; i < 10; ++i)
        h.RecordUndoBurst();
    EXPECT_EQ(h.UndoPos, 0);
    EXPECT_EQ(host.timeoutRestarts, 10);
    // After EndBurst, the next burst call records a new step.
    h.EndBurst();
    h.RecordUndoBurst();
    EXPECT_EQ(h.UndoPos, 1);
}

// The history as a flat table of 30 steps that moves every step down when it is full, tracking
// a few per-mode values; the ring must behave exactly like it.
struct FlatHistory {
    static constexpr int kAddrs[] = {1024, 1025, 1026};
    std::vector<std::array<int, 3>> steps = std::vector<std::array<int, 3>>(30);
    // -1 marks an empty history, the same as UndoPos and UndoTop.
    int pos = -1, top = -1;

    static std::array<int, 3> State(const ParamModel& m) {
        return {m.ParamTable.at(0, 1024).Value, m.ParamTable.at(0, 1025).Value, m.ParamTable.at(0, 1026).Value};
    }
    static void Restore(ParamModel& m, const std::array<int, 3>& s) {
        for (int i = 0; i < 3; ++i) m.ParamTable.at(0, kAddrs[i]).Value = s[static_cast<std::size_t>(i)];
    }
    void Record(const ParamModel& m) {
        // Until the table is full, a record fills the next slot. Once pos is 29, every slot moves
        // down one, the oldest is lost and pos stays 29.
        if (pos < 29) {
            steps[static_cast<std::size_t>(++pos)] = State(m);
        } else {
            for (int k = 0; k < 29; ++k) steps[static_cast<std::size_t>(k)] = steps[static_cast<std::size_t>(k + 1)];
            steps[29] = State(m);
        }
        // top keeps the highest slot ever written; neither a new edit nor an undo lowers it.
        top = std::max(top, pos);
    }
    void Undo(ParamModel& m) {
        if (pos == -1) return;
        // Undo records the current state first so a redo can return to it. It then restores the
        // slot just below that record, and pos ends two below it.
        Record(m);
        const int p = pos;
        Restore(m, steps[static_cast<std::size_t>(p - 1)]);
        pos = p - 2;
    }
    void Redo(ParamModel& m) {
        // A redo needs the slot two above pos, which is the state an earlier undo recorded before
        // restoring.
        if (top == -1 || top < pos + 2) return;
        Restore(m, steps[static_cast<std::size_t>(pos + 2)]);
        ++pos;
    }
};

TEST_F(UndoHistoryTest, RingBehavesLikeAFlatHistory) {
    auto flatModel = test::FreshModel();
    FlatHistory flat;
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed, so every run makes the same 3000
    // operations; the shift drops the low bits.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int op = 0; op < 3000; ++op) {
        // About half of the operations are edits, three tenths undos and two tenths redos, enough
        // to fill and wrap the history many times.
        const unsigned r = next() % 10;
        if (r < 5) {
            const int addr = 1024 + static_cast<int>(next() % 3);
            const int value = static_cast<int>(next() % 1000);
            h.RecordUndoStep();
            flat.Record(*flatModel);
            m->ParamTable.at(0, addr).Value = value;
            flatModel->ParamTable.at(0, addr).Value = value;
        } else if (r < 8) {
            h.Undo();
            flat.Undo(*flatModel);
        } else {
            h.Redo();
            flat.Redo(*flatModel);
        }
        ASSERT_EQ(h.UndoPos, flat.pos) << "operation " << op;
        ASSERT_EQ(h.UndoTop, flat.top) << "operation " << op;
        // Positions and all three tracked values must agree after every operation, not just at the
        // end.
        ASSERT_EQ(FlatHistory::State(*m), FlatHistory::State(*flatModel)) << "operation " << op;
    }
}

TEST_F(UndoHistoryTest, ClearHistoryForgetsEverything) {
    Edit(1024, 1);
    Edit(1024, 2);
    h.ClearHistory();
    // With the history cleared, Undo has nothing to restore and value 2 stays.
    h.Undo();
    EXPECT_EQ(Val(1024), 2);
    EXPECT_EQ(h.UndoTop, -1);
}

} // namespace
} // namespace orv
