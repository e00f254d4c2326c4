/*
 * Converts a RecordTable to and from a JSON document and back. Export walks the records in flat
 * order, address times kSlotCount plus slot. Each record gets its raw fields plus readable page,
 * mode, kind, catalogue name and unit values. Import reads only the raw fields and checks every
 * one against its range. It also needs each address and slot pair exactly once, then applies the
 * same record checks as loading a preset file. Every refusal is thrown as a Refusal inside this
 * file, and ImportPresetJson turns it into a null table with an error text.
 */
#include "PresetJson.h"

#include "MenuCatalogue.h"
#include "ParamModel.h"
#include "ParamText.h"
#include "PresetFile.h"
#include "ValueScales.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace orv::cli {
namespace {

using json = nlohmann::ordered_json;

// Import refuses a document unless "format" is exactly this string and "version" is exactly this
// integer.
constexpr const char* kJsonFormat = "orvanta-preset";
constexpr int kJsonVersion = 1;

// A table value as the short decimal it was written as (25.3, not 25.299999237).
double Tidy(float v) {
    // Without a precision, std::to_chars writes the shortest decimal that reads back as the same
    // float, and 32 bytes hold any such float. Reading that decimal as a double gives 25.3 for
    // 25.3f rather than the float's exact 25.299999237060547.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// Readable unit values of one record, used by export only for defined records. An EQ band gets all
// five values and a high- or low-pass item that is not a filter-type item gets its frequency. Any
// other kind gets an empty object.
json Units(const RecordTable& t, int slot, int addr) {
    const ParamRecord& r = t.at(slot, addr);
    json u = json::object();
    if (r.Kind == kEqBand) {
        u["frequencyHz"] = Tidy(FrequencyAt(r.FreqIndex));
        u["gainDb"] = GainDb(r.Gain);
        u["q"] = Tidy(QAt(r.QIndex));
        u["slope"] = Tidy(QAt(r.AltQIndex));
        u["bandType"] = BandTypeName(r.BandType);
    } else if ((r.Kind == kHighPassItem || r.Kind == kLowPassItem) && !IsFilterTypeItem(t, addr)) {
        u["frequencyHz"] = Tidy(FrequencyAt(r.Value));
    }
    return u;
}

// Why a document is refused; caught at the top of the import.
struct Refusal {
    std::string why;
};

// A key that appears twice in one object: the parser would silently keep one of the two values.
struct DuplicateKey {
    std::string key;
};

// Parses the text with a callback that keeps one set of keys per nesting depth and throws
// DuplicateKey on the first repeat. Parse errors, numbers beyond a double and duplicate keys all
// come out as a Refusal.
json ParseStrictly(std::string_view text) {
    std::vector<std::set<std::string>> keys; // the keys seen so far in each open object, by depth
    json::parser_callback_t watch = [&keys](int depth, json::parse_event_t event, json& parsed) {
        // An object's keys arrive one depth below its own object_start event, so the set for the
        // new object's keys lives at depth + 1. A sibling object starting at the same depth clears
        // the set its predecessor left there.
        const auto level = static_cast<std::size_t>(depth) + 1;
        if (event == json::parse_event_t::object_start) {
            if (keys.size() <= level) keys.resize(level + 1);
            keys[level].clear();
        } else if (event == json::parse_event_t::key && keys.size() > static_cast<std::size_t>(depth)) {
            std::string k = parsed.get<std::string>();
            // insert reports false when the key is already in this object's set. The exception
            // leaves the parser and is caught below.
            if (!keys[static_cast<std::size_t>(depth)].insert(k).second) throw DuplicateKey{std::move(k)};
        }
        // Returning true keeps every parsed value in the result.
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), watch);
    } catch (const json::parse_error& e) {
        // e.byte is the parser's byte position at the error, so the message points into the text.
        throw Refusal{"is not valid JSON (at byte " + std::to_string(e.byte) + ")"};
    } catch (const json::out_of_range&) {
        // The parser's own text would quote the whole number, however long.
        throw Refusal{"is not valid JSON (a number beyond the range of a double)"};
    } catch (const DuplicateKey& d) {
        throw Refusal{"has the key \"" + ShortQuote(d.key) + "\" twice in one object"};
    }
}

