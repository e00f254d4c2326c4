/*
 * Writes every band's curve and their total as CSV, one row per grid column in pixels with its
 * frequency, using the shortest float text that reads back unchanged.
 */
#include "ResponseCsv.h"

#include "ResponseModel.h"

#include <charconv>

namespace orv {

std::string FloatText(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // Negative zero prints as "-0", so it is written as "0" to make equal levels read the same.
    return s == "-0" ? "0" : s;
}

void WriteResponseCsv(const ResponseModel& response, std::ostream& out) {
    const BandList& bands = response.Bands();
    const GraphGeometry& g = response.Geometry();
    out << "x,hz,";
    for (int n = 0; n < bands.BandCount; ++n) out << 'b' << n << '@' << bands[n].Address << ',';
    out << "total\n";
    const auto total = response.TotalCurve();
    for (int i = 0; i < g.GridCount; ++i) {
        out << i + GraphGeometry::kPlotLeft << ',' << FloatText(g.GridFrequency(i)) << ',';
        for (int n = 0; n < bands.BandCount; ++n) out << FloatText(response.BandCurveAt(i, n)) << ',';
        out << FloatText(total[static_cast<std::size_t>(i)]) << '\n';
    }
}

} // namespace orv
