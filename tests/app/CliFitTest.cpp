/*
 * Tests eq import and eq fit. Import maps a filter-set text onto a page's bands; fit matches a
 * page to a filter set or a measured curve and reports its largest and RMS error against that
 * target. A fixture makes start.orv02 with "preset new" in a fresh folder before each test.
 * LargestError pulls the first error figure from such a report.
 */
#include "CliRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::Slurp;
using test::Spit;
using test::TempDir;
using testing::HasSubstr;

// The largest error a report gives, or -1 when it gives none.
double LargestError(const std::string& report) {
    // The whole pattern must match, so both errors must appear in this form; only the first
    // captured number, the largest error, is returned.
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("largest error ([0-9.]+) dB at [0-9.]+ Hz, RMS error ([0-9.]+) dB")))
        return -1;
    return std::stod(m[1]);
}

class CliFit : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RunCli("preset new start.orv02", d.path()).exitCode, 0); }
    TempDir d;
};

// The music page starts singing mode with boosts of 8 to 15 dB and a 19 dB cut on bands 1..15.
TEST_F(CliFit, ImportMakesTheRestFlatUnlessKeptAndSaysHowCloseItCame) {
    // Gives one filter on the device's own codes and one None line; bands 3..15 get no line at
    // all.
    Spit(d / "f.txt", "Filter 1: ON PK Fc 1000 Hz Gain -3.0 dB Q 1.00\nFilter 2: ON None\n");
    auto flat = RunCli("eq import start.orv02 --page 0 f.txt -o flat.orv02", d.path());
    ASSERT_EQ(flat.exitCode, 0) << flat.err;
    EXPECT_THAT(flat.out, HasSubstr("band 2 (address 1, line 2): type None, set flat (0 dB)"));
    EXPECT_THAT(flat.out, HasSubstr("bands 3..15 have no filter in the text: set flat (0 dB)"));
    EXPECT_THAT(flat.out, HasSubstr("against the text's curve: largest error"));
    EXPECT_LT(LargestError(flat.out), 0.001); // the text's one filter is on the device's codes
    auto diff = RunCli("preset diff start.orv02 flat.orv02", d.path());
    // Address 7's 15 dB boost in singing mode becomes 0 dB while its frequency and Q stay the
    // same.
    EXPECT_THAT(diff.out, HasSubstr("7\tMusic\tsinging\tPK 630 Hz 15.0 dB Q 1.00  ->  PK 630 Hz 0.0 dB Q 1.00"));

    auto kept = RunCli("eq import start.orv02 --page 0 f.txt --keep-rest -o kept.orv02", d.path());
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_THAT(kept.out, HasSubstr("bands 3..15 have no filter in the text: left unchanged"));
    // With --keep-rest the startup boosts remain, so the page misses the one-filter target by more
    // than 10 dB.
    EXPECT_GT(LargestError(kept.out), 10);
    diff = RunCli("preset diff start.orv02 kept.orv02", d.path());
    EXPECT_THAT(diff.out, testing::Not(HasSubstr("7\tMusic\t")));
}

TEST_F(CliFit, FitsAFilterSetOrAMeasuredCurve) {
    // A wide peak and a shelf below the device's range: no band can take them one for one.
    Spit(d / "filters.txt", "Preamp: -6 dB\nFilter 1: ON LSC Fc 12 Hz Gain 6 dB Q 0.7\n"
                            "Filter 2: ON PK Fc 2000 Hz Gain 3 dB Q 0.1\n");
    std::ostringstream curve;
    curve << "Frequency (Hz)\tLevel (dB)\tPhase\n";
    for (int i = 0; i <= 200; ++i) {
        // Makes 201 frequencies evenly spaced on a log scale: 10 Hz at i=0 up to 10 * 2400 = 24000
        // Hz at i=200.
        const double hz = 10 * std::pow(2400.0, i / 200.0);
        // The level sits near 85 dB and swings 3 dB either way with log frequency; the third
        // column is a constant phase of 0.
        curve << hz << '\t' << 85 + 3 * std::sin(0.9 * std::log2(hz / 20)) << "\t0\n";
    }
    Spit(d / "curve.txt", curve.str());
    struct Case {
        std::string target, page, firstLine;
        int bands;
    };
    // Page 0 has 15 bands and page 4 in dance mode has 10, so each report must list up to that
    // band and no further.
    for (const Case& c : {Case{"filters.txt", "--page 0", "target: the curve of the text's 2 filters that are ON", 15},
                          Case{"curve.txt", "--page 4 --mode dance", "target: a curve of 201 points", 10}}) {
        SCOPED_TRACE(c.target);
        const std::string before = Slurp(d / "start.orv02");
        const auto r = RunCli("eq fit start.orv02 " + c.page + " " + c.target + " -o fitted.orv02", d.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_THAT(r.out, testing::StartsWith(c.firstLine));
        EXPECT_THAT(r.out, HasSubstr("band " + std::to_string(c.bands) + " (address"));
        EXPECT_THAT(r.out, testing::Not(HasSubstr("band " + std::to_string(c.bands + 1) + " (address")));
        EXPECT_GE(LargestError(r.out), 0);
        EXPECT_LE(LargestError(r.out), 0.6);
        EXPECT_THAT(r.out, HasSubstr("wrote fitted.orv02"));
        // The input preset must stay byte for byte as it was, and a diff exit of 1 shows that
        // fitted.orv02 does differ.
        EXPECT_EQ(Slurp(d / "start.orv02"), before);
        EXPECT_EQ(RunCli("preset diff start.orv02 fitted.orv02", d.path()).exitCode, 1);
    }
}

TEST_F(CliFit, RefusesBadInputAndWritesNothing) {
    // curve.txt fails on its second line and high.txt on a frequency the device cannot take.
    // good.txt is a valid two-point curve for the cases whose refusal lies elsewhere.
    Spit(d / "curve.txt", "20 1\n1000 x\n");
    Spit(d / "high.txt", "Filter 1: ON PK Fc 30000 Hz Gain 3 dB Q 1\n");
    Spit(d / "good.txt", "20 1\n20000 -1\n");
    struct Case {
        std::string args, message;
    };
    // Page 10 exists but has no bands, while page 11 is refused as a bad --page value.
    for (const Case& c : {Case{"start.orv02 --page 0 curve.txt", "curve.txt: line 2: cannot read the level \"x\""},
                          Case{"start.orv02 --page 0 high.txt", "high.txt: line 1: Fc 30000 Hz is not below half"},
                          Case{"start.orv02 --page 10 good.txt", "page 10: the page has no equaliser bands"},
                          Case{"start.orv02 --page 0 missing.txt", "missing.txt"},
                          Case{"start.orv02 --page 11 good.txt", "--page"},
                          Case{"nothing.orv02 --page 0 good.txt", "nothing.orv02"}}) {
        SCOPED_TRACE(c.args);
        const auto r = RunCli("eq fit " + c.args + " -o out.orv02", d.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // Every case exits 2 before any output file appears.
        EXPECT_FALSE(fs::exists(d / "out.orv02"));
    }
    // An output path in a folder that does not exist also exits 2, and the message names the path.
    const auto r = RunCli("eq fit start.orv02 --page 0 good.txt -o no/such/folder/out.orv02", d.path());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("no/such/folder/out.orv02"));
}

} // namespace
} // namespace orv
