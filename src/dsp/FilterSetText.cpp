/*
 * Converts between the page's equaliser bands and filter-set text, with lines such as "Filter 1:
 * ON PK Fc 1000 Hz Gain -3.0 dB Q 1.41". Import runs DecodeTextBytes, then ParseFilterSet, which
 * tokenises each line into a FilterSpec. ApplyFilterSet then maps the k-th filter onto the k-th
 * equaliser band, rounds each value to the nearest device code and writes it with WriteBandFields
 * into the ParamTable slot chosen from CurrentMode. ExportFilterSet reads those records back into
 * text, giving shelves the same equivalent-Q measure the import matches against. Every
 * approximation, clamp and change is returned as a report line.
 */
#include "FilterSetText.h"

#include "ParamModel.h"
#include "ParamText.h"
#include "ResponseCsv.h"
#include "ValueScales.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

namespace orv {
namespace {

// The cast through unsigned char is needed because std::tolower is undefined for negative char
// values.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splitting is on any whitespace, so runs of spaces or tabs and a trailing '\r' from CRLF text
// produce no tokens. An all-blank line gives an empty vector.
std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A number with "." or "," as the decimal separator, possibly followed by its unit.
std::optional<double> ReadNumber(std::string token, std::string_view unit) {
    // The unit is matched case-insensitively and stripped only when something precedes it, so
    // "1000Hz" becomes "1000" while a bare "Hz" is passed on as it is. A comma then becomes a dot,
    // so "2,5" reads as 2.5.
    std::string lower = Lower(token);
    if (!unit.empty() && lower.size() > unit.size() && lower.ends_with(unit))
        token.resize(token.size() - unit.size());
    std::replace(token.begin(), token.end(), ',', '.');
    double v = 0;
    if (!ParseNumber(token, v)) return std::nullopt;
    return v;
}

// Encoding goes by range: one byte below 0x80, two below 0x800, three below 0x10000 and four
// otherwise. Example: 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Two bytes are read per unit in the given order, and a trailing odd byte is dropped. A high
// surrogate followed by a low one is combined: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600. A surrogate without its partner is encoded as it stands.
std::string FromUtf16(std::string_view bytes, bool littleEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
        return static_cast<std::uint32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// These are the short type names that ReadFilterLine accepts back: pk, lsc and hsc.
std::string FilterTypeText(BandShape shape) {
    switch (shape) {
    case BandShape::LowShelf: return "LSC";
    case BandShape::HighShelf: return "HSC";
    case BandShape::Peaking: break;
    }
    return "PK";
}

// Shelves store a slope, not a Q. The reported Q is therefore the equivalent Q of that slope at
// the band's own gain, which is the measure NearestSlopeIndex searches on import.
double BandQ(const ParamRecord& r) {
    if (ShapeOfBandType(r.BandType) == BandShape::Peaking) return QAt(r.QIndex);
    return ShelfEquivalentQ(GainDb(r.Gain), QAt(r.AltQIndex));
}

// The nearest entry of a strictly increasing table, by ratio.
int NearestByRatio(double value, int lo, int hi, float (*at)(int)) {
    // Distances are taken between logarithms, so 100 counts as near to 50 as to 200. The strict
    // comparison keeps the lowest index on a tie. A value at or below zero gives a distance of
    // infinity or NaN, never beats the start, and so returns lo.
    int best = lo;
    double bestDistance = HUGE_VAL;
    const double target = std::log(value);
    for (int i = lo; i <= hi; ++i) {
        const double d = std::fabs(std::log(static_cast<double>(at(i))) - target);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

FilterSpec ReadFilterLine(const std::vector<std::string>& tok, int lineNumber) {
    auto refuse = [&](const std::string& why) { return FilterSetError(lineNumber, why); };
    FilterSpec f;
    f.lineNumber = lineNumber;
    std::size_t i = 1;
    // "Filter 3:", "Filter 3 :", "Filter:" and "Filter3:" all name a filter.
    if (tok[0].size() > 6 || (i < tok.size() && tok[i] != "ON" && tok[i] != "OFF")) {
        std::string label = tok[0].substr(6);
        while (i < tok.size() && Lower(tok[i]) != "on" && Lower(tok[i]) != "off") label += tok[i++];
        if (!label.empty() && label.back() == ':') label.pop_back();
        double n = 0;
        if (!label.empty() && !ParseNumber(label, n)) throw refuse("cannot read the filter label");
    }
    if (i >= tok.size()) throw refuse("no ON or OFF");
    f.on = Lower(tok[i++]) == "on";
    if (i >= tok.size()) throw refuse("no filter type");
    const std::string type = Lower(tok[i++]);
    if (type == "pk" || type == "peq" || type == "peak" || type == "eq") {
        f.shape = BandShape::Peaking;
    } else if (type == "ls" || type == "lsc") {
        f.shape = BandShape::LowShelf;
    } else if (type == "hs" || type == "hsc") {
        f.shape = BandShape::HighShelf;
    } else if (type == "none") {
        f.empty = true;
        return f;
    } else {
        throw refuse("filter type \"" + ShortQuote(tok[i - 1]) + "\" is not a peaking or shelving filter");
    }

    std::optional<double> fc, gain, q;
    auto value = [&](std::string_view what, std::string_view unit) {
        if (i >= tok.size()) throw refuse("no value after " + std::string(what));
        auto v = ReadNumber(tok[i++], unit);
        if (!v) throw refuse("cannot read the value of " + std::string(what) + " \"" + ShortQuote(tok[i - 1]) + "\"");
        return *v;
    };
    // Fields may come in any order, and a repeated field overwrites the earlier one. "Fc 1000 Hz"
    // and "Fc 1000Hz" both read, and BW accepts an optional Oct before its number.
    while (i < tok.size()) {
        const std::string key = Lower(tok[i++]);
        if (key == "fc") {
            fc = value("Fc", "hz");
            if (i < tok.size() && Lower(tok[i]) == "hz") ++i;
        } else if (key == "gain") {
            gain = value("Gain", "db");
            if (i < tok.size() && Lower(tok[i]) == "db") ++i;
        } else if (key == "q") {
            q = value("Q", "");
        } else if (key == "bw") {
            if (i < tok.size() && Lower(tok[i]) == "oct") ++i;
            const double octaves = value("BW Oct", "");
            if (!(octaves > 0)) throw refuse("the bandwidth must be above 0 octaves");
            // Example: 1 octave gives p = 2, and sqrt(2) / (2 - 1) is about 1.414.
            q = QFromBandwidth(octaves);
            // A bandwidth too narrow or too wide for a double has no Q (infinite or not a number).
            if (!std::isfinite(*q) || !(*q > 0)) throw refuse("the bandwidth of " + ShortQuote(tok[i - 1]) + " octaves has no usable Q");
        } else {
            throw refuse("unknown field \"" + ShortQuote(tok[i - 1]) + "\"");
        }
    }
    if (!fc) throw refuse("no Fc");
    // The negated comparisons also refuse NaN. Gain has no range check here, because
    // ApplyFilterSet clamps it.
    if (!(*fc > 0)) throw refuse("Fc must be above 0 Hz");
    if (!gain) throw refuse("no Gain");
    if (!q) {
        if (f.shape == BandShape::Peaking) throw refuse("no Q or BW");
        q = 1 / std::sqrt(2.0); // the usual 12 dB per octave shelf
    }
    if (!(*q > 0)) throw refuse("Q must be above 0");
    f.fcHz = *fc;
    f.gainDb = *gain;
    f.q = *q;
    return f;
}

} // namespace

// Index 0 is left out of the search; on a crossover, that code means switched off.
int NearestFrequencyIndex(double hz) {
    return NearestByRatio(hz, 1, kFrequencyCount - 1, &FrequencyAt);
}
int NearestQIndex(double q) { return NearestByRatio(q, 0, kQCount - 1, &QAt); }

// The equivalent Q depends on the gain, so the caller must pass the gain code already chosen. At 0
// dB the equivalent Q is sqrt(slope / 2), so slope 1 gives 0.7071.
int NearestSlopeIndex(double q, int gainCode) {
    const double gainDb = GainDb(gainCode);
    int best = 0;
    double bestDistance = HUGE_VAL;
    for (int k = 0; k <= kAltQMax; ++k) {
        const double d = std::fabs(std::log(ShelfEquivalentQ(gainDb, QAt(k))) - std::log(q));
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

void WriteBandFields(ParamModel& model, int addr, const ParamRecord& after) {
    // A CurrentMode past the dance slot writes to the dance slot. Whether a band is shared is read
    // only from the singing slot's record.
    const int slot = std::min<int>(model.CurrentMode, kDanceSlot);
    model.ParamTable.at(slot, addr).CopyBandFields(after);
    // A shared band keeps both modes equal.
    if (!model.ParamTable.at(kSingingSlot, addr).IsPerMode())
        model.ParamTable.at(slot == kSingingSlot ? kDanceSlot : kSingingSlot, addr).CopyBandFields(after);
}

namespace {

// A band at 0 dB draws a flat curve whatever its type, frequency and Q.
void SetFlat(ParamModel& model, int addr) {
    // Only Gain changes; the type, frequency, Q, slope and on/off state keep their values.
    ParamRecord after = model.ParamTable.at(std::min<int>(model.CurrentMode, kDanceSlot), addr);
    after.Gain = kGainZero;
    WriteBandFields(model, addr, after);
}

} // namespace

std::string ExportFilterSet(const ParamModel& model, const BandList& bands) {
    std::ostringstream out;
    // Filters are numbered from 1 over equaliser bands only, so crossover entries leave no gap in
    // the numbering. The Q is capped at 9999 because ShelfEquivalentQ can return HUGE_VAL.
    int number = 0;
    const int slot = std::min<int>(model.CurrentMode, kSlotCount - 1);
    for (int n = 0; n < bands.BandCount; ++n) {
        if (!bands[n].IsEqBand()) continue;
        const ParamRecord& r = model.ParamTable.at(slot, bands[n].Address);
        out << "Filter " << ++number << ": " << (r.IsBandOff() ? "OFF" : "ON") << ' '
            << FilterTypeText(ShapeOfBandType(r.BandType)) << " Fc " << HzText(FrequencyAt(r.FreqIndex))
            << " Hz Gain " << GainText(r.Gain) << " dB Q " << FixedText(std::min(BandQ(r), 9999.0), 2) << '\n';
    }
    return out.str();
}

std::string DecodeTextBytes(std::string_view bytes) {
    // A byte order mark is checked first and removed: FF FE means little-endian, FE FF big-endian,
    // and EF BB BF UTF-8.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return FromUtf16(bytes.substr(2), true);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF)
        return FromUtf16(bytes.substr(2), false);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    // Without a mark, ASCII text in UTF-16 shows zero bytes in every other place.
    if (bytes.size() >= 2 && bytes.find('\0') != std::string_view::npos) {
        // In little-endian UTF-16, ASCII has its zeros at odd offsets ("A" is 0x41 0x00), so at
        // least as many odd zeros as even ones selects little-endian. Any text holding a zero byte
        // is decoded as UTF-16.
        std::size_t evenZeros = 0, oddZeros = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
        return FromUtf16(bytes, oddZeros >= evenZeros);
    }
    return std::string(bytes);
}

FilterSet ParseFilterSet(std::string_view text) {
    FilterSet set;
    int lineNumber = 0;
    // Lines are split on '\n' only. The do-while still reads an empty text once, giving an empty
    // set, and a final newline ends the loop without adding an empty line.
    do {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        const auto tok = Tokens(line);
        if (tok.empty() || tok[0].starts_with('#')) continue;
        const std::string first = Lower(tok[0]);
        // Prefixes are matched on the lowercased first token, so "Preamp:" and "FILTER" both
        // count.
        if (first.starts_with("preamp")) {
            set.notices.push_back("line " + std::to_string(lineNumber) + ": the Preamp line is ignored");
        } else if (first.starts_with("filter")) {
            set.filters.push_back(ReadFilterLine(tok, lineNumber));
        } else {
            throw FilterSetError(lineNumber, "not a Filter or Preamp line");
        }
    } while (!text.empty());
    return set;
}

std::vector<std::string> ApplyFilterSet(ParamModel& model, const BandList& bands, const FilterSet& set,
                                        RestOfPage rest) {
    std::vector<int> eqBands;
    for (int n = 0; n < bands.BandCount; ++n)
        if (bands[n].IsEqBand()) eqBands.push_back(n);
    // This error is thrown before anything is written, so the model stays untouched; it names the
    // line of the first filter that has no band.
    if (set.filters.size() > eqBands.size())
        throw FilterSetError(set.filters[eqBands.size()].lineNumber,
                             "more filters than the page's " + std::to_string(eqBands.size()) + " equaliser bands");

    // The parser's ignored-line notices open the report.
    std::vector<std::string> report = set.notices;
    const int slot = std::min<int>(model.CurrentMode, kDanceSlot);
    for (std::size_t k = 0; k < set.filters.size(); ++k) {
        const FilterSpec& f = set.filters[k];
        const EqBand& band = bands[eqBands[k]];
        const std::string where = "band " + std::to_string(k + 1) + " (address " + std::to_string(band.Address) +
                                  ", line " + std::to_string(f.lineNumber) + ")";
        if (f.empty) {
            if (rest == RestOfPage::Flat) {
                SetFlat(model, band.Address);
                report.push_back(where + ": type None, set flat (0 dB)");
            } else {
                report.push_back(where + ": type None, left as it was");
            }
            continue;
        }
        const ParamRecord before = model.ParamTable.at(slot, band.Address);
        ParamRecord after = before;

        after.BandType = static_cast<std::uint8_t>(f.shape == BandShape::Peaking ? 0 : f.shape == BandShape::LowShelf ? 1 : 2);
        after.BandOff = ToBool16(!f.on);

        const int freqIndex = NearestFrequencyIndex(f.fcHz);
        after.FreqIndex = freqIndex;
        const double fcGot = FrequencyAt(freqIndex);
        // A frequency outside the table's range, from index 1 to the last index, is reported as
        // clamped. Inside that range, a step more than 0.1 % away is reported as approximated.
        if (f.fcHz < FrequencyAt(1) || f.fcHz > FrequencyAt(kFrequencyCount - 1))
            report.push_back(where + ": Fc " + HzText(f.fcHz) + " Hz clamped to " + HzText(fcGot) + " Hz");
        else if (std::fabs(fcGot - f.fcHz) > 1e-3 * f.fcHz)
            report.push_back(where + ": Fc " + HzText(f.fcHz) + " Hz approximated to " + HzText(fcGot) + " Hz");

        // Gain codes are tenths of a dB offset by kGainZero, rounded half to even before clamping.
        // So 2.04 dB gives 20.4, becomes kGainZero + 20, and is reported as approximated.
        const int rawGain = RoundHalfEven(f.gainDb * 10.0 + kGainZero);
        after.Gain = ClampGain(rawGain);
        if (after.Gain != rawGain)
            report.push_back(where + ": gain " + FixedText(f.gainDb, 1) + " dB clamped to " + GainText(after.Gain) + " dB");
        else if (std::fabs(GainDb(after.Gain) - f.gainDb) > 1e-9)
            report.push_back(where + ": gain " + FixedText(f.gainDb, 2) + " dB approximated to " + GainText(after.Gain) + " dB");

        // Shelves are matched after the gain because their equivalent Q depends on the clamped
        // gain code.
        double qGot = 0;
        if (f.shape == BandShape::Peaking) {
            after.QIndex = NearestQIndex(f.q);
            qGot = QAt(after.QIndex);
        } else {
            after.AltQIndex = NearestSlopeIndex(f.q, after.Gain);
            qGot = ShelfEquivalentQ(GainDb(after.Gain), QAt(after.AltQIndex));
        }
        const std::string qWhat = f.shape == BandShape::Peaking ? "Q" : "shelf Q";
        // The 0.005 tolerance is half the 0.01 step of the two decimals the report prints.
        if (std::fabs(qGot - f.q) > 0.005 + 1e-9) {
            bool outside = f.q < QAt(0) || f.q > QAt(kQCount - 1);
            if (f.shape != BandShape::Peaking) {
                // The shelf Qs the slopes give at this gain.
                const double gainDb = GainDb(after.Gain);
                double lo = HUGE_VAL, hi = 0;
                for (int k = 0; k <= kAltQMax; ++k) {
                    lo = std::min(lo, ShelfEquivalentQ(gainDb, QAt(k)));
                    hi = std::max(hi, ShelfEquivalentQ(gainDb, QAt(k)));
                }
                outside = f.q < lo || f.q > hi;
            }
            report.push_back(where + ": " + qWhat + " " + FixedText(f.q, 2) + (outside ? " clamped to " : " approximated to ") +
                             FixedText(qGot, 2) +
                             (f.shape == BandShape::Peaking ? "" : " (slope " + QText(after.AltQIndex) + ")"));
        }

        // A band whose fields come out unchanged is neither written nor listed as changed.
        if (after.SameBandFields(before)) continue;
        WriteBandFields(model, band.Address, after);

        auto typeName = [](int t) { return FilterTypeText(ShapeOfBandType(t)); };
        std::string change = where + ":";
        if (before.BandType != after.BandType)
            change += std::string(" type ") + typeName(before.BandType) + " -> " + typeName(after.BandType) + ",";
        if (before.BandOff != after.BandOff)
            change += std::string(" ") + (before.IsBandOff() ? "OFF" : "ON") + " -> " + (after.IsBandOff() ? "OFF" : "ON") + ",";
        if (before.FreqIndex != after.FreqIndex)
            change += " Fc " + HzText(FrequencyAt(before.FreqIndex)) + " -> " + HzText(fcGot) + " Hz,";
        if (before.Gain != after.Gain)
            change += " gain " + GainText(before.Gain) + " -> " + GainText(after.Gain) + " dB,";
        if (before.QIndex != after.QIndex)
            change += " Q " + QText(before.QIndex) + " -> " + QText(after.QIndex) + ",";
        if (before.AltQIndex != after.AltQIndex)
            change += " slope " + QText(before.AltQIndex) + " -> " + QText(after.AltQIndex) + ",";
        // This drops the trailing comma after the last listed field.
        change.pop_back();
        report.push_back("changed " + change);
    }
    // The remaining bands share one report line, "band 5 has" or "bands 5..8 have", counted from 1
    // among equaliser bands.
    if (set.filters.size() < eqBands.size()) {
        const std::size_t first = set.filters.size() + 1;
        const std::string which = first == eqBands.size() ? "band " + std::to_string(first) + " has"
                                                           : "bands " + std::to_string(first) + ".." +
                                                                 std::to_string(eqBands.size()) + " have";
        if (rest == RestOfPage::Flat) {
            for (std::size_t k = set.filters.size(); k < eqBands.size(); ++k) SetFlat(model, bands[eqBands[k]].Address);
            report.push_back(which + " no filter in the text: set flat (0 dB)");
        } else {
            report.push_back(which + " no filter in the text: left unchanged");
        }
    }
    return report;
}

// A typed frequency beyond a float's range is shown as the double it is, never as "inf".
std::string HzText(double hz) {
    // std::to_chars writes the shortest text that reads back as the same double, which fits in the
    // 32-byte buffer.
    if (std::fabs(hz) <= std::numeric_limits<float>::max()) return FloatText(static_cast<float>(hz));
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, hz);
    return std::string(buf, r.ptr);
}

} // namespace orv
