/*
 * Tests saving and loading preset files. It covers the fixed 252000-byte layout, a load that fills
 * only the staging table, and failures that show one message and leave both the file on disk and
 * the staging table as they were. It also covers the file extension and the open and save dialogs.
 * Each test works in its own temporary folder, named by process id and test name.
 * WithoutRootsPower lets the read-only folder test mean something when run as root.
 */
#include "PresetFile.h"
#include "ModelFixture.h"
#include "ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUserInterface;

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    // trunc makes a rewrite replace a longer old file instead of leaving its tail.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PresetFileTest : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<ParamModel> m = test::FreshModel();
    ScriptedUserInterface ui;

    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("orv-preset-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever a crashed earlier run left behind under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A test may take away the folder's write permission. Giving the owner full access back
        // first lets remove_all delete its contents.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::vector<std::uint8_t> SavedStartupBytes() {
        EXPECT_TRUE(SavePresetFile((dir / "a.orv02").string(), *m, ui));
        return ReadBytes(dir / "a.orv02");
    }
};

TEST_F(PresetFileTest, StartupFileLayout) {
    auto bytes = SavedStartupBytes();
    // Each record takes 28 bytes at (addr * 3 + slot) * 28, so 3000 addresses with 3 slots each
    // make 3000 * 84 = 252000 bytes.
    ASSERT_EQ(bytes.size(), 252000u);
    const std::vector<std::uint8_t> first = {0x01, 0, 0, 0, 0,  0x00, 14, 0, 0,    0,    0x4A, 0x01, 0, 0,
                                             16,   0, 0, 0, 10, 0,    0,  0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    // These are the 28 bytes of the record at address 0, slot 0.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 28), first);
    // Address 2590, slot 0: the current mode as the device knows it.
    const std::size_t at = 217560;
    m->ParamTable.at(0, 2590).Value = 1;
    bytes = SavedStartupBytes();
    EXPECT_EQ(bytes[at + 1], 1);
    EXPECT_EQ(bytes[at + 2] | bytes[at + 3] | bytes[at + 4], 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PresetFileTest, RoundTripGoesToStagingOnly) {
    m->ParamTable.at(1, 1032).Gain = 123;
    m->ParamTable.at(2, 5).BandOff = kTrue16;
    ASSERT_TRUE(SavePresetFile((dir / "a.orv02").string(), *m, ui));
    auto other = test::FreshModel();
    const RecordTable before = other->ParamTable;
    ASSERT_TRUE(LoadPresetFile((dir / "a.orv02").string(), *other, ui));
    // A load fills StagingTable with the saved table and leaves ParamTable untouched.
    EXPECT_TRUE(other->StagingTable == m->ParamTable);
    EXPECT_TRUE(other->ParamTable == before);
}

TEST_F(PresetFileTest, SaveReplacesALongerFileWhole) {
    // An old 300000-byte file must shrink to the new 252000, with no stale tail left behind.
    WriteBytes(dir / "a.orv02", std::vector<std::uint8_t>(300000, 0xAB));
    auto bytes = SavedStartupBytes();
    EXPECT_EQ(bytes.size(), 252000u);
}

// Runs `check` without the power to write into folders that forbid it: root ignores folder
// permissions, so as root it runs in a child process with the ids of the user "nobody". True when
// `check` returned true.
bool WithoutRootsPower(const std::function<bool()>& check) {
    // Without root, folder permissions already apply, so the check runs here.
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The supplementary groups and the group id are dropped before the user id, since a
        // process that is no longer root cannot change its groups.
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && ::geteuid() != 0 && check() ? 0 : 1);
    }
    int status = 0;
    // True only if the child ended normally with exit code 0.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(PresetFileTest, FailedSaveReportsAndKeepsTheOldFile) {
    WriteBytes(dir / "a.orv02", {1, 2, 3});
    // With write permission gone from the folder, neither a temporary file nor a replacement can
    // be created there.
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(WithoutRootsPower([&] {
        ScriptedUserInterface tell;
        return !SavePresetFile((dir / "a.orv02").string(), *m, tell) && tell.messages.size() == 1 &&
               tell.Last().text.find("保存文件失败") != std::string::npos;
    })) << "the save into a read-only folder fails with one message";
    EXPECT_EQ(ReadBytes(dir / "a.orv02"), (std::vector<std::uint8_t>{1, 2, 3}));
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "a.orv02") << "no temporary file is left behind";
}

TEST_F(PresetFileTest, SaveOverAFolderFailsAndLeavesTheFolder) {
    // A folder that sits where the file should go must survive the failed save along with its
    // contents.
    fs::create_directories(dir / "a.orv02" / "x");
    EXPECT_FALSE(SavePresetFile((dir / "a.orv02").string(), *m, ui));
    EXPECT_TRUE(fs::is_directory(dir / "a.orv02" / "x"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.Last().text.find("保存文件失败"), std::string::npos) << ui.Last().text;
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "a.orv02") << "no temporary file is left behind";
}

