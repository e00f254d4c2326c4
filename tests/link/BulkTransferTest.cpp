/*
 * Exercises whole-preset transfers on two rigs: EchoRig answers each packet at once from a
 * scripted function, and LinkRig talks to a simulated device under a simulated clock. Writes and
 * reads are checked block by block through each packet's header byte. They are then checked as a
 * round trip against the device's preset, both with and without dropped, damaged and late reports.
 * The remaining tests cover failures: a short reply, a current preset the device cannot have, a
 * staged value that cannot be encoded, and the band-off flag inside an encoded block.
 */
#include "EchoRig.h"
#include "LinkRig.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Staged values that differ from the defaults in every part of a preset.
void StageSomething(ParamModel& m) {
    CopyModesToStaging(m);
    m.StagingTable.at(0, 3).Gain = 300;
    m.StagingTable.at(0, 3).BandOff = kTrue16;
    m.StagingTable.at(0, 3).FreqIndex = 200;
    m.StagingTable.at(1, 1024).Value = 55;
    m.StagingTable.at(1, 1030 + 3).Gain = 123;
    m.StagingTable.at(0, 272).Value = 7;
    m.StagingTable.at(0, 2304).Value = 33;
    m.StagingTable.at(0, 2580).Value = 9;
}

// Byte 2 of every packet, in order; in block packets this is the preset number or, for some
// blocks, a fixed value, as the expectations show.
Bytes HeaderAs(const std::vector<Bytes>& packets) {
    Bytes a;
    for (auto& p : packets) a.push_back(p[2]);
    return a;
}

TEST(BulkTransfer, WritePresetSendsSixteenBlocksWithTheirPresetBytes) {
    EchoRig rig;
    StageSomething(rig.model);
    EXPECT_TRUE(rig.link.WritePreset(3));
    // Sixteen blocks, of which the five in the middle carry 14 in place of the preset number 3;
    // the read below shows 15 in the same positions.
    EXPECT_EQ(HeaderAs(rig.Packets()), (Bytes{3, 3, 3, 3, 3, 3, 3, 3, 14, 14, 14, 14, 14, 3, 3, 3}));
    for (auto& p : rig.Packets()) EXPECT_EQ(p[1], WriteBlock);
    // The window is disabled and a progress bar is shown around the transfer, and the undo history
    // is cleared at the end.
    EXPECT_EQ(rig.window.events, (std::vector<std::string>{"disable", "progress shown", "progress hidden", "enable", "clear undo"}));
}

TEST(BulkTransfer, ReadPresetAsksForEachBlockAndMirrorsSharedParameters) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.keepPackets = true;
    rig.device.Preset(4).at(0, 272).Value = 17; // a shared parameter of page 1
    EXPECT_EQ(rig.link.ReadPreset(4, false, ReadBlock), ReadResult::Complete);
    EXPECT_EQ(HeaderAs(rig.device.packets), (Bytes{4, 4, 4, 4, 4, 4, 4, 4, 15, 15, 15, 15, 15, 4, 4, 4}));
    // Read from slot 0 on the device, the value also appears in slot 1 of the editor's table.
    EXPECT_EQ(rig.model.ParamTable.at(1, 272).Value, 17);
    EXPECT_EQ(rig.device.currentPreset, 4) << "ReadBlock recalls the preset";
}

TEST(BulkTransfer, WriteThenReadBackMatchesTheStagedFile) {
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    StageSomething(rig.model);
    ASSERT_TRUE(rig.link.WritePreset(5));
    // The write is checked on the device first; the read-back must then bring the staged changes
    // into ParamTable.
    EXPECT_TRUE(PresetEqual(rig.device.Layout(), rig.model.StagingTable, rig.device.Preset(5)));
    EXPECT_EQ(rig.link.ReadPreset(5, false, ReadBackBlock), ReadResult::Complete);
    EXPECT_EQ(rig.model.ParamTable.at(0, 3).FreqIndex, 200);
    EXPECT_TRUE(rig.model.ParamTable.at(0, 3).IsBandOff());
    EXPECT_EQ(rig.model.ParamTable.at(1, 1024).Value, 55);
    EXPECT_EQ(rig.model.ParamTable.at(0, 2580).Value, 9);
    EXPECT_TRUE(rig.ui.messages.empty());
}

struct FaultCase {
    const char* name;
    SimFaults faults;
    // Time allowed for Connect under these faults.
    std::int64_t connectUs;
};

class FaultyReports : public ::testing::TestWithParam<FaultCase> {};

