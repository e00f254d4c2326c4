/*
 * Tests the device's value scales: the frequency and Q tables, lookups from a value to an index
 * and back, clamping, and the text forms of gain and Q. Gain codes are tenths of a decibel counted
 * from 250, so code 215 reads -3.5 and code 370 reads 12.0. Parsing gain text rounds a half tenth
 * to even. Formatting and parsing must use a decimal point whatever the C++ global locale or the C
 * locale says, and a locale with a decimal comma is built with localedef to check the second case.
 */
#include "ValueScales.h"
#include "ParamAddr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>

#include <unistd.h>

namespace orv {
namespace {

TEST(ValueScales, TablesHoldTheDeviceScales) {
    const auto& f = FrequencyTable();
    const auto& q = QTable();
    EXPECT_FLOAT_EQ(f[0], 17.0f);
    EXPECT_FLOAT_EQ(f[1], 19.7f);
    // Index 0 is 17 Hz. From index 1 the table doubles every 36 indices: 19.7 × 2^(360/36) =
    // 20172.8, which is within 0.6 % of the 20200 stored at index 361.
    EXPECT_FLOAT_EQ(f[361], 20200.0f);
    EXPECT_FLOAT_EQ(q[10], 0.71f);
    EXPECT_FLOAT_EQ(q[16], 1.0f);
    EXPECT_FLOAT_EQ(q[28], 2.0f);
    EXPECT_FLOAT_EQ(q[100], 128.0f);
    for (int i = 1; i < kFrequencyCount; ++i)
        EXPECT_LT(f[i - 1], f[i]) << i;
    for (int i = 1; i < kQCount; ++i)
        EXPECT_LT(q[i - 1], q[i]) << i;
    // 36 steps an octave from 19.7 Hz, within 0.6 %.
    for (int i = 1; i < kFrequencyCount; ++i)
        EXPECT_NEAR(f[i] / (19.7 * std::pow(2.0, (i - 1) / 36.0)), 1.0, 0.006) << i;
}

TEST(ValueScales, IndexLookups) {
    struct Case {
        float hz;
        int index;
    };
    // Values below the table give index 0 and values above it give 361. 80 Hz falls at 74, near
    // 19.7 × 2^(73/36) ≈ 80.3.
    for (auto c : {Case{10, 0},
                   {17, 0},
                   {19.7f, 1},
                   {80, 74},
                   {1000, 205},
                   {16000, 349},
                   {20200, 361},
                   {25000, 361},
                   {-5, 0}})
        EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz;
    struct QCase {
        float q;
        int index;
    };
    // Q values outside the table map to its ends: 0.1 to index 0 and 200 to index 100.
    for (auto c : {QCase{1.0f, 16}, {0.71f, 10}, {0.1f, 0}, {200, 100}, {128, 100}})
        EXPECT_EQ(QToIndex(c.q), c.index) << c.q;
}

TEST(ValueScales, SafeLookupsNeverLeaveTheTables) {
    // Out-of-range indices are clamped to the first or last entry, so Q index 101 gives 128 and Q
    // index -7 gives 0.4.
    EXPECT_FLOAT_EQ(FrequencyAt(-1), 17.0f);
    EXPECT_FLOAT_EQ(FrequencyAt(30349), 20200.0f);
    EXPECT_FLOAT_EQ(QAt(101), 128.0f);
    EXPECT_FLOAT_EQ(QAt(-7), 0.4f);
    // QText clamps too, so 5000 gives the text of index 100.
    EXPECT_EQ(QText(5000), "128.00");
}

TEST(ValueScales, TextForms) {
    struct Case {
        int code;
        const char* text;
    };
    for (auto c :
         {Case{250, "0.0"}, {215, "-3.5"}, {370, "12.0"}, {249, "-0.1"}, {10, "-24.0"}, {255, "0.5"}})
        EXPECT_EQ(GainText(c.code), c.text) << c.code;
    EXPECT_EQ(QText(16), "1.00");
    EXPECT_EQ(QText(10), "0.71");
    EXPECT_EQ(QText(100), "128.00");

    // Any double has a fixed form, however long: a value read from a text may be huge.
    for (double huge : {1e300, -1.7e308}) {
        // With two decimals, 1e300 is written with all its integer digits, over 300 characters,
        // and stod of the text gives the same double back.
        const std::string text = FixedText(huge, 2);
        SCOPED_TRACE(text);
        ASSERT_GT(text.size(), 300u);
        EXPECT_EQ(text.substr(text.size() - 3), ".00");
        EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos);
        EXPECT_EQ(std::stod(text), huge);
    }
}

TEST(ValueScales, GainFromTextRoundsHalvesToEven) {
    struct Case {
        const char* text;
        int code;
    };
    // The code is the decibel value times ten, with halves rounded to even. For example, -3.25
    // gives -32.5, rounded to -32, so code 218; 0.05 gives 0.5, rounded to 0 (code 250); and 0.15
    // gives 1.5, rounded to 2 (code 252). Surrounding spaces and a plus sign are accepted.
    for (auto c : {Case{"-3.25", 218},
                   {"12", 370},
                   {"0", 250},
                   {" -24.0 ", 10},
                   {"+1.5", 265},
                   {"-3.35", 216},
                   {"0.05", 250},
                   {"0.15", 252}})
        EXPECT_EQ(GainFromText(c.text), c.code) << c.text;
    // For text that is not a number, uses a decimal comma or is empty, the two-argument form
    // reports failure and leaves the code untouched, here 7.
    int code = 7;
    EXPECT_FALSE(GainFromText("abc", code));
    EXPECT_FALSE(GainFromText("1,5", code));
    EXPECT_FALSE(GainFromText("", code));
    EXPECT_EQ(code, 7);
}

// A decimal comma and grouping, as a European desktop may set them for the whole program.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The C library's numbers with a decimal comma, from a locale made for the test with localedef
// (part of every glibc system), so that no installed European locale is needed.
class CommaCLocale {
public:
    // The directory name carries the process id, so test processes running in parallel do not
    // share it.
    CommaCLocale() : dir_(std::filesystem::temp_directory_path() / ("orv-locale-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "comma.def") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3\n"
                                             "END LC_NUMERIC\n";
        // -c writes the locale although the other categories are left out (and then exits with 1).
        const std::string make = "localedef -c -i '" + (dir_ / "comma.def").string() + "' -f ANSI_X3.4-1968 '" +
                                 (dir_ / "comma").string() + "' >/dev/null 2>&1";
        // The result is not checked here. Whether the locale works is judged by setlocale below
        // and reported by Active.
        [[maybe_unused]] const int ignored = std::system(make.c_str());
        const char* previous = std::setlocale(LC_ALL, nullptr);
        // Later setlocale calls can overwrite the string it returns, so it is copied; a null
        // result falls back to "C".
        saved_ = previous ? previous : "C";
        ::setenv("LOCPATH", dir_.c_str(), 1);
        // LOCPATH points setlocale at the directory, so the name "comma" finds the locale just
        // made.
        active_ = std::setlocale(LC_ALL, "comma") != nullptr;
    }
    ~CommaCLocale() {
        // The saved locale is restored before the directory and its files are removed; remove_all
        // errors are ignored through the error_code.
        std::setlocale(LC_ALL, saved_.c_str());
        ::unsetenv("LOCPATH");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool Active() const { return active_; }

private:
    std::filesystem::path dir_;
    std::string saved_;
    bool active_ = false;
};

TEST(ValueScales, DecimalPointIgnoresTheLocale) {
    auto check = [] {
        EXPECT_EQ(GainText(215), "-3.5");
        EXPECT_EQ(GainText(2250), "200.0");
        EXPECT_EQ(QText(10), "0.71");
        EXPECT_EQ(GainFromText("-3.25"), 218);
        // The comma is not taken as a decimal separator, and the one-argument form gives 250 for
        // this text.
        EXPECT_EQ(GainFromText("-3,25"), 250); // not a number here
    };
    {
        SCOPED_TRACE("C++ global locale with a decimal comma");
        // locale::global returns the previous global locale, which is restored after the checks.
        const std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        check();
        std::locale::global(savedGlobal);
    }
    {
        SCOPED_TRACE("C locale with a decimal comma");
        const CommaCLocale comma;
        ASSERT_TRUE(comma.Active()) << "localedef could not make the test locale";
        char probe[16];
        // Confirms the C library really prints with a comma, so the checks below do not run under
        // a point locale by mistake.
        std::snprintf(probe, sizeof probe, "%.1f", 3.5);
        ASSERT_STREQ(probe, "3,5") << "the C library does not use the test locale";
        check();
    }
}

TEST(ValueScales, Clamps) {
    // Gain codes stay within 10 to 370, Q indices within 0 to 100, and the alternative Q within 0
    // to 28.
    EXPECT_EQ(ClampGain(400), 370);
    EXPECT_EQ(ClampGain(5), 10);
    EXPECT_EQ(ClampGain(300), 300);
    EXPECT_EQ(ClampQ(-1), 0);
    EXPECT_EQ(ClampQ(101), 100);
    EXPECT_EQ(ClampAltQ(29), 28);
    EXPECT_EQ(ClampAltQ(-3), 0);

    int i = 99;
    // StepUp and StepDown change their argument in place and stop at the ends of 0 to 100.
    EXPECT_EQ(StepUp(i), 100);
    EXPECT_EQ(StepUp(i), 100);
    EXPECT_EQ(i, 100);
    i = 1;
    EXPECT_EQ(StepDown(i), 0);
    EXPECT_EQ(StepDown(i), 0);
    EXPECT_EQ(i, 0);
}

TEST(ValueScales, FrequencyClampDependsOnPointAndPage) {
    // The index of 1000 Hz, which is above the high-pass limit on the main output.
    const int at1000 = FreqToIndex(1000);
    struct Case {
        int index;
        FreqTarget target;
        int page;
        int expected;
    };
    for (auto c : {
             // Typed values and EQ points stay within 1 to 361. A high-pass point on MainOut is
             // capped at 143 and may be 0 there, but not on Effect. A low-pass point on SubOut is
             // capped at 143, while on Mic1 and Effect it is raised to at least 299; MainOut
             // leaves 100 alone.
             Case{0, FreqTarget::TypedValue, Music, 1},
             {361, FreqTarget::TypedValue, Music, 361},
             {at1000, FreqTarget::HighPassPoint, MainOut, 143}, // held at 303 Hz
             {0, FreqTarget::HighPassPoint, MainOut, 0},
             {0, FreqTarget::HighPassPoint, Effect, 1},
             {300, FreqTarget::LowPassPoint, SubOut, 143},
             {0, FreqTarget::LowPassPoint, SubOut, 1},
             {100, FreqTarget::LowPassPoint, Mic1, 299},
             {100, FreqTarget::LowPassPoint, Effect, 299},
             {100, FreqTarget::LowPassPoint, MainOut, 100},
             {0, FreqTarget::EqPoint, Music, 1},
             {400, FreqTarget::EqPoint, Music, 361},
         })
        EXPECT_EQ(ClampFreqIndex(c.index, c.target, c.page), c.expected)
            << c.index << " page " << c.page << " target " << static_cast<int>(c.target);
}

} // namespace
} // namespace orv
