// orvanta-cli preset: create, list, export, import and compare preset files.
#include "CliRegistry.h"

#include "AtomicFile.h"
#include "MenuCatalogue.h"
#include "ParamModel.h"
#include "ParamText.h"
#include "PresetFile.h"
#include "ValueScales.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

namespace orv::cli {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kJsonFormat = "orvanta-preset";
constexpr int kJsonVersion = 1;

std::unique_ptr<RecordTable> ReadTable(const std::string& path) {
    auto t = std::make_unique<RecordTable>();
    FileResult r = ReadPresetFile(path, *t);
    if (!r) throw CommandError{path + ": " + r.error, kExitUsage};
    return t;
}

void WriteText(const std::string& out, const std::string& text) {
    if (out.empty() || out == "-") {
        std::cout << text;
        return;
    }
    FileResult r = WriteFileAtomically(out, text.data(), text.size());
    if (!r) throw CommandError{out + ": " + r.error, kExitUsage};
}

int SlotForMode(const std::string& mode) {
    return mode == "dance" ? kDanceSlot : kSingingSlot;
}

// The slot a listing shows for an address: the chosen mode for pages 0..7, slot 0 for the global pages.
int ShownSlot(int addr, int modeSlot) {
    return IsGlobalAddr(addr) ? int{kSingingSlot} : modeSlot;
}

// ---- new ----

void New(const std::string& file) {
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    FileResult r = WritePresetFile(file, m->ParamTable);
    if (!r) throw CommandError{file + ": " + r.error, kExitUsage};
}

// ---- show ----

void Show(const std::string& file, int page, const std::string& mode) {
    auto t = ReadTable(file);
    const int modeSlot = SlotForMode(mode);
    std::ostringstream out;
    for (int addr = 0; addr < kAddressCount; ++addr) {
        if (page >= 0 && PageOf(addr) != page) continue;
        const int slot = ShownSlot(addr, modeSlot);
        const ParamRecord& r = t->at(slot, addr);
        if (!r.IsDefined()) continue;
        out << addr << '\t' << PageName(PageOf(addr)) << '\t' << KindName(r.Kind) << '\t'
            << DescribeValue(*t, slot, addr);
        std::string_view name = CatalogueName(addr);
        if (!name.empty()) out << '\t' << name;
        out << '\n';
    }
    std::cout << out.str();
}

// ---- export / import ----

// A table value as the short decimal it was written as (25.3, not 25.299999237).
double Tidy(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

json Units(const RecordTable& t, int slot, int addr) {
    const ParamRecord& r = t.at(slot, addr);
    json u = json::object();
    if (r.Kind == kEqBand) {
        u["frequencyHz"] = Tidy(FrequencyAt(r.FreqIndex));
        u["gainDb"] = (r.Gain - kGainZero) / 10.0;
        u["q"] = Tidy(QAt(r.QIndex));
        u["slope"] = Tidy(QAt(r.AltQIndex));
        u["bandType"] = BandTypeName(r.BandType);
    } else if ((r.Kind == kHighPassItem || r.Kind == kLowPassItem) && !IsFilterTypeItem(t, addr)) {
        u["frequencyHz"] = Tidy(FrequencyAt(r.Value));
    }
    return u;
}

std::string ExportJson(const RecordTable& t) {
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
        if (!name.empty()) j["name"] = name;
        if (r.IsDefined()) j["units"] = Units(t, slot, addr);
        records.push_back(std::move(j));
    }
    json doc = {{"format", kJsonFormat}, {"version", kJsonVersion}, {"records", std::move(records)}};
    return doc.dump(1) + "\n";
}

[[noreturn]] void Refuse(const std::string& in, const std::string& why) {
    throw CommandError{in + ": " + why, kExitUsage};
}

std::int64_t IntField(const std::string& in, const json& rec, const char* field, std::int64_t lo,
                      std::int64_t hi, const std::string& where) {
    auto it = rec.find(field);
    if (it == rec.end()) Refuse(in, where + ": missing field \"" + field + "\"");
    if (!it->is_number_integer()) Refuse(in, where + ": \"" + field + "\" is not a whole number");
    std::int64_t v = it->get<std::int64_t>();
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
        Refuse(in, where + ": \"" + field + "\" is out of range");
    if (v < lo || v > hi)
        Refuse(in, where + ": \"" + field + "\" is out of range (" + std::to_string(v) + ")");
    return v;
}

std::int16_t BoolField(const std::string& in, const json& rec, const char* field, const std::string& where) {
    auto it = rec.find(field);
    if (it == rec.end()) Refuse(in, where + ": missing field \"" + field + "\"");
    if (!it->is_boolean()) Refuse(in, where + ": \"" + field + "\" must be true or false");
    return ToBool16(it->get<bool>());
}

std::unique_ptr<RecordTable> ImportJson(const std::string& in) {
    std::ifstream f(in, std::ios::binary);
    if (!f) Refuse(in, "cannot be read");
    json doc = json::parse(f, nullptr, false);
    if (doc.is_discarded()) Refuse(in, "is not valid JSON");
    // value() would throw on a field of another type; look at the types first.
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != kJsonFormat)
        Refuse(in, std::string("is not an exported preset (\"format\" must be \"") + kJsonFormat + "\")");
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kJsonVersion)
        Refuse(in, "has an unknown version");
    const json& records = doc["records"];
    if (!records.is_array() || records.size() != RecordTable::kRecordCount)
        Refuse(in, "must hold exactly " + std::to_string(RecordTable::kRecordCount) + " records");

    constexpr auto kI32Min = std::numeric_limits<std::int32_t>::min();
    constexpr auto kI32Max = std::numeric_limits<std::int32_t>::max();
    auto t = std::make_unique<RecordTable>();
    std::vector<bool> seen(RecordTable::kRecordCount, false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const json& rec = records[i];
        std::string where = "record " + std::to_string(i);
        if (!rec.is_object()) Refuse(in, where + " is not an object");
        const int addr = static_cast<int>(IntField(in, rec, "address", 0, kAddressCount - 1, where));
        const int slot = static_cast<int>(IntField(in, rec, "slot", 0, kSlotCount - 1, where));
        where = "address " + std::to_string(addr) + " slot " + std::to_string(slot);
        const int flat = addr * kSlotCount + slot;
        if (seen[flat]) Refuse(in, where + " appears twice");
        seen[flat] = true;
        ParamRecord r;
        r.Kind = static_cast<std::uint8_t>(IntField(in, rec, "Kind", 0, 255, where));
        r.Value = static_cast<std::int32_t>(IntField(in, rec, "Value", kI32Min, kI32Max, where));
        r.BandType = static_cast<std::uint8_t>(IntField(in, rec, "BandType", 0, 255, where));
        r.FreqIndex = static_cast<std::int32_t>(IntField(in, rec, "FreqIndex", kI32Min, kI32Max, where));
        r.Gain = static_cast<std::int32_t>(IntField(in, rec, "Gain", kI32Min, kI32Max, where));
        r.QIndex = static_cast<std::int32_t>(IntField(in, rec, "QIndex", kI32Min, kI32Max, where));
        r.AltQIndex = static_cast<std::int32_t>(IntField(in, rec, "AltQIndex", kI32Min, kI32Max, where));
        r.Defined = BoolField(in, rec, "Defined", where);
        r.PerMode = BoolField(in, rec, "PerMode", where);
        r.BandOff = BoolField(in, rec, "BandOff", where);
        t->flat(flat) = r;
    }
    // The same rules as a preset file: every record must be one the device can take.
    if (RecordFault f = FirstUnsendableRecord(*t))
        Refuse(in, "address " + std::to_string(f.addr) + " slot " + std::to_string(f.slot) + ": " + f.problem);
    return t;
}

