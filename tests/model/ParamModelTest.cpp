/*
 * Checks the parameter table that InitParamTable fills, the copy of shared addresses between
 * slots, and the copy of a whole mode into the other. FreshModel builds both the table and the
 * menu catalogue. RecordingSender stands in for the link: it notes each address sent and the
 * CurrentMode in force at that moment, and can fail a chosen call.
 */
#include "ParamModel.h"
#include "ModelFixture.h"
#include "ParamText.h"
#include "ScriptedUserInterface.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace orv {
namespace {

using test::FreshModel;
using test::RecordingSender;
using test::ScriptedUserInterface;

TEST(ParamTableInit, PageRanges) {
    auto m = FreshModel();
    // The first address of page p is p * 256, so page 3 spans 768..810.
    const std::array<int, kPageCount> last = {15, 276, 532, 810, 1048, 1301, 1555, 1817, 2056, 2312, 2597};
    for (int p = 0; p < kPageCount; ++p) {
        EXPECT_EQ(m->PageFirstAddr[p], p * 256) << p;
        EXPECT_EQ(m->PageLastAddr[p], last[p]) << p;
    }
}

// Every item of every page, in item order: "B" a band at that frequency, otherwise the value, with
// "H"/"L" for high-pass/low-pass items and "*" for a per-mode item. Pages 0..7 fill all three slots,
// the global pages slot 0 only; the staging table starts with the same two modes.
TEST(ParamTableInit, EveryItemOfEveryPage) {
    // Each space-separated item describes one address. For example, "H74" is a high-pass item with
    // value 74, "B25*" is a per-mode band at 25 Hz and "100" is a plain value of 100.
    const char* music = "B25* B40* B63* B100* B160* B250* B400* B630* B1000* B1600* B2500* B4000* B6300* "
                        "B10000* B16000*";
    const char* micBands = "B25 B40 B63 B100 B160 B250 B400 B630 B1000 B1600 B2500 B4000 B6300 B10000 B16000";
    const char* fx = "B60 B230 B910 B3000 B14000";
    const std::string mic = std::string("H74 ") + micBands + " 0 40 90 36 100";
    const std::string pages[kPageCount] = {
        std::string(music) + " H0*",
        mic,
        mic,
        std::string("0 220 60 313 0 65 H95 L325 ") + fx + " H74 L334 325 20 0 346 0 500 313 50 70 40 60 " + fx + " " +
            fx + " 100 100 100 100 100 100 2",
        "100* 100* 100* 100* 80 80 H0* H1* B32* B64* B125* B250* B500* B1000* B2000* B4000* B8000* B16000* "
        "140 40 90 36 0 0 100*",
        "100* 100* 100* 100* 80 80 H0* H1* B57* B134* B400* B1000* B2500* B6300* B16000* 140 40 90 36 0 0 100*",
        "100* 100* 100* 100* 80 H0* H1* B57* B134* B400* B1000* B2500* B6300* B16000* 140 40 90 36 0 100*",
        "100* 100* 100* 30 0 0 0 H0* H1* L0* L146* B25* B63* B100* B160* B250* 140 40 90 36 0 1 1 1 1 1",
        "100 100 100 100 100 100 100 80 100",
        "100 100 100 100 100 100 100 80 100",
        "20 23 32 1 0 20 33 30 80 80 80 0 2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 1",
    };
    auto m = FreshModel();
    for (int page = 0; page < kPageCount; ++page) {
        std::istringstream items(pages[page]);
        int addr = page * kPageSize;
        for (std::string item; items >> item; ++addr) {
            // On the global pages, slots 1 and 2 stay undefined at every address the page uses.
            for (int slot = page < RecordL ? kSlotCount : 1; slot < kSlotCount; ++slot)
                EXPECT_FALSE(m->ParamTable.at(slot, addr).IsDefined()) << "global address " << addr << " slot " << slot;
            for (int slot = 0; slot < (page < RecordL ? kSlotCount : 1); ++slot) {
                SCOPED_TRACE(testing::Message() << "address " << addr << " slot " << slot << " item " << item);
                const ParamRecord& r = m->ParamTable.at(slot, addr);
                if (slot != 2) {
                    EXPECT_EQ(m->StagingTable.at(slot, addr), r);
                }
                const bool perMode = item.back() == '*';
                std::string body = perMode ? item.substr(0, item.size() - 1) : item;
                EXPECT_TRUE(r.IsDefined());
                EXPECT_EQ(r.IsPerMode(), perMode);
                if (body[0] == 'B') {
                    EXPECT_EQ(r.Kind, kEqBand);
                    EXPECT_EQ(r.Value, 0);
                    EXPECT_EQ(r.BandType, 0);
                    // The frequency written after "B" must give the same FreqIndex that
                    // FreqToIndex computes for it.
                    EXPECT_EQ(r.FreqIndex, FreqToIndex(std::stof(body.substr(1))));
                    // Slot 0 of the music page has its own gain curve, which is checked after the
                    // loop.
                    if (!(slot == 0 && page == Music)) {
                        EXPECT_EQ(r.Gain, 250);
                    }
                    EXPECT_EQ(r.QIndex, 16);
                    EXPECT_EQ(r.AltQIndex, 10);
                    EXPECT_FALSE(r.IsBandOff());
                    continue;
                }
                // An H or L prefix sets the Kind and is stripped before the number is parsed.
                const int kind = body[0] == 'H' ? kHighPassItem : body[0] == 'L' ? kLowPassItem : kPlainValue;
                if (kind != kPlainValue) body.erase(0, 1);
                EXPECT_EQ(r.Kind, kind);
                EXPECT_EQ(r.Value, std::stoi(body));
            }
        }
        // The loop leaves addr one past the last item, so the item count must end exactly at
        // PageLastAddr.
        EXPECT_EQ(addr - 1, m->PageLastAddr[page]) << page;
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_FALSE(m->ParamTable.at(slot, addr).IsDefined()) << "past page " << page;
    }
    // The music curve of the singing slot.
    const std::map<int, int> gains = {{0, 330}, {2, 350}, {7, 400}, {9, 60}, {11, 320}, {14, 300}};
    for (int a = 0; a < 15; ++a) {
        auto g = gains.find(a);
        EXPECT_EQ(m->ParamTable.at(0, a).Gain, g == gains.end() ? 250 : g->second) << a;
    }
}

TEST(ParamTableInit, FilterTypeItemsAreFollowedByTheirFrequency) {
    auto m = FreshModel();
    for (int a : {1030, 1286, 1541, 1799, 1801})
        EXPECT_TRUE(IsFilterTypeItem(m->ParamTable, a)) << a;
    for (int a : {15, 256, 774, 775, 1031, 1802, 0, 2999})
        EXPECT_FALSE(IsFilterTypeItem(m->ParamTable, a)) << a;
}

TEST(ParamModelCopies, MirrorSharedParamsTouchesOnlySharedAddresses) {
    auto m = FreshModel();
    auto& t = m->ParamTable;
    t.at(0, 1024).Value = 55; // per-mode
    t.at(0, 1028).Value = 66; // shared
    t.at(1, 1024).Value = 11;
    t.at(0, 256).FreqIndex = 3;
    // Only shared addresses are copied from slot 0 into slot 1. Per-mode 1024 keeps its 11, while
    // shared 1028 and mic page address 256 come to match slot 0.
    MirrorSharedParams(*m);
    EXPECT_EQ(t.at(1, 1024).Value, 11);
    EXPECT_EQ(t.at(1, 1028), t.at(0, 1028));
    EXPECT_EQ(t.at(1, 256), t.at(0, 256));
}

TEST(ParamModelCopies, CopyModeToOtherOfflineCopiesAndSendsNothing) {
    auto m = FreshModel();
    ScriptedUserInterface ui;
    ui.answers = {MessageAnswer::Yes};
    RecordingSender sender;
    sender.online = false;
    m->ParamTable.at(0, 1024).Value = 42;
    // Offline, the copy still asks first, copies slot 0 into slot 1, sends nothing and reports
    // completion. Slot 1 of address 0 takes the singing curve's 330.
    EXPECT_TRUE(CopyModeToOther(*m, ui, sender));
    EXPECT_EQ(m->ParamTable.at(1, 1024).Value, 42);
    EXPECT_EQ(m->ParamTable.at(1, 0).Gain, 330);
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(m->CurrentMode, 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "确认要将当前演唱模式数据复制到劲舞模式吗？");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages[1].text, "完成!");
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Exclamation);
}