// Reads a required integer field and refuses it outside [lo, hi]. JSON unsigned, signed and whole
// floating-point numbers are accepted, so 330.0 gives 330. A fraction such as 2.5, a string or a
// boolean is refused as not a whole number.
std::int64_t IntField(const json& rec, const char* field, std::int64_t lo, std::int64_t hi, const std::string& where) {
    auto it = rec.find(field);
    if (it == rec.end()) throw Refusal{where + ": missing field \"" + field + "\""};
    const std::string outOfRange = where + ": \"" + field + "\" is out of range";
    // An unsigned number is checked as unsigned first, so a value such as 18446744073709551615 is
    // refused rather than read through a signed type.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) throw Refusal{outOfRange + " (" + std::to_string(u) + ")"};
        return static_cast<std::int64_t>(u);
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v < lo || v > hi) throw Refusal{outOfRange + " (" + std::to_string(v) + ")"};
        return v;
    }
    // A whole number beyond 64 bits is read as a floating-point number; so is 330.0.
    if (it->is_number_float()) {
        const double d = it->get<double>();
        if (std::floor(d) == d) {
            // A whole floating-point value past the range, such as 1e30, is refused here without
            // its number in the message.
            if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) throw Refusal{outOfRange};
            return static_cast<std::int64_t>(d);
        }
    }
    throw Refusal{where + ": \"" + field + "\" is not a whole number"};
}

// Only a JSON true or false is accepted; 0 and 1 are refused.
std::int16_t BoolField(const json& rec, const char* field, const std::string& where) {
    auto it = rec.find(field);
    if (it == rec.end()) throw Refusal{where + ": missing field \"" + field + "\""};
    if (!it->is_boolean()) throw Refusal{where + ": \"" + field + "\" must be true or false"};
    return ToBool16(it->get<bool>());
}

