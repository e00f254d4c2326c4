/*
 * Tests the preset subcommands new, show, export, import and diff against the model's own table.
 * "preset new" must equal InitParamTable, and a JSON export followed by an import must reproduce a
 * preset byte for byte. Show and diff print tab-separated rows of address, page, mode and
 * user-unit value. Every refused input or failed write must exit 2 and leave nothing written.
 * Files are checked through ReadPresetFile, WritePresetFile and Slurp rather than by parsing the
 * output.
 */
#include "CliRun.h"

#include "ParamModel.h"
#include "PresetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::Slurp;
using test::Spit;
using test::TempDir;

TEST(CliPreset, NewWritesTheStartupTable) {
    TempDir d;
    auto r = RunCli("preset new a.orv02", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    RecordTable t;
    // ReadPresetFile fills t from the file, and t must then equal the table of a freshly
    // initialised ParamModel.
    ASSERT_TRUE(ReadPresetFile((d / "a.orv02").string(), t));
    ParamModel m;
    InitParamTable(m);
    EXPECT_TRUE(t == m.ParamTable);
}

TEST(CliPreset, ShowListsDefinedParametersInUserUnits) {
    TempDir d;
    ASSERT_EQ(RunCli("preset new a.orv02", d.path()).exitCode, 0);
    auto r = RunCli("preset show a.orv02 --page 0", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("0\tMusic\tband\tPK 25.3 Hz 8.0 dB Q 1.00\tEQ1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("15\tMusic\thigh-pass\t17 Hz\t高通滤波器频点\n"), std::string::npos) << r.out;
    // Page 0 shows 16 lines: bands at addresses 0..14 and the high-pass frequency at address 15.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 16);

    r = RunCli("preset show a.orv02 --page 7 --mode dance", d.path());
    // --mode dance selects the second mode's values; the last column is the parameter's name as
    // the model gives it.
    EXPECT_NE(r.out.find("1799\tSubOut\thigh-pass\ttype 0\t高通滤波器类型\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1802\tSubOut\tlow-pass\t321 Hz\t低通滤波器频点\n"), std::string::npos) << r.out;

    // Without --page every page is listed. In dance mode address 0 shows 0.0 dB, where singing
    // mode showed 8.0 dB.
    r = RunCli("preset show a.orv02 --mode dance", d.path());
    EXPECT_NE(r.out.find("0\tMusic\tband\tPK 25.3 Hz 0.0 dB Q 1.00\tEQ1\n"), std::string::npos);
    EXPECT_NE(r.out.find("2597\tSystem\tvalue\t1\n"), std::string::npos); // global pages show slot 0
}

TEST(CliPreset, ExportImportIsLosslessAndDiffFindsChanges) {
    TempDir d;
    // A table with something in every kind of field, the reserved slot included.
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    auto& band = m->ParamTable.at(1, 1032);
    band.BandType = 2;
    band.AltQIndex = 28;
    // In the diff below, BandType 2, AltQIndex 28 and BandOff appear as "off HS ... slope 2.00".
    band.BandOff = kTrue16;
    m->ParamTable.at(2, 5).Gain = 12;
    m->ParamTable.at(0, 2590).Value = 1;
    ASSERT_TRUE(WritePresetFile((d / "a.orv02").string(), m->ParamTable));

    ASSERT_EQ(RunCli("preset export a.orv02 -o a.json", d.path()).exitCode, 0);
    auto r = RunCli("preset import a.json -o b.orv02", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Export and then import must give back the same bytes, reserved slot included.
    EXPECT_EQ(Slurp(d / "a.orv02"), Slurp(d / "b.orv02"));
    EXPECT_EQ(RunCli("preset diff a.orv02 b.orv02", d.path()).exitCode, 0);

    auto stdoutJson = RunCli("preset export a.orv02", d.path());
    // Without -o the same JSON goes to standard output.
    EXPECT_EQ(stdoutJson.out, Slurp(d / "a.json"));
    EXPECT_NE(stdoutJson.out.find("\"name\": \"EQ1\""), std::string::npos);
    EXPECT_NE(stdoutJson.out.find("\"frequencyHz\": 25.3"), std::string::npos);

    ASSERT_EQ(RunCli("preset new c.orv02", d.path()).exitCode, 0);
    r = RunCli("preset diff c.orv02 a.orv02", d.path());
    // A fresh table against a: diff exits 1 and prints address, page, mode, and the old and new
    // values joined by "->".
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(
        r.out.find("1032\tMainOut\tdance\tPK 32.5 Hz 0.0 dB Q 1.00  ->  off HS 32.5 Hz 0.0 dB slope 2.00"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2590\tSystem\tsinging\t0  ->  1"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
}

TEST(CliPreset, OutputThatCannotBeWrittenIsAnError) {
    // /dev/full fails every write, so without it the test cannot run.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir d;
    ASSERT_EQ(RunCli("preset new a.orv02", d.path()).exitCode, 0);
    for (const char* args : {"preset export a.orv02", "preset show a.orv02",
                             "response a.orv02 --page 0", "eq export a.orv02 --page 1"}) {
        // std::system is called directly because RunCli sends standard output to its own file.
        // Here it goes to /dev/full and only standard error is kept.
        const std::string cmd = "cd '" + d.path().string() + "' && '" ORVANTA_CLI "' " + args +
                                " >/dev/full 2>'" + (d / "err").string() + "'";
        const int status = std::system(cmd.c_str());
        // A process ended by a signal fails WIFEXITED, so only a normal exit with status 2 passes.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
        EXPECT_NE(Slurp(d / "err").find("cannot write to standard output"), std::string::npos) << args;
    }
}

TEST(CliPreset, BadInputExitsTwoAndWritesNothing) {
    TempDir d;
    ASSERT_EQ(RunCli("preset new good.orv02", d.path()).exitCode, 0);
    ASSERT_EQ(RunCli("preset export good.orv02 -o good.json", d.path()).exitCode, 0);
    const std::string good = Slurp(d / "good.orv02");
    const std::string json = Slurp(d / "good.json");
    Spit(d / "short.orv02", good.substr(0, 1000));
    std::string corrupt = good;
    // 86016 = (1024 * 3) * 28. With three 28-byte records per address, as the safety tests'
    // offsets use, this is the first byte of address 1024's first record.
    corrupt[(1024 * 3) * 28] = 9; // Kind 9
    Spit(d / "corrupt.orv02", corrupt);
    Spit(d / "broken.json", json.substr(0, json.size() / 2));
    std::string outOfRange = json;
    // Replaces the 11 characters of the first "Gain": 330 with a gain of -30, which the model
    // refuses.
    outOfRange.replace(outOfRange.find("\"Gain\": 330"), 11, "\"Gain\": -30");
    Spit(d / "range.json", outOfRange);
    std::string notBool = json;
    notBool.replace(notBool.find("\"BandOff\": false"), 16, "\"BandOff\": 3");
    Spit(d / "bool.json", notBool);
    // The dance slot of a band called a plain value still travels as a band.
    std::string plainBand = json;
    // Finds the first record in slot 1 and edits its Kind and FreqIndex. The import still checks
    // the index as a band field, as the expected error for address 0 slot 1 shows.
    const auto dance = plainBand.find("\"slot\": 1");
    plainBand.replace(plainBand.find("\"Kind\": 1", dance), 9, "\"Kind\": 0");
    plainBand.replace(plainBand.find("\"FreqIndex\": 14", dance), 15, "\"FreqIndex\": 999");
    Spit(d / "layout.json", plainBand);
    // These three files are JSON that parses but lacks a valid format or version.
    Spit(d / "other.json", "{\"records\": []}");
    Spit(d / "format.json", "{\"format\": 5}");
    Spit(d / "version.json", "{\"format\": \"orvanta-preset\", \"version\": \"1\"}");

    struct Case {
        const char* args;
        const char* output; // must not exist afterwards
        const char* message;
    };
    for (auto c : {
             Case{"preset show short.orv02", "", "文件长度不足"},
             {"preset show corrupt.orv02", "", "类型 9"},
             {"preset export short.orv02 -o out.json", "out.json", "文件长度不足"},
             {"preset export good.orv02 -o nodir/out.json", "nodir/out.json", "保存文件失败"},
             {"preset import broken.json -o out.orv02", "out.orv02", "not valid JSON"},
             {"preset import range.json -o out.orv02", "out.orv02", "增益 -30"},
             {"preset import bool.json -o out.orv02", "out.orv02", "true or false"},
             {"preset import layout.json -o out.orv02", "out.orv02", "address 0 slot 1: 频点序号 999"},
             {"preset import other.json -o out.orv02", "out.orv02", "not an exported preset"},
             {"preset import format.json -o out.orv02", "out.orv02", "format.json: is not an exported preset"},
             {"preset import version.json -o out.orv02", "out.orv02", "version.json: has an unknown version"},
             {"preset import missing.json -o out.orv02", "out.orv02", "cannot be read"},
             {"preset import good.json -o nodir/out.orv02", "nodir/out.orv02", "保存文件失败"},
             {"preset diff good.orv02 missing.orv02", "", "无法读取文件"},
             {"preset new nodir/x.orv02", "nodir/x.orv02", "保存文件失败"},
             {"preset show good.orv02 --page 11", "", "page"},
             {"preset show good.orv02 --mode karaoke", "", "mode"},
             {"preset", "", "subcommand"},
         }) {
        auto r = RunCli(c.args, d.path());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        // Cases with an empty output name no file to check.
        if (*c.output) {
            EXPECT_FALSE(fs::exists(d / c.output)) << c.args;
        }
    }
    // Nothing but the inputs is left in the folder: no temporary files.
    int files = 0;
    // Expects 11 files: the two good files plus the nine made above. RunCli deletes its capture
    // files, so they are not counted.
    for (auto& e : fs::directory_iterator(d.path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 11);
}

} // namespace
} // namespace orv
