/*
 * Runs the command-line graph command against a preset made fresh for each test and checks the PNG
 * it writes. It checks the picture's size from the file header and that the total curve's colour
 * appears across enough columns. It also checks that bad arguments or overlay files give exit code
 * 2, a message naming the problem and no output file.
 */
#include "CliRun.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace orv {
namespace {

using test::RunCli;
using test::TempDir;

// Width and height from a PNG file's header; 0 x 0 when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& p) {
    // Reads the signature and IHDR chunk: bytes 1 to 3 hold "PNG", width sits at offset 16 and
    // height at offset 20, both big-endian.
    std::ifstream in(p, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A short read or a non-PNG gives 0 x 0; h starts zeroed, so a partial read leaves no garbage.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        // For example, bytes 00 00 03 C5 give 3 * 256 + 197 = 965.
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 |
               h[at + 3];
    };
    return {be(16), be(20)};
}

// How many pixel columns of the picture show the total curve's amber (255, 200, 0).
int ColumnsWithTheTotalCurve(const std::filesystem::path& p) {
    const QImage img(QString::fromStdString(p.string()));
    int columns = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            // A tolerance box around (255, 200, 0) allows for antialiasing; break counts each
            // column once however many pixels match.
            if (c.red() > 230 && c.green() > 175 && c.green() < 225 && c.blue() < 60) {
                ++columns;
                break;
            }
        }
    return columns;
}

class GraphCommand : public ::testing::Test {
protected:
    // Each test starts from a new start.orv02 made in its own temporary folder; a failure here
    // stops the test.
    void SetUp() override { ASSERT_EQ(RunCli("preset new start.orv02", d.path()).exitCode, 0); }
    TempDir d;
};

TEST_F(GraphCommand, RendersThePageAtTheAskedSizeAndRatio) {
    struct Case {
        std::string args;
        std::uint32_t w, h;
    };
    // With no size given the picture is 965 x 300; --scale 2 doubles the logical 400 x 200 to 800
    // x 400 pixels.
    for (const Case& c : {Case{"--page 0", 965, 300},
                          Case{"--page 7 --mode dance --width 640 --height 240 --select 6", 640, 240},
                          Case{"--page 3 --group 1 --width 400 --height 200 --scale 2", 800, 400}}) {
        SCOPED_TRACE(c.args);
        const auto r = RunCli("graph start.orv02 " + c.args + " -o out.png", d.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(PngSize(d / "out.png"), std::make_pair(c.w, c.h));
        // A picture of the graph, not a blank one: the total curve crosses at least a quarter of
        // it (a sub output's low-pass takes the curve off the bottom beyond a few hundred hertz).
        EXPECT_GE(ColumnsWithTheTotalCurve(d / "out.png"), static_cast<int>(c.w / 4));
    }
}

TEST_F(GraphCommand, RefusesBadInputWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c : {Case{"start.orv02 --page 0 --select 16 -o x.png", "page 0 has 16 bands"},
                          Case{"start.orv02 --page 9 -o x.png", "--page"},
                          Case{"start.orv02 --page 0 --width 20 -o x.png", "--width"},
                          Case{"missing.orv02 --page 0 -o x.png", "missing.orv02"},
                          Case{"start.orv02 --page 0 -o no/such/folder/x.png", "cannot write"}}) {
        SCOPED_TRACE(c.args);
        const auto r = RunCli("graph " + c.args, d.path());
        // Each refusal must exit with 2 and name its cause, such as the bad option or the missing
        // file, and must write no x.png.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(d / "x.png"));
    }
}

TEST_F(GraphCommand, DrawsATargetOverTheGraph) {
    test::Spit(d / "target.txt", "Filter 1: ON PK Fc 1000 Hz Gain 10 dB Q 1\n");
    test::Spit(d / "bad.txt", "20 1\nx y\n");
    ASSERT_EQ(RunCli("graph start.orv02 --page 1 -o plain.png", d.path()).exitCode, 0);
    const auto r = RunCli("graph start.orv02 --page 1 --overlay target.txt -o over.png", d.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(PngSize(d / "over.png"), PngSize(d / "plain.png"));
    // Same size but different bytes, so the overlay drew something on the graph.
    EXPECT_NE(test::Slurp(d / "over.png"), test::Slurp(d / "plain.png"));

    const auto bad = RunCli("graph start.orv02 --page 1 --overlay bad.txt -o x.png", d.path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("bad.txt: line 2"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(d / "x.png"));
}

} // namespace
} // namespace orv
