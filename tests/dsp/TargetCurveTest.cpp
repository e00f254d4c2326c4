/*
 * Tests the curve text reader, the filter-set detector and the two ways a TargetCurve is built.
 * ParseCurveText turns exported text into frequency and level points, or throws CurveTextError
 * with the line at fault. FromPoints interpolates those points in log frequency and removes their
 * mean over the fit frequencies they cover. FromFilterSet gives the absolute response of the
 * filters that are on, and throws FilterSetError naming the line of an unusable filter. The
 * helpers build FilterSpec values and compute shelf responses independently, to compare against.
 */
#include "TargetCurve.h"

#include "FilterCalc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace orv {
namespace {

using testing::HasSubstr;

// Each case is the same three points in a different export layout. Headers, lines starting with #
// or *, empty or field-less lines, extra columns, trailing comments and a leading + must all be
// skipped or accepted.
TEST(CurveText, ReadsTheUsualExportShapes) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<CurvePoint> want{{20, -1.5}, {1000, 0}, {20000, 2.25}};
    for (const Case& c : {
             Case{"spaces", "20 -1.5\n1000 0\n20000 2.25\n"},
             Case{"comma and space, header, phase", "Freq(Hz), SPL(dB), Phase(degrees)\r\n20, -1.5, 12\r\n"
                                                    "1000, 0, -3.5\r\n20000, 2.25, 0\r\n"},
             Case{"tabs and comments", "# made by hand\n* a note\n\n20\t-1.5\n, ,\n1000\t0\t\t# ignored\n20000\t+2.25"},
             Case{"comma only", "frequency,level\n20,-1.5\n1000,0\n20000,2.25\n"},
         }) {
        SCOPED_TRACE(c.name);
        const auto points = ParseCurveText(c.text);
        ASSERT_EQ(points.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            // Exact equality holds because -1.5, 0 and 2.25 are exactly representable, so parsing
            // must return them unchanged.
            EXPECT_EQ(points[i].hz, want[i].hz);
            EXPECT_EQ(points[i].dB, want[i].dB);
        }
    }
}