// Lost, damaged and late reports are made good by sending the packet again: the full read, a
// write and its read-back all complete without a message.
TEST_P(FaultyReports, AreRetriedUntilEveryTransferCompletes) {
    SimSettings s;
    s.faults = GetParam().faults;
    LinkRig rig(s);
    rig.device.Preset(0).at(0, 7).Gain = 77;
    ASSERT_TRUE(rig.Connect(GetParam().connectUs));
    ASSERT_TRUE(rig.link.Online);
    EXPECT_TRUE(rig.ui.messages.empty());
    // After connecting, the editor's table matches the device's working set despite the faults.
    EXPECT_TRUE(PresetEqual(rig.device.Layout(), rig.model.ParamTable, rig.device.Working()));

    StageSomething(rig.model);
    ASSERT_TRUE(rig.link.WritePreset(8));
    EXPECT_TRUE(PresetEqual(rig.device.Layout(), rig.model.StagingTable, rig.device.Preset(8)));
    EXPECT_EQ(rig.link.ReadPreset(8, false, ReadBackBlock), ReadResult::Complete);
    EXPECT_TRUE(PresetEqual(rig.device.Layout(), rig.model.ParamTable, rig.device.Preset(8)));
    EXPECT_TRUE(rig.ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BulkTransfer, FaultyReports,
    ::testing::Values(FaultCase{"FivePercentDropped", {.dropRate = 0.05, .seed = 7}, 20 * kSecond},
                      FaultCase{"CorruptedAndDelayed",
                                {.corruptRate = 0.03, .delayRate = 0.05, .delayUs = 300'000, .seed = 11},
                                30 * kSecond}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BulkTransfer, AShortBlockIsToldAndStopsTheRead) {
    EchoRig rig;
    // Every ReadBlock request gets 120 bytes of ones, and every other packet gets a plain 'S'
    // reply; for comparison, the page-0 block built in the band test below is 122 bytes.
    rig.answer = [](const Bytes& p) { return p[1] == ReadBlock ? Bytes(120, 1) : Bytes{p[1], 'S'}; };
    const ParamRecord before = rig.model.ParamTable.at(0, 0);
    // The wrong length ends the read after the first block.
    EXPECT_EQ(rig.link.ReadPreset(2, false, ReadBlock), ReadResult::BadLength);
    EXPECT_EQ(rig.Packets().size(), 1u) << "pages 1..10 stay unread";
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kCountMismatchText});
    EXPECT_EQ(rig.model.ParamTable.at(0, 0), before) << "the short page itself is not half decoded";
    EXPECT_TRUE(rig.window.enabled);
}

TEST(BulkTransfer, ACurrentPresetTheDeviceCannotHaveIsAReadFault) {
    EchoRig rig;
    // Every reply is the packet's code followed by 42, which the test name treats as a current
    // preset the device cannot have.
    rig.answer = [](const Bytes& p) { return Bytes{p[1], 42}; };
    EXPECT_EQ(rig.link.ReadPreset(0, true, ReadBlock), ReadResult::Fault);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    // The message is the read-fault text followed by a fixed detail line, shown with the critical
    // icon.
    EXPECT_EQ(rig.ui.Last().text, std::string(kReadFaultText) + "\n错误信息如下: 模式号=0,菜单种类号=0,菜单地址=0");
    EXPECT_EQ(rig.ui.Last().icon, MessageIcon::Critical);
}

TEST(BulkTransfer, BandEntriesDecodeTheSwitchedOffFlag) {
    ParamModel m;
    InitParamTable(m);
    Bytes block;
    // Encodes page 0 of the default table for slot 0: two leading bytes, then 15 entries of 8
    // bytes, 122 bytes in all.
    EncodeBlock(block, m.ParamTable, m.ParamTable, 0, {m.PageFirstAddr[0], m.PageLastAddr[0]}, 0);
    ASSERT_EQ(block.size(), 15u * 8 + 2);
    block[2] = 121; // 30349
    block[3] = 99;
    block[8 + 2] = 1; // 349
    block[8 + 3] = 99;
    RecordTable out = m.ParamTable;
    ASSERT_TRUE(DecodeBlock(block, m.ParamTable, out, 0, {m.PageFirstAddr[0], m.PageLastAddr[0]}, 0));
    // Both entries decode to frequency index 349; only the first, whose raw value is noted as
    // 30349, sets the switched-off flag.
    EXPECT_EQ(out.at(0, 0).FreqIndex, 349);
    EXPECT_TRUE(out.at(0, 0).IsBandOff());
    EXPECT_EQ(out.at(0, 1).FreqIndex, 349);
    EXPECT_FALSE(out.at(0, 1).IsBandOff());
}

TEST(BulkTransfer, AnUnencodableStagedValueStopsTheWriteWithTheWriteFault) {
    EchoRig rig;
    CopyModesToStaging(rig.model);
    // A value the encoder refuses, so the preset cannot be written.
    rig.model.StagingTable.at(1, 1024).Value = 70000;
    EXPECT_FALSE(rig.link.WritePreset(3));
    EXPECT_TRUE(rig.Packets().empty()) << "no block goes out, so the device keeps its whole preset";
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    // rfind at position 0 checks that the text starts with the write-fault text; the failing
    // address 1024 must also appear in it.
    EXPECT_EQ(rig.ui.Last().text.rfind(kWriteFaultText, 0), 0u);
    EXPECT_NE(rig.ui.Last().text.find("1024"), std::string::npos) << rig.ui.Last().text;
    EXPECT_EQ(rig.ui.Last().icon, MessageIcon::Critical);
    // The failed write leaves no pending mode, and the undo history is still cleared.
    EXPECT_EQ(rig.link.PendingModeNo, 0);
    EXPECT_EQ(rig.window.events.back(), "clear undo");

    // A staged preset that can be sent is written whole.
    rig.model.StagingTable.at(1, 1024).Value = 7;
    // With the value back to 7, StagedPresetProblem finds nothing and all kBlocksPerPreset blocks
    // go out.
    EXPECT_TRUE(rig.link.StagedPresetProblem(3).empty());
    EXPECT_TRUE(rig.link.WritePreset(3));
    EXPECT_EQ(rig.Packets().size(), std::size_t(kBlocksPerPreset));
}

} // namespace
} // namespace orv::test