std::unique_ptr<RecordTable> Import(std::string_view text) {
    const json doc = ParseStrictly(text);
    // find is only called on an object. A non-object document takes the same refusal as a wrong
    // format.
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != kJsonFormat)
        throw Refusal{std::string("is not an exported preset (\"format\" must be \"") + kJsonFormat + "\")"};
    const auto version = doc.find("version");
    // The version must be stored as an integer, so 1.0 is refused as well as any other number.
    if (version == doc.end() || !version->is_number_integer() || *version != kJsonVersion)
        throw Refusal{"has an unknown version"};
    const auto records = doc.find("records");
    const std::string count = "must hold exactly " + std::to_string(RecordTable::kRecordCount) + " records";
    // Too many records are refused here. Too few are found after the loop by the first address and
    // slot that was never seen.
    if (records == doc.end() || !records->is_array() || records->size() > RecordTable::kRecordCount)
        throw Refusal{count};

    constexpr auto kI32Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto kI32Max = std::numeric_limits<std::int32_t>::max();
    auto t = std::make_unique<RecordTable>();
    std::vector<bool> seen(RecordTable::kRecordCount, false);
    for (std::size_t i = 0; i < records->size(); ++i) {
        const json& rec = (*records)[i];
        // Until address and slot are known, messages name the record by its array index; after
        // that they name its address and slot.
        std::string where = "record " + std::to_string(i);
        if (!rec.is_object()) throw Refusal{where + " is not an object"};
        const int addr = static_cast<int>(IntField(rec, "address", 0, kAddressCount - 1, where));
        const int slot = static_cast<int>(IntField(rec, "slot", 0, kSlotCount - 1, where));
        where = "address " + std::to_string(addr) + " slot " + std::to_string(slot);
        // This is the same flat index export uses, so records may come in any order. Address 3
        // slot 1 lands at 3 * kSlotCount + 1.
        const int flat = addr * kSlotCount + slot;
        if (seen[static_cast<std::size_t>(flat)]) throw Refusal{where + " appears twice"};
        seen[static_cast<std::size_t>(flat)] = true;
        ParamRecord r;
        r.Kind = static_cast<std::uint8_t>(IntField(rec, "Kind", 0, 255, where));
        r.Value = static_cast<std::int32_t>(IntField(rec, "Value", kI32Min, kI32Max, where));
        r.BandType = static_cast<std::uint8_t>(IntField(rec, "BandType", 0, 255, where));
        r.FreqIndex = static_cast<std::int32_t>(IntField(rec, "FreqIndex", kI32Min, kI32Max, where));
        r.Gain = static_cast<std::int32_t>(IntField(rec, "Gain", kI32Min, kI32Max, where));
        r.QIndex = static_cast<std::int32_t>(IntField(rec, "QIndex", kI32Min, kI32Max, where));
        r.AltQIndex = static_cast<std::int32_t>(IntField(rec, "AltQIndex", kI32Min, kI32Max, where));
        r.Defined = BoolField(rec, "Defined", where);
        r.PerMode = BoolField(rec, "PerMode", where);
        r.BandOff = BoolField(rec, "BandOff", where);
        // The record is stored only after all of its fields passed, and the table is returned only
        // if every later check passes too.
        t->flat(flat) = r;
    }
    // Together with the size check and the duplicate check, this leaves every flat index filled
    // exactly once.
    for (int flat = 0; flat < RecordTable::kRecordCount; ++flat)
        if (!seen[static_cast<std::size_t>(flat)])
            throw Refusal{count + " (address " + std::to_string(flat / kSlotCount) + " slot " +
                          std::to_string(flat % kSlotCount) + " is missing)"};
    // The same rules as a preset file: every record one the device can take, in the device's layout.
    auto at = [](const RecordFault& f) {
        return "address " + std::to_string(f.addr) + " slot " + std::to_string(f.slot) + ": " + f.problem;
    };
    // Unsendable records are reported before foreign ones. Only the first fault found is named.
    if (RecordFault f = FirstUnsendableRecord(*t)) throw Refusal{at(f)};
    if (RecordFault f = FirstForeignRecord(*t)) throw Refusal{"not a preset of this device: " + at(f)};
    return t;
}

} // namespace

// Writes every record in flat order with ordered_json, so each record's keys appear in the order
// written here. The capitalised fields are what import reads back; page, mode, kind, name and
// units are only for readers.
std::string ExportPresetJson(const RecordTable& t) {
    json records = json::array();
    for (int flat = 0; flat < RecordTable::kRecordCount; ++flat) {
        const int addr = flat / kSlotCount, slot = flat % kSlotCount;
        const ParamRecord& r = t.flat(flat);
        json j = {
            {"address", addr},
            {"slot", slot},
            {"page", PageName(PageOf(addr))},
            {"mode", SlotName(slot)},
            {"kind", KindName(r.Kind)},
            {"Kind", r.Kind},
            {"Value", r.Value},
            {"BandType", r.BandType},
            {"FreqIndex", r.FreqIndex},
            {"Gain", r.Gain},
            {"QIndex", r.QIndex},
            {"AltQIndex", r.AltQIndex},
            {"Defined", r.IsDefined()},
            {"PerMode", r.IsPerMode()},
            {"BandOff", r.IsBandOff()},
        };
        std::string_view name = CatalogueName(addr);
        // The name key is left out where the catalogue gives an empty name.
        if (!name.empty()) j["name"] = name;
        if (r.IsDefined()) j["units"] = Units(t, slot, addr);
        records.push_back(std::move(j));
    }
    json doc = {{"format", kJsonFormat}, {"version", kJsonVersion}, {"records", std::move(records)}};
    // Indents by one space per level and ends the text with a newline.
    return doc.dump(1) + "\n";
}

// Only a Refusal is caught and turned into `error`; any other exception passes to the caller.
std::unique_ptr<RecordTable> ImportPresetJson(std::string_view text, std::string& error) {
    try {
        return Import(text);
    } catch (const Refusal& r) {
        error = r.why;
    }
    return nullptr;
}

} // namespace orv::cli
