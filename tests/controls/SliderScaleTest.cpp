/*
 * Checks SliderScale's free functions: SliderValueFromPosition and SliderPositionFromValue for
 * each value type, the rounding of percent positions, and SliderReadout texts. Frequency readouts
 * are compared with FrequencyText of FrequencyTable entries.
 */
#include "SliderScale.h"
#include "ValueScales.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(SliderScale, MapsPositionsToValuesAndBack) {
    const struct {
        int valueType, p;
        float v;
    } cases[] = {
        {0, 40, 40},  {1, 0, 1},     {2, 100, 300}, {3, 5, 15},    {4, 9, 10},  {5, 9, 10},   {6, 0, 298},
        {7, 3, 4},    {8, 60, 60},   {9, 0, 25},    {10, 99, 99},  {10, 140, 180}, {11, 5, 5}, {12, 10, 390},
        {13, 0, 0},   {14, 7, 7},    {15, 240, 250}, {16, 12, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valueType);
        EXPECT_FLOAT_EQ(SliderValueFromPosition(c.valueType, c.p), c.v);
        // Type 16 maps position 12 to value 0, which has no single position to map back to, so
        // only types below 16 get the round trip.
        if (c.valueType < 16) {
            EXPECT_DOUBLE_EQ(SliderPositionFromValue(c.valueType, c.v), c.p);
        }
    }
}

// Type 10 above 100 keeps half the excess and drops the remainder: 103 gives 100 + 3 / 2 = 101,
// and 130 gives 115.
TEST(SliderScale, PercentPositionsHalveTheExcessAndDropTheRemainder) {
    EXPECT_DOUBLE_EQ(SliderPositionFromValue(10, 101), 100);
    EXPECT_DOUBLE_EQ(SliderPositionFromValue(10, 103), 101);
    EXPECT_DOUBLE_EQ(SliderPositionFromValue(10, 130), 115);
}

TEST(SliderScale, Readouts) {
    const struct {
        int valueType, p;
        const char* text;
    } cases[] = {
        {0, 40, "40"},     {1, 0, "19.7"},    {2, 280, "-12.0"}, {3, 5, "1.5"},     {3, 95, "15"},
        {4, 9, "5.0"},     {5, 9, "100"},     {7, 3, "4"},       {8, 30, "-20"},    {9, 0, "25"},
        {10, 140, "180%"}, {11, 5, "0.5"},    {12, 10, "-25.0"}, {13, 0, "OFF"},    {14, 7, "70"},
        {15, 240, "250"},  {17, 12, "12"},    {1, 360, "20200"},
        {6, 14000, "20200"}, // past the table's end: the last entry, never beyond
    };
    for (const auto& c : cases) EXPECT_EQ(SliderReadout(c.valueType, c.p), c.text) << c.valueType << " " << c.p;
    // Type 6 reads table entry position + 298, so its position 0 is f[298]. Type 13 reads the
    // entry at the position itself, once past its "OFF" at 0.
    const auto& f = FrequencyTable();
    EXPECT_EQ(SliderReadout(6, 0), FrequencyText(f[298]));
    EXPECT_EQ(SliderReadout(13, 200), FrequencyText(f[200]));
    EXPECT_EQ(FrequencyText(1000.0f), "1000");
}

} // namespace
} // namespace orv
