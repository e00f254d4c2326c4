/*
 * Runs the command line through RunCli in a fresh temporary folder and checks its exit codes, its
 * messages and the PNG screenshots it writes. A table of argument strings drives the option
 * checks, each paired with an exit code and a fragment of text. The screenshot checks read the
 * written file back with Slurp and take its pixel size from the PNG header with PngSize.
 */
#include "CliRun.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The PNG's width and height from its header, or 0 x 0.
std::pair<int, int> PngSize(const std::string& bytes) {
    // The PNG standard puts an 8-byte signature, whose bytes 1..3 spell PNG, before the IHDR
    // chunk, whose width and height sit at offsets 16 and 20, so 24 bytes are needed. Shorter or
    // other data gives 0 x 0, and a failed check then shows a size instead of reading past the
    // end.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // Builds a big-endian 32-bit number. Each char is cast to uint8_t first so that a byte with
    // its high bit set does not sign-extend over the bytes above it.
    auto be32 = [&](std::size_t at) {
        return (int(std::uint8_t(bytes[at])) << 24) | (int(std::uint8_t(bytes[at + 1])) << 16) |
               (int(std::uint8_t(bytes[at + 2])) << 8) | int(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST(EditorCommandLine, OptionsAndTheirErrors) {
    TempDir dir;
    struct Case {
        std::string args;
        int exit;
        std::string says; // on standard output for 0, on standard error otherwise
    };
    const std::vector<Case> cases = {
        {"--help", 0, "--hid-socket <PATH>"},
        {"--version", 0, "orvanta 0."},
        {"--reduced", 2, "--reduced needs --simulate"},
        {"--simulate --hid-socket s", 2, "exclude each other"},
        {"--page 3", 2, "--page needs --screenshot"},
        {"--screenshot x.png --page 8", 2, "0..7"},
        {"--screenshot x.png --page two", 2, "0..7"},
        {"stray", 2, "unexpected argument"},
        {"--bogus", 2, "bogus"},
        {"--screenshot no/such/folder/x.png", 2, "cannot write"},
        {"--window set", 2, "--window needs --screenshot"},
        {"--screenshot x.png --window frmSet", 2, "set, effect, record, password"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.args, dir.path());
        EXPECT_EQ(r.exitCode, c.exit) << c.args << "\n" << r.err;
        // A successful run is searched on standard output and a failing one on standard error. For
        // example, --help must print its --hid-socket line to out, while --page 8 must name the
        // range 0..7 on err.
        EXPECT_NE((c.exit == 0 ? r.out : r.err).find(c.says), std::string::npos) << c.args << "\n" << r.out << r.err;
    }
}

TEST(EditorCommandLine, AScreenshotIsTheWindowDrawnIntoAPng) {
    TempDir dir;
    const CliResult r = RunCli("--screenshot shot.png --page 4", dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto [width, height] = PngSize(Slurp(dir / "shot.png"));
    EXPECT_EQ(width, 980);
    EXPECT_GE(height, 520);
}

// A secondary window is drawn at its own size, the modal ones from inside their loop.
TEST(EditorCommandLine, AScreenshotOfASecondaryWindow) {
    TempDir dir;
    const std::pair<const char*, std::pair<int, int>> windows[] = {
        {"set", {720, 230}}, {"effect", {744, 223}}, {"record", {850, 630}}, {"password", {540, 334}}};
    for (const auto& [name, size] : windows) {
        const CliResult r = RunCli(std::string("--screenshot w.png --window ") + name, dir.path());
        ASSERT_EQ(r.exitCode, 0) << name << "\n" << r.err;
        // Each secondary window has an exact size, unlike the main window, whose height is only
        // bounded below. The same file name is used for every window, so each run overwrites the
        // previous picture.
        EXPECT_EQ(PngSize(Slurp(dir / "w.png")), size) << name;
    }
}

} // namespace
} // namespace orv::test