// Builds long fields for the truncation case: "x" plus 30 two-byte UTF-8 characters is 1 + 60 = 61
// bytes.
std::string Repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(CurveText, RefusesNamingTheLine) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    for (const Case& c : {
             Case{"20 0\nabc 1\n", 2, "cannot read the frequency \"abc\""},
             Case{"Hz dB\nnames again\n20 0\n", 2, "cannot read the frequency"},
             Case{"20 0\n30\n", 2, "no level"},
             Case{"20 0\n30 loud\n", 2, "cannot read the level \"loud\""},
             // A long field is quoted cut at a whole character, with its length.
             Case{"20 0\n30 x" + Repeated("\u00e9", 30) + "\n", 2,
                  "cannot read the level \"x" + Repeated("\u00e9", 19) + "... (61 bytes)\""},
             Case{"0 0\n", 1, "above 0 Hz"},
             Case{"20 0\n1000 1\n500 2\n", 3, "not above the one before"},
             Case{"20 0\n40 0\n40 1\n", 3, "not above the one before"},
             Case{"20 1e6\n", 1, "beyond +-1000 dB"},
             Case{"# nothing\n\n", 0, "two frequency and level lines at least"},
             Case{"header\n1000 3\n", 0, "two frequency and level lines at least"},
             Case{"21000 0\n30000 1\n", 0, "does not reach into 20 Hz .. 20 kHz"},
             Case{"5 0\n19.5 1\n", 0, "does not reach into 20 Hz .. 20 kHz"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            ParseCurveText(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const CurveTextError& e) {
            EXPECT_EQ(e.lineNumber, c.line);
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// The first line that is not blank or a comment decides, case-insensitively. A numeric first line
// makes the text a curve even when filter lines follow.
TEST(CurveText, FilterSetsAreToldFromCurvesByTheirFirstLine) {
    EXPECT_TRUE(IsFilterSetText("# made by hand\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"));
    EXPECT_TRUE(IsFilterSetText("\r\nPreamp: -3 dB\n"));
    EXPECT_TRUE(IsFilterSetText("filter 1: on pk fc 100 hz gain 1 db q 1"));
    EXPECT_FALSE(IsFilterSetText("Freq, SPL\n20, 1\n"));
    EXPECT_FALSE(IsFilterSetText("20 1\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"));
}

TEST(TargetCurveTest, ACurveIsInterpolatedInLogFrequencyAndTakenFromItsMean) {
    const auto& hz = FitFrequencies();
    ASSERT_GT(hz.size(), 800u);
    EXPECT_GE(hz.front(), 20.0f);
    EXPECT_LE(hz.back(), 20000.0f);

    // From 100 Hz to 400 Hz, rising 6 dB: 70 dB higher, as a measurement reads. Its mean is taken
    // where it has points.
    const TargetCurve t = TargetCurve::FromPoints({{100, 70}, {400, 76}});
    const std::vector<double> levels = t.Levels(hz);
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < hz.size(); ++i) {
        if (!t.Covers(hz[i])) continue;
        sum += levels[i];
        ++count;
    }
    EXPECT_GT(count, 100);
    // Levels on 100..400 Hz are linear in log frequency from 70 to 76, so their mean, taken as the
    // offset, is about 73. Subtracting it leaves a zero mean over the covered points.
    EXPECT_NEAR(sum / count, 0, 1e-9);
    EXPECT_NEAR(t.Offset(), 73, 0.05);
    EXPECT_NEAR(t.LevelAt(200) - t.LevelAt(100), 3, 1e-9); // one octave of the two: half the rise
    // Held beyond the ends for drawing, but not part of what is fitted.
    EXPECT_NEAR(t.LevelAt(10) - t.LevelAt(100), 0, 1e-12);
    EXPECT_NEAR(t.LevelAt(24000) - t.LevelAt(400), 0, 1e-12);
    // Coverage includes both end points exactly and nothing beyond them.
    EXPECT_FALSE(t.Covers(99));
    EXPECT_TRUE(t.Covers(100));
    EXPECT_TRUE(t.Covers(400));
    EXPECT_FALSE(t.Covers(401));

    // The absolute level of a measurement does not matter.
    const std::vector<double> raised = TargetCurve::FromPoints({{100, 10}, {400, 16}}).Levels(hz);
    // Because the mean is removed, a curve 60 dB lower has the same levels; every 50th fit
    // frequency is sampled.
    for (std::size_t i = 0; i < levels.size(); i += 50) EXPECT_NEAR(raised[i], levels[i], 1e-9);
}

// |H(e^jw)| in dB of the cookbook's shelves written with alpha = sin(w0) / (2 Q), evaluated directly.
double ShelfByQ(bool high, double fc, double gainDb, double q, double hz) {
    // The reference runs at 48 kHz. The sign s switches the same formulas between the low shelf
    // (+1) and the high shelf (-1).
    const double A = std::pow(10, gainDb / 40), w0 = 2 * std::numbers::pi * fc / 48000;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2 * q), r = 2 * std::sqrt(A) * alpha;
    const double s = high ? -1 : 1;
    const double b0 = A * ((A + 1) - s * (A - 1) * c + r), b1 = s * 2 * A * ((A - 1) - s * (A + 1) * c);
    const double b2 = A * ((A + 1) - s * (A - 1) * c - r), a0 = (A + 1) + s * (A - 1) * c + r;
    const double a1 = -s * 2 * ((A - 1) + s * (A + 1) * c), a2 = (A + 1) + s * (A - 1) * c - r;
    // z1 is e^(-jω) at the tested frequency, so h is the biquad evaluated on the unit circle.
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * hz / 48000);
    const auto h = (b0 + b1 * z1 + b2 * z1 * z1) / (a0 + a1 * z1 + a2 * z1 * z1);
    return 20 * std::log10(std::abs(h));
}

// lineNumber is set to 1, so any error raised for a test filter has a line to report.
FilterSpec Spec(BandShape shape, double fc, double gain, double q, bool on = true) {
    FilterSpec f;
    f.shape = shape;
    f.fcHz = fc;
    f.gainDb = gain;
    f.q = q;
    f.on = on;
    f.lineNumber = 1;
    return f;
}

// Both shelf kinds, at three Q values, must match the Q-based formula below, at and above the
// corner.
TEST(TargetCurveTest, AFilterSetIsTheCurveOfItsOnFiltersWithShelvesTakingTheirQ) {
    for (bool high : {false, true}) {
        for (double q : {0.3, 0.71, 2.5}) {
            FilterSet set;
            set.filters.push_back(Spec(high ? BandShape::HighShelf : BandShape::LowShelf, 900, -7.5, q));
            const TargetCurve t = TargetCurve::FromFilterSet(set);
            for (double hz : {30.0, 450.0, 900.0, 1800.0, 15000.0})
                EXPECT_NEAR(t.LevelAt(hz), ShelfByQ(high, 900, -7.5, q, hz), 1e-6) << high << " Q " << q << " " << hz;
        }
    }
    FilterSet one;
    one.filters.push_back(Spec(BandShape::Peaking, 1000, 6, 2));
    FilterSet set = one;
    set.filters.push_back(Spec(BandShape::Peaking, 5000, -20, 1, false)); // OFF: not part of the curve
    FilterSpec none;
    // An empty spec stands for a blank slot and must add nothing.
    none.empty = true;
    set.filters.push_back(none);
    const TargetCurve t = TargetCurve::FromFilterSet(set);
    EXPECT_TRUE(t.IsFilterSet());
    // A filter set is already absolute, so no offset is removed.
    EXPECT_EQ(t.Offset(), 0);
    EXPECT_NEAR(t.LevelAt(1000), 6, 1e-6);
    // Exact equality shows the off filter adds nothing at all, not merely a small amount.
    EXPECT_EQ(t.LevelAt(5000), TargetCurve::FromFilterSet(one).LevelAt(5000));
    EXPECT_NEAR(t.LevelAt(20), 0, 0.001); // absolute: 0 dB far from its filters
}

TEST(TargetCurveTest, AFilterWithoutAUsableCurveIsRefused) {
    // A peak at 24 kHz, a shelf at 30 kHz, a 5000 dB gain and a Q of 1e-320 must each be refused.
    for (const FilterSpec& f : {Spec(BandShape::Peaking, 24000, 3, 1), Spec(BandShape::HighShelf, 30000, 3, 1),
                                Spec(BandShape::Peaking, 1000, 5000, 1), Spec(BandShape::Peaking, 1000, 6, 1e-320)}) {
        FilterSet set;
        set.filters = {Spec(BandShape::Peaking, 100, 1, 1), f};
        // The error has to name the bad filter's own line, not the valid first one.
        set.filters[1].lineNumber = 7;
        try {
            TargetCurve::FromFilterSet(set);
            ADD_FAILURE() << "accepted Fc " << f.fcHz << " gain " << f.gainDb << " Q " << f.q;
        } catch (const FilterSetError& e) {
            EXPECT_EQ(e.lineNumber, 7);
        }
    }
}

} // namespace
} // namespace orv
