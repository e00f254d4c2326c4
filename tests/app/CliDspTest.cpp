/*
 * Tests the response and eq subcommands by running the tool in a fresh folder on a preset made
 * with "preset new". Each test checks the exit code, the standard output and what "preset diff"
 * reports. Exit 0 means success and 2 a refused input; "preset diff" exits 0 for matching files
 * and 1 when they differ.
 */
#include "CliRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::Spit;
using test::TempDir;

// Splits captured output at newlines; a final newline adds no empty entry, because getline stops
// at the end of the input.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(CliResponse, OneRowPerGridColumnAndATotalThatSumsTheBands) {
    TempDir d;
    ASSERT_EQ(RunCli("preset new a.orv02", d.path()).exitCode, 0);
    auto r = RunCli("response a.orv02 --page 0 --width 200 --height 300", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = Lines(r.out);
    // Rows run from x=40 to x=194, so a width of 200 gives 155 data rows plus the header.
    ASSERT_EQ(lines.size(), 1u + (200 - 45));
    EXPECT_EQ(lines[0], "x,hz,b0@0,b1@1,b2@2,b3@3,b4@4,b5@5,b6@6,b7@7,b8@8,b9@9,b10@10,b11@11,b12@12,b13@13,"
                        "b14@14,b15@15,total");
    EXPECT_EQ(lines[1].substr(0, 6), "40,10,");
    EXPECT_EQ(lines.back().substr(0, 4), "194,");
    // Samples rows 1, 41, 81 and 121. In each, the cells between x,hz and the last cell are the 16
    // band levels, and their sum must match the total column to within 0.001.
    for (std::size_t row = 1; row < lines.size(); row += 40) {
        std::istringstream cells(lines[row]);
        std::vector<double> v;
        for (std::string c; std::getline(cells, c, ',');) v.push_back(std::stod(c));
        double sum = 0;
        for (std::size_t i = 2; i + 1 < v.size(); ++i) sum += v[i];
        EXPECT_NEAR(sum, v.back(), 1e-3) << lines[row];
    }
    // A width of 20 and a missing preset are both refused with exit 2.
    EXPECT_EQ(RunCli("response a.orv02 --page 0 --width 20", d.path()).exitCode, 2);
    EXPECT_EQ(RunCli("response missing.orv02 --page 0", d.path()).exitCode, 2);
}

TEST(CliEq, ExportThenImportChangesNothing) {
    TempDir d;
    ASSERT_EQ(RunCli("preset new a.orv02", d.path()).exitCode, 0);
    // Page 0 starts with a +15 dB band, beyond what an edit may set: import clamps it.
    for (int page : {1, 4, 7}) {
        auto r = RunCli("eq export a.orv02 --page " + std::to_string(page), d.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The exported text is fed back unchanged, so a zero exit from diff means every record of
        // b matches a.
        Spit(d / "f.txt", r.out);
        r = RunCli("eq import a.orv02 --page " + std::to_string(page) + " f.txt -o b.orv02", d.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto diff = RunCli("preset diff a.orv02 b.orv02", d.path());
        EXPECT_EQ(diff.exitCode, 0) << page << "\n" << diff.out;
    }
}

TEST(CliEq, ImportApproximatesClampsAndRefusesBadText) {
    TempDir d;
    ASSERT_EQ(RunCli("preset new a.orv02", d.path()).exitCode, 0);
    // The gain uses a decimal comma, the Q falls between device codes and the shelf asks for 30
    // dB; the diff below shows them as -3.0 dB, Q 1.40 and 12.0 dB.
    Spit(d / "f.txt", "Preamp: -3 dB\n"
                      "Filter 1: ON PK Fc 1000 Hz Gain -3,0 dB Q 1.41\n"
                      "Filter 2: ON HS Fc 8000 Hz Gain 30 dB BW Oct 1\n");
    auto r = RunCli("eq import a.orv02 --page 1 f.txt -o b.orv02", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Preamp"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("clamped to 12.0 dB"), std::string::npos) << r.out;
    // Mic bands are shared: both modes change, as an edit would change them.
    auto diff = RunCli("preset diff a.orv02 b.orv02", d.path());
    EXPECT_EQ(diff.exitCode, 1);
    // On page 1 the first two filters land on addresses 257 and 258.
    EXPECT_NE(diff.out.find("257\tMic1\tsinging\tPK 25.3 Hz 0.0 dB Q 1.00  ->  PK 1000 Hz -3.0 dB Q 1.40"),
              std::string::npos)
        << diff.out;
    EXPECT_NE(diff.out.find("257\tMic1\tdance\t"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("258\tMic1\tdance\tPK 40.1 Hz 0.0 dB Q 1.00  ->  HS 8000 Hz 12.0 dB slope"),
              std::string::npos)
        << diff.out;

    std::string tooMany;
    for (int i = 1; i <= 16; ++i) tooMany += "Filter " + std::to_string(i) + ": ON PK Fc 100 Hz Gain 1 dB Q 1\n";
    Spit(d / "many.txt", tooMany);
    Spit(d / "bad.txt", "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\nsomething else\n");
    for (const char* file : {"many.txt", "bad.txt"}) {
        r = RunCli(std::string("eq import a.orv02 --page 0 ") + file + " -o c.orv02", d.path());
        EXPECT_EQ(r.exitCode, 2) << file;
        EXPECT_NE(r.err.find("line"), std::string::npos) << r.err;
        // A refused import leaves no output file behind.
        EXPECT_FALSE(fs::exists(d / "c.orv02")) << file;
    }
    EXPECT_NE(RunCli("eq import a.orv02 --page 0 many.txt -o c.orv02", d.path()).err.find("line 16"),
              std::string::npos);
}

} // namespace
} // namespace orv