TEST_F(PresetFileTest, SaveIntoAMissingFolderFails) {
    EXPECT_FALSE(SavePresetFile((dir / "nope" / "a.orv02").string(), *m, ui));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(PresetFileTest, LongerFileLoadsItsFirstRecords) {
    auto bytes = SavedStartupBytes();
    // Bytes after the last record are ignored, so the first 252000 load as saved.
    bytes.resize(252100, 0x77);
    WriteBytes(dir / "b.orv02", bytes);
    EXPECT_TRUE(LoadPresetFile((dir / "b.orv02").string(), *m, ui));
    EXPECT_TRUE(m->StagingTable == m->ParamTable);
}

TEST_F(PresetFileTest, BadFilesAreRefusedAndNothingIsStaged) {
    const auto good = SavedStartupBytes();
    // Gives the offset of one field inside the record of (addr, slot).
    auto at = [](int addr, int slot, int offset) {
        return static_cast<std::size_t>((addr * 3 + slot) * 28 + offset);
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* expect;
    };
    const std::vector<Case> cases = {
        {"short", [](auto& b) { b.resize(251999); }, "文件长度不足"},
        {"empty", [](auto& b) { b.clear(); }, "文件长度不足"},
        {"kind 4", [&](auto& b) { b[at(1024, 0, 0)] = 4; }, "类型"},
        {"negative value", [&](auto& b) { b[at(1024, 0, 4)] = 0xFF; }, "数值"},
        {"value 62500",
         [&](auto& b) {
             // Value bytes 1..2 read 0xF424 little-endian, which is 62500.
             b[at(1024, 1, 1)] = 0x24;
             b[at(1024, 1, 2)] = 0xF4;
         },
         "数值"},
        {"frequency 362",
         [&](auto& b) {
             // FreqIndex sits in bytes 6..7, so 106 + 1 * 256 = 362.
             b[at(0, 0, 6)] = 106;
             b[at(0, 0, 7)] = 1;
         },
         "频点"},
        {"q 101", [&](auto& b) { b[at(0, 1, 14)] = 101; }, "Q 值"},
        {"alt q 200", [&](auto& b) { b[at(0, 2, 18)] = 200; }, "斜率"},
        {"gain -1",
         [&](auto& b) {
             // Gain fills bytes 10..13, and all 0xFF reads as -1.
             for (int i = 10; i < 14; ++i)
                 b[at(5, 0, i)] = 0xFF;
         },
         "增益"},
        {"boolean 1",
         [&](auto& b) {
             // Bytes 22..23 hold a 16-bit boolean, and 1 is neither of its accepted values.
             b[at(2590, 0, 22)] = 1;
             b[at(2590, 0, 23)] = 0;
         },
         "开关"},
        // A record is sent as its address's layout says, whatever its own Kind: the dance slot of a
        // band, or a band the file calls a plain value, still travels with its band fields.
        {"dance slot of a band marked plain",
         [&](auto& b) {
             b[at(0, 1, 0)] = 0;
             b[at(0, 1, 7)] = 0x13; // FreqIndex 4864
         },
         "频点"},
        {"band marked plain in every slot",
         [&](auto& b) {
             for (int slot = 0; slot < 3; ++slot) {
                 b[at(1032, slot, 0)] = 0;
                 b[at(1032, slot, 14)] = 150; // QIndex
             }
         },
         "Q 值"},
        {"plain value marked as a band",
         [&](auto& b) {
             b[at(1024, 0, 0)] = 1;
             b[at(1024, 0, 4)] = 0x80; // Value negative
         },
         "数值"},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        c.spoil(bytes);
        WriteBytes(dir / "bad.orv02", bytes);
        auto fresh = test::FreshModel();
        // A refused load must leave this value in place, showing that nothing was staged.
        fresh->StagingTable.at(0, 0).Gain = 999; // a marker that must survive
        ScriptedUserInterface tell;
        EXPECT_FALSE(LoadPresetFile((dir / "bad.orv02").string(), *fresh, tell)) << c.what;
        EXPECT_EQ(fresh->StagingTable.at(0, 0).Gain, 999) << c.what;
        ASSERT_EQ(tell.messages.size(), 1u) << c.what;
        EXPECT_NE(tell.Last().text.find(c.expect), std::string::npos) << c.what << ": " << tell.Last().text;
    }
    ScriptedUserInterface tell;
    EXPECT_FALSE(LoadPresetFile((dir / "missing.orv02").string(), *m, tell));
    EXPECT_NE(tell.Last().text.find("无法读取文件"), std::string::npos);
}

TEST_F(PresetFileTest, ExtensionAndDialogs) {
    // The extension is added unless the name already ends in it, in any letter case. ".orv" alone
    // does not count.
    EXPECT_EQ(WithPresetExtension("/x/live"), "/x/live.Orv02");
    EXPECT_EQ(WithPresetExtension("/x/live.ORV02"), "/x/live.ORV02");
    EXPECT_EQ(WithPresetExtension("/x/live.orv02"), "/x/live.orv02");
    EXPECT_EQ(WithPresetExtension("/x/live.orv"), "/x/live.orv.Orv02");
    EXPECT_EQ(WithPresetExtension("a"), "a.Orv02");

    // The returned path ends at the embedded NUL. The empty second answer stands for a cancelled
    // save dialog and gives "".
    ui.paths = {std::string("/tmp/a.Orv02\0junk", 17), ""};
    EXPECT_EQ(AskOpenPath(ui, kPresetExtension, "/opt/orvanta"), "/tmp/a.Orv02");
    EXPECT_EQ(AskSavePath(ui, kPresetExtension, "/opt/orvanta"), "");
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].title, "浏览配置文件");
    EXPECT_EQ(ui.openRequests[0].filterDescription, "音响配置文件 (*.Orv02)");
    EXPECT_EQ(ui.openRequests[0].filterPattern, "*.Orv02");
    // The dialog starts in the mode folder under the given base.
    EXPECT_EQ(ui.openRequests[0].initialFolder, "/opt/orvanta/mode");
    EXPECT_EQ(ui.saveRequests.at(0).title, "保存配置文件");
}

} // namespace
} // namespace orv
