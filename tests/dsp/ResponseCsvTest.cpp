/*
 * Checks the CSV export of the response graph against the model that computes it. A small SubOut
 * graph is filled, written with WriteResponseCsv and parsed back, and the header, the x column,
 * one band column and the total column are compared with the model's curves. A second test pins
 * down how FloatText formats single values.
 */
#include "ResponseCsv.h"

#include "ParamModel.h"
#include "ResponseModel.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>

namespace orv {
namespace {

TEST(ResponseCsv, HeaderRowsAndValuesAreWhatTheGraphDraws) {
    ParamModel model;
    InitParamTable(model);
    model.CurrentPage = SubOut;
    // 320 is +7 dB on the (gain - 250) / 10 scale, so band 1 (column b1) is not flat.
    model.ParamTable.at(0, model.PageFirstAddr[SubOut] + 12).Gain = 320;
    NullBandListHost host;
    ResponseModel response(model, nullptr, host);
    // A 120-pixel width gives PlotRight 115 and 115 - 40 = 75 grid points, hence the 75 rows
    // expected below.
    response.PrepareGraph(120, 200);
    response.RecomputeAllBands(false);

    std::ostringstream out;
    WriteResponseCsv(response, out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    // Band columns follow the band list, not address order: the five bands at 1803 to 1807 come
    // before the two at 1799 and 1801.
    EXPECT_EQ(line, "x,hz,b0@1803,b1@1804,b2@1805,b3@1806,b4@1807,b5@1799,b6@1801,total");
    int rows = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cs(line);
        for (std::string cell; std::getline(cs, cell, ',');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 10u);
        // The x column is the pixel column, starting at the plot's left edge of 40.
        EXPECT_EQ(cells[0], std::to_string(rows + 40));
        float v = 0;
        std::from_chars(cells[3].data(), cells[3].data() + cells[3].size(), v);
        // Exact equality holds only if the written text round-trips to the same float.
        EXPECT_EQ(v, response.BandCurveAt(rows, 1)); // read back exactly
        std::from_chars(cells[9].data(), cells[9].data() + cells[9].size(), v);
        EXPECT_EQ(v, response.TotalCurve()[static_cast<std::size_t>(rows)]);
        ++rows;
    }
    EXPECT_EQ(rows, 75);
}

TEST(ResponseCsv, FloatTextIsShortestAndPlain) {
    EXPECT_EQ(FloatText(10.0f), "10");
    // Negative zero is written without its sign.
    EXPECT_EQ(FloatText(-0.0f), "0");
    EXPECT_EQ(FloatText(19.7f), "19.7");
}

} // namespace
} // namespace orv
