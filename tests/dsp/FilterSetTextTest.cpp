/*
 * Tests the text form of a page's equaliser bands. Export writes one "Filter n:" line per band.
 * Import decodes the bytes, parses the lines by keyword, then applies the filters to band records
 * in order. The fixture keeps a ParamModel and a ResponseModel whose band list Show rebuilds on
 * every page or mode change, and Band reads a record through that list for a given slot. Parsing
 * finishes before anything is applied, so a refused text leaves the table as it was. Applying
 * returns report lines saying what was ignored, approximated, clamped or changed.
 */
#include "FilterSetText.h"

#include "ParamModel.h"
#include "ResponseModel.h"
#include "ValueScales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

using testing::HasSubstr;

class FilterSetTextTest : public testing::Test {
protected:
    void SetUp() override {
        InitParamTable(model);
        Show(Mic1, kDanceSlot);
    }
    void Show(int page, int mode) {
        model.CurrentPage = page;
        model.CurrentMode = static_cast<std::uint8_t>(mode);
        // The band list depends on the current page, so it must be rebuilt here. Otherwise Band
        // and Import would address the previous page's records.
        response.BuildBandList();
    }
    ParamRecord& Band(int k, int slot = kDanceSlot) {
        return model.ParamTable.at(slot, response.Bands()[k].Address);
    }
    std::vector<std::string> Import(std::string_view text) {
        return ApplyFilterSet(model, response.Bands(), ParseFilterSet(text));
    }
    // Returns the line number carried by the FilterSetError, or 0 when the text is accepted.
    int RefusedAt(std::string_view text) {
        try {
            Import(text);
        } catch (const FilterSetError& e) {
            return e.lineNumber;
        }
        return 0;
    }

    ParamModel model;
    NullBandListHost host;
    ResponseModel response{model, nullptr, host};
};

TEST_F(FilterSetTextTest, ExportWritesOneLinePerEqualiserBand) {
    // Gain codes are tenths of a dB around 250, so 220 exports as −3.0 dB and 370 as +12.0 dB.
    Band(0).Gain = 220;
    Band(1).BandType = 1; // low shelf, slope 0.71 at 0 dB
    Band(2).BandType = 2;
    Band(2).Gain = 370;
    Band(2).AltQIndex = 16;
    Band(3).BandOff = kTrue16;
    const std::string text = ExportFilterSet(model, response.Bands());
    // A switched-off band is still written, marked OFF.
    EXPECT_THAT(text, testing::StartsWith("Filter 1: ON PK Fc 25.3 Hz Gain -3.0 dB Q 1.00\n"
                                          "Filter 2: ON LSC Fc 40.1 Hz Gain 0.0 dB Q 0.60\n"
                                          "Filter 3: ON HSC Fc 63.7 Hz Gain 12.0 dB Q 0.71\n"
                                          "Filter 4: OFF PK Fc 101 Hz Gain 0.0 dB Q 1.00\n"));
    EXPECT_THAT(text, HasSubstr("Filter 15: ON PK Fc 16000 Hz"));
    EXPECT_THAT(text, testing::Not(HasSubstr("Filter 16"))); // the high-pass is not an equaliser band
}