TEST(ParamModelCopies, CopyModeToOtherAnsweredNoChangesNothing) {
    auto m = FreshModel();
    m->CurrentMode = 1;
    ScriptedUserInterface ui;
    ui.answers = {MessageAnswer::No};
    RecordingSender sender;
    const RecordTable before = m->ParamTable;
    // With mode 1 the question names the opposite direction. Answering No leaves the table as it
    // was and shows only the question.
    EXPECT_FALSE(CopyModeToOther(*m, ui, sender));
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"确认要将当前劲舞模式数据复制到演唱模式吗？"});
    EXPECT_TRUE(m->ParamTable == before);
    EXPECT_TRUE(sender.sent.empty());
}

TEST(ParamModelCopies, CopyModeToOtherOnlineSendsPerModeAddressesAsTheTargetMode) {
    auto m = FreshModel();
    ScriptedUserInterface ui;
    ui.answers = {MessageAnswer::Yes};
    RecordingSender sender;
    sender.model = m.get();
    CopyModeToOther(*m, ui, sender);
    std::vector<int> perMode;
    for (int a = 0; a < kAddressCount; ++a)
        if (m->ParamTable.at(0, a).IsPerMode()) perMode.push_back(a);
    // Online, every per-mode address goes out in ascending order, and none of the others.
    // CurrentMode is 1 during each send and back to 0 afterwards.
    EXPECT_EQ(sender.sent, perMode);
    for (int slot : sender.slots)
        EXPECT_EQ(slot, 1);
    EXPECT_EQ(m->CurrentMode, 0);
    EXPECT_EQ(ui.Last().text, "完成!");
}

