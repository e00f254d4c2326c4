#pragma once

#include "BandList.h"
#include "FilterCalc.h"
#include "ParamRecord.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct ParamModel;

// A filter-set text refused at a line.
struct FilterSetError : std::runtime_error {
    FilterSetError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), lineNumber(line) {}
    int lineNumber;
};

// One "Filter n:" line of a filter-set text.
struct FilterSpec {
    int lineNumber = 0;
    bool on = true;
    bool empty = false; // type "None": the text has no filter for the band it maps to
    BandShape shape = BandShape::Peaking;
    double fcHz = 0;
    double gainDb = 0;
    double q = 0;
};

struct FilterSet {
    std::vector<FilterSpec> filters;
    std::vector<std::string> notices; // lines read but ignored
};

// The page's equaliser bands as filter-set text, one "Filter n:" line each, in band order.
std::string ExportFilterSet(const ParamModel& model, const BandList& bands);

// Text from a file as UTF-8: a UTF-8 or UTF-16 (either byte order) byte order mark is honoured,
// and UTF-16 without one is recognised by its zero bytes.
std::string DecodeTextBytes(std::string_view bytes);

// A frequency in hertz as the reports print it; one beyond a float's range as the double it is.
std::string HzText(double hz);

// Reads a filter-set text; throws FilterSetError naming the first line it cannot read.
FilterSet ParseFilterSet(std::string_view text);

// What happens to the equaliser bands the text has no filter for (those after its last filter, and
// those of its "None" lines): made flat (0 dB), so that the page's curve is the text's, or kept.
enum class RestOfPage { Flat, Keep };

// Writes the filters into the page's equaliser bands, in order, as the nearest codes the device
// accepts; a shared parameter is written to both modes. Throws FilterSetError when there are
// more filters than bands. Returns what was changed, approximated or clamped.
std::vector<std::string> ApplyFilterSet(ParamModel& model, const BandList& bands, const FilterSet& set,
                                        RestOfPage rest = RestOfPage::Flat);

// Writes the six band fields of `after` into the record of addr in slot CurrentMode, and into the
// other mode too when the band is shared, as an edit does.
void WriteBandFields(ParamModel& model, int addr, const ParamRecord& after);

// The code conversions the import uses.
int NearestFrequencyIndex(double hz);        // 1..361
int NearestQIndex(double q);                 // 0..100
int NearestSlopeIndex(double q, int gainCode); // 0..28: the slope whose equivalent shelf Q is nearest
inline double QFromBandwidth(double octaves) {
    const double p = std::pow(2.0, octaves);
    return std::sqrt(p) / (p - 1);
}

} // namespace orv