TEST_F(FilterSetTextTest, ImportReadsFieldsByKeywordInAnyLayout) {
    const auto report = Import("Preamp: -4.5 dB\r\n"
                               "# a comment\r\n"
                               "\r\n"
                               "Filter  1: ON  PK       Fc   1000 Hz  Gain  -3,5 dB  Q  2,00\r\n"
                               "Filter 2: ON PEQ Fc 250Hz Gain 6 dB BW Oct 1.0\r\n"
                               "Filter: OFF HS Fc 8000 Hz Gain -6 dB Q 0.71\r\n"
                               "Filter 4 : ON LSC Fc 80 Hz Gain 4.0 dB\r\n");
    // Fields are found by keyword. Extra spaces, commas as decimal marks, "BW Oct" instead of Q, a
    // Filter line without a number and a space before the colon are all accepted. The numberless
    // third filter lands on band 3.
    EXPECT_EQ(Band(0).FreqIndex, FreqToIndex(1000));
    // −3,5 dB is code 250 − 35 = 215, and 6 dB is 310.
    EXPECT_EQ(Band(0).Gain, 215);
    EXPECT_EQ(Band(0).QIndex, QToIndex(2.0f));
    EXPECT_EQ(Band(1).FreqIndex, FreqToIndex(250));
    EXPECT_EQ(Band(1).Gain, 310);
    EXPECT_NEAR(QAt(Band(1).QIndex), 1.41, 0.03); // one octave
    EXPECT_EQ(Band(2).BandType, 2);
    EXPECT_EQ(Band(2).BandOff, kTrue16);
    // The low-shelf line has no Q and is still accepted, unlike a peaking line without one.
    EXPECT_EQ(Band(3).BandType, 1);
    EXPECT_EQ(Band(4).Gain, 250); // no filter for it: left alone
    EXPECT_THAT(report.front(), HasSubstr("Preamp line is ignored"));
    // The Preamp line is reported first, and the bands left without a filter are summed up last.
    EXPECT_THAT(report.back(), HasSubstr("bands 5..15"));
}

TEST_F(FilterSetTextTest, ImportDecodesUtf16AndByteOrderMarks) {
    const std::string line = "Filter 1: ON PK Fc 500 Hz Gain -2.0 dB Q 1.00\n";
    // Little-endian UTF-16 with its FF FE mark, big-endian with FE FF, little-endian with no mark,
    // and UTF-8 with its EF BB BF mark must all decode to the same text.
    std::string le("\xFF\xFE", 2), be("\xFE\xFF", 2), bare;
    for (char c : line) {
        le += c;
        le += '\0';
        be += '\0';
        be += c;
        bare += c;
        bare += '\0';
    }
    for (const std::string& bytes : {le, be, bare, "\xEF\xBB\xBF" + line}) {
        EXPECT_EQ(DecodeTextBytes(bytes), line);
    }
    EXPECT_EQ(DecodeTextBytes(line), line);
}

TEST_F(FilterSetTextTest, ImportRefusesNamingTheLine) {
    EXPECT_EQ(RefusedAt("Filter 1: ON PK Fc 1000 Hz Gain 1 dB Q 1\nEqualizer: something\n"), 2);
    EXPECT_EQ(RefusedAt("\nFilter 1: ON LP Fc 1000 Hz\n"), 2);
    EXPECT_EQ(RefusedAt("Filter 1: ON PK Fc abc Hz Gain 1 dB Q 1\n"), 1);
    EXPECT_EQ(RefusedAt("Filter 1: ON PK Fc 100 Hz Gain 1 dB\n"), 1); // no Q
    EXPECT_EQ(RefusedAt("Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 0\n"), 1);
    EXPECT_EQ(RefusedAt("Filter Settings file\n"), 1);
    EXPECT_EQ(RefusedAt("Filter 1: ON PK Fc 100 Hz Gain 1 dB BW Oct 1e-300\n"), 1); // an infinite Q
    EXPECT_EQ(RefusedAt("Filter 1: ON PK Fc 100 Hz Gain 1 dB BW Oct 5000\n"), 1);   // no Q at all
    std::string sixteen;
    for (int k = 1; k <= 16; ++k) sixteen += "Filter " + std::to_string(k) + ": ON PK Fc 100 Hz Gain 1 dB Q 1\n";
    EXPECT_EQ(RefusedAt("# header\n" + sixteen), 17);
    // A refused text changes nothing.
    EXPECT_EQ(Band(0).Gain, 250);
}