TEST(ParamModelCopies, CopyModeToOtherStopsSilentlyAtAFailedSend) {
    auto m = FreshModel();
    ScriptedUserInterface ui;
    ui.answers = {MessageAnswer::Yes};
    RecordingSender sender;
    // The third send fails. The copy stops there, restores the mode and skips the completion
    // message.
    sender.failOnCall = 2;
    CopyModeToOther(*m, ui, sender);
    EXPECT_EQ(sender.sent.size(), 3u);
    EXPECT_EQ(m->CurrentMode, 0);
    EXPECT_EQ(ui.messages.size(), 1u); // the question only: the link reported the failure
}

TEST(ParamModelCopies, CopyFromDanceKeepsTheGlobalPages) {
    auto m = FreshModel();
    m->CurrentMode = 1;
    ScriptedUserInterface ui;
    ui.answers = {MessageAnswer::Yes};
    RecordingSender sender;
    sender.online = false;
    const ParamRecord system = m->ParamTable.at(0, 2563);
    CopyModeToOther(*m, ui, sender);
    // Copying from the dance mode leaves the global pages alone: slot 0 of 2563 is unchanged and
    // slot 1 stays undefined.
    EXPECT_EQ(m->ParamTable.at(0, 2563), system);
    EXPECT_FALSE(m->ParamTable.at(1, 2563).IsDefined());
    EXPECT_EQ(m->ParamTable.at(0, 0).Gain, 250); // the dance curve came over
}

} // namespace
} // namespace orv