void Export(const std::string& file, const std::string& out) {
    WriteText(out, ExportJson(*ReadTable(file)));
}

void Import(const std::string& in, const std::string& out) {
    auto t = ImportJson(in);
    FileResult r = WritePresetFile(out, *t);
    if (!r) throw CommandError{out + ": " + r.error, kExitUsage};
}

// ---- diff ----

// The raw fields that differ, for changes the user-unit text does not show.
std::string RawDifferences(const ParamRecord& a, const ParamRecord& b) {
    std::string s;
    auto field = [&](const char* name, long long x, long long y) {
        if (x == y) return;
        if (!s.empty()) s += ", ";
        s += std::string(name) + " " + std::to_string(x) + " -> " + std::to_string(y);
    };
    field("Kind", a.Kind, b.Kind);
    field("Value", a.Value, b.Value);
    field("BandType", a.BandType, b.BandType);
    field("FreqIndex", a.FreqIndex, b.FreqIndex);
    field("Gain", a.Gain, b.Gain);
    field("QIndex", a.QIndex, b.QIndex);
    field("AltQIndex", a.AltQIndex, b.AltQIndex);
    field("Defined", a.Defined, b.Defined);
    field("PerMode", a.PerMode, b.PerMode);
    field("BandOff", a.BandOff, b.BandOff);
    return s;
}