TEST_F(FilterSetTextTest, ImportReportsApproximationsAndClamps) {
    const auto report = Import("Filter 1: ON PK Fc 1234 Hz Gain -30 dB Q 200\n"
                               "Filter 2: ON PK Fc 30000 Hz Gain 3.05 dB Q 0.1\n"
                               "Filter 3: ON HS Fc 1000 Hz Gain 0 dB Q 50\n"
                               "Filter 4: ON LS Fc 1000 Hz Gain 0 dB Q 0.62\n");
    // Out-of-range values take the end codes: kGainMin for −30 dB, the last Q code for Q 200, the
    // last frequency code for 30000 Hz and Q code 0 for Q 0.1.
    EXPECT_EQ(Band(0).Gain, kGainMin);
    EXPECT_EQ(Band(0).QIndex, kQCount - 1);
    EXPECT_EQ(Band(1).FreqIndex, kFrequencyCount - 1);
    EXPECT_EQ(Band(1).QIndex, 0);
    const std::string all = testing::PrintToString(report);
    EXPECT_THAT(all, HasSubstr("Fc 1234 Hz approximated to 1240 Hz"));
    EXPECT_THAT(all, HasSubstr("gain -30.0 dB clamped to -24.0 dB"));
    EXPECT_THAT(all, HasSubstr("Q 200.00 clamped to 128.00"));
    EXPECT_THAT(all, HasSubstr("Fc 30000 Hz clamped to 20200 Hz"));
    EXPECT_THAT(all, HasSubstr("gain 3.05 dB approximated to 3.0 dB")); // 30.5 rounds to the even 30
    // At 0 dB the slopes 0.40 .. 2.00 give shelf Qs 0.45 .. 1.00.
    EXPECT_THAT(all, HasSubstr("shelf Q 50.00 clamped to 1.00 (slope 2.00)"));
    // Shelf Qs are reached through slope codes, so each reported shelf Q comes with the slope
    // chosen for it.
    EXPECT_THAT(all, HasSubstr("shelf Q 0.62 approximated to 0.61 (slope 0.75)"));
    // A changed band is reported with its number, address and line and its old and new values. A
    // band that was PK and is given an HS or LS line reports the type change too.
    EXPECT_THAT(all, HasSubstr("changed band 1 (address 257, line 1): Fc 25.3 -> 1240 Hz, gain 0.0 -> -24.0 dB"));
    EXPECT_THAT(all, HasSubstr("line 3): type PK -> HSC,"));
    EXPECT_THAT(all, HasSubstr("line 4): type PK -> LSC,"));
}

// The music page starts singing mode with +10 dB on band 3 and +15 dB on band 8.
TEST_F(FilterSetTextTest, BandsWithoutAFilterAreMadeFlatUnlessKept) {
    Show(Music, kSingingSlot);
    const RecordTable startup = model.ParamTable;
    const std::string text = "Filter 1: ON PK Fc 1000 Hz Gain -3 dB Q 1\n"
                             "Filter 2: ON PK Fc 4000 Hz Gain 2 dB Q 2\n"
                             "Filter 3: ON None\n";
    struct Case {
        RestOfPage rest;
        int band3, band8;
        const char* none;
        const char* after;
    };
    // Flat sets bands without a filter, and the None band, to code 250, while Keep leaves the
    // startup gains 350 and 400. Band 8's frequency code stays as it was in both cases.
    for (const Case& c : {Case{RestOfPage::Flat, 250, 250, "type None, set flat (0 dB)",
                               "bands 4..15 have no filter in the text: set flat (0 dB)"},
                          Case{RestOfPage::Keep, 350, 400, "type None, left as it was",
                               "bands 4..15 have no filter in the text: left unchanged"}}) {
        // The table is reset to the startup copy so each case starts from the same boosts.
        model.ParamTable = startup;
        const auto report = ApplyFilterSet(model, response.Bands(), ParseFilterSet(text), c.rest);
        EXPECT_EQ(Band(0, kSingingSlot).Gain, 220);
        EXPECT_EQ(Band(2, kSingingSlot).Gain, c.band3);
        EXPECT_EQ(Band(7, kSingingSlot).Gain, c.band8);
        EXPECT_EQ(Band(7, kSingingSlot).FreqIndex, startup.at(kSingingSlot, response.Bands()[7].Address).FreqIndex);
        EXPECT_THAT(testing::PrintToString(report), HasSubstr(c.none));
        EXPECT_THAT(report.back(), HasSubstr(c.after));
        // The music page is per-mode, so importing in singing mode leaves every dance-mode band
        // unchanged.
        for (int k = 0; k < 15; ++k) EXPECT_EQ(Band(k, kDanceSlot), startup.at(kDanceSlot, response.Bands()[k].Address));
    }
}

TEST_F(FilterSetTextTest, SharedBandsAreWrittenToBothModesPerModeBandsToOne) {
    Import("Filter 1: ON PK Fc 1000 Hz Gain 5 dB Q 1\n");
    // On the microphone page a band is shared by both modes, so +5 dB (code 300) lands in both
    // slots.
    EXPECT_EQ(Band(0, kSingingSlot).Gain, 300);
    EXPECT_EQ(Band(0, kDanceSlot).Gain, 300);

    Show(Music, kDanceSlot); // per-mode bands
    const int singingBefore = Band(0, kSingingSlot).Gain;
    Import("Filter 1: ON PK Fc 1000 Hz Gain -5 dB Q 1\n");
    // On the per-mode music page, −5 dB (code 200) reaches only the dance slot.
    EXPECT_EQ(Band(0, kDanceSlot).Gain, 200);
    EXPECT_EQ(Band(0, kSingingSlot).Gain, singingBefore);
}

// What another tool reads from an export must come back as the same codes.
TEST_F(FilterSetTextTest, ExportThenImportGivesTheSameBands) {
    for (int type : {0, 1, 2}) {
        // The gains include code 10, 0 dB (250) and neighbouring codes such as 21/22 and 250/251,
        // so each code must survive the one-decimal text exactly.
        for (int gain : {10, 21, 22, 100, 250, 251, 330, 370}) {
            for (int k = 0; k < 15; ++k) {
                ParamRecord& r = Band(k);
                r.BandType = static_cast<std::uint8_t>(type);
                r.Gain = gain;
                // Frequency, Q and slope codes are spread over the band index, and band 6 is
                // switched off.
                r.FreqIndex = 1 + 24 * k;
                r.QIndex = 7 * k;
                r.AltQIndex = 2 * k;
                r.BandOff = ToBool16(k == 5);
            }
            const RecordTable before = model.ParamTable;
            const std::string text = ExportFilterSet(model, response.Bands());
            // Each band is reset to a default record that keeps only its Kind, so no value can
            // survive from before the import.
            for (int k = 0; k < 15; ++k) Band(k) = ParamRecord{Band(k).Kind};
            Import(text);
            for (int k = 0; k < 15; ++k) {
                const ParamRecord& want = before.at(kDanceSlot, response.Bands()[k].Address);
                const ParamRecord& got = Band(k);
                SCOPED_TRACE(testing::Message() << "type " << type << " gain " << gain << " band " << k);
                EXPECT_EQ(got.BandType, want.BandType);
                EXPECT_EQ(got.Gain, want.Gain);
                EXPECT_EQ(got.FreqIndex, want.FreqIndex);
                EXPECT_EQ(got.BandOff, want.BandOff);
                // Shelves are compared through the Q they are drawn with rather than the slope
                // code, since the exported text carries that Q, to within 0.006.
                if (type == 0)
                    EXPECT_EQ(got.QIndex, want.QIndex);
                else
                    EXPECT_NEAR(ShelfEquivalentQ((gain - 250) / 10.0, QAt(got.AltQIndex)),
                                ShelfEquivalentQ((gain - 250) / 10.0, QAt(want.AltQIndex)), 0.006);
            }
        }
    }
}

} // namespace
} // namespace orv