int Diff(const std::string& a, const std::string& b) {
    auto ta = ReadTable(a);
    auto tb = ReadTable(b);
    std::ostringstream out;
    int differences = 0;
    for (int addr = 0; addr < kAddressCount; ++addr) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const ParamRecord& ra = ta->at(slot, addr);
            const ParamRecord& rb = tb->at(slot, addr);
            if (ra == rb) continue;
            ++differences;
            out << addr << '\t' << PageName(PageOf(addr)) << '\t' << SlotName(slot) << '\t';
            auto side = [&](const RecordTable& t, const ParamRecord& r) {
                return r.IsDefined() ? DescribeValue(t, slot, addr) : std::string("(undefined)");
            };
            const std::string da = side(*ta, ra), db = side(*tb, rb);
            out << da << "  ->  " << db;
            if (da == db) out << "  (" << RawDifferences(ra, rb) << ")";
            std::string_view name = CatalogueName(addr);
            if (!name.empty()) out << '\t' << name;
            out << '\n';
        }
    }
    std::cout << out.str();
    if (differences > 0) std::cerr << differences << " parameter(s) differ\n";
    return differences == 0 ? kExitOk : kExitDiffers;
}

// Option values live as long as the app's callbacks that read them.
struct PresetOptions {
    std::string file, out, a, b;
    std::string mode = "singing";
    int page = -1;
};

void AddPresetCommands(CLI::App& app, int& exitCode) {
    auto o = std::make_shared<PresetOptions>();
    auto* preset =
        app.add_subcommand("preset", "Create, list, export, import and compare preset files (.orv02)");
    preset->require_subcommand(1);

    auto* cNew = preset->add_subcommand("new", "Write the start-up table as a preset file");
    cNew->add_option("FILE", o->file, "Preset file to write")->required();
    cNew->callback([o] { New(o->file); });

    auto* cShow = preset->add_subcommand("show", "List every defined parameter in user units");
    cShow->add_option("FILE", o->file, "Preset file")->required();
    cShow->add_option("--page", o->page, "Only this page (0..10)")->check(CLI::Range(0, 10));
    cShow->add_option("--mode", o->mode, "Mode shown for pages 0..7")
        ->check(CLI::IsMember({"singing", "dance"}));
    cShow->callback([o] { Show(o->file, o->page, o->mode); });

    auto* cExport = preset->add_subcommand("export", "Write all 9000 records as JSON");
    cExport->add_option("FILE", o->file, "Preset file")->required();
    cExport->add_option("-o,--output", o->out, "JSON file to write (default: standard output)");
    cExport->callback([o] { Export(o->file, o->out); });

    auto* cImport = preset->add_subcommand("import", "Turn an exported JSON back into a preset file");
    cImport->add_option("IN", o->file, "JSON file written by export")->required();
    cImport->add_option("-o,--output", o->out, "Preset file to write")->required();
    cImport->callback([o] { Import(o->file, o->out); });

    auto* cDiff =
        preset->add_subcommand("diff", "List the parameters that differ; exit 0 equal, 1 differ, 2 error");
    cDiff->add_option("A", o->a, "First preset file")->required();
    cDiff->add_option("B", o->b, "Second preset file")->required();
    cDiff->callback([o, &exitCode] { exitCode = Diff(o->a, o->b); });
}

const CliRegistrar kRegistrar(10, AddPresetCommands);

} // namespace
} // namespace orv::cli
