// orvanta-cli preset: create, list, export, import and compare preset files.
#include "CliRegistry.h"

#include "CliFiles.h"
#include "MenuCatalogue.h"
#include "ParamModel.h"
#include "ParamText.h"
#include "PresetFile.h"
#include "PresetJson.h"

#include <iostream>
#include <memory>
#include <sstream>

namespace orv::cli {
namespace {

// Any mode other than "dance" gives the singing slot; --mode allows only the two names.
int SlotForMode(const std::string& mode) {
    return mode == "dance" ? kDanceSlot : kSingingSlot;
}

// The slot a listing shows for an address: the chosen mode for pages 0..7, slot 0 for the global pages.
int ShownSlot(int addr, int modeSlot) {
    // Global addresses are always shown from kSingingSlot, whatever mode is chosen.
    return IsGlobalAddr(addr) ? int{kSingingSlot} : modeSlot;
}

// ---- new ----

void New(const std::string& file) {
    // New has no inputs, so the output check gets an empty input list.
    CheckOutput(file, OutputForm::Binary, {});
    auto m = std::make_unique<ParamModel>();
    InitParamTable(*m);
    SavePresetTable(file, m->ParamTable);
}

// ---- show ----

void Show(const std::string& file, int page, const std::string& mode) {
    // With the default page of -1, every address on every page is listed.
    auto t = LoadPresetTable(file);
    const int modeSlot = SlotForMode(mode);
    // The listing is built in memory and printed at the end. An exception partway through
    // therefore prints no partial listing.
    std::ostringstream out;
    for (int addr = 0; addr < kAddressCount; ++addr) {
        if (page >= 0 && PageOf(addr) != page) continue;
        const int slot = ShownSlot(addr, modeSlot);
        const ParamRecord& r = t->at(slot, addr);
        // Records that are not defined in the shown slot are left out of the listing.
        if (!r.IsDefined()) continue;
        out << addr << '\t' << PageName(PageOf(addr)) << '\t' << KindName(r.Kind) << '\t'
            << DescribeValue(*t, slot, addr);
        // A catalogue name gets its own tab column only when the catalogue has one for the
        // address.
        std::string_view name = CatalogueName(addr);
        if (!name.empty()) out << '\t' << name;
        out << '\n';
    }
    std::cout << out.str();
}

// ---- export / import ----

void Export(const std::string& file, const std::string& out) {
    CheckOutput(out, OutputForm::Text, {file});
    WriteOutput(out, ExportPresetJson(*LoadPresetTable(file)), OutputForm::Text);
}

void Import(const std::string& in, const std::string& out) {
    CheckOutput(out, OutputForm::Binary, {in});
    std::string error;
    auto t = ImportPresetJson(ReadTextInput(in, kPresetJsonLimit), error);
    // The "-" input is named "standard input" in the message.
    if (!t) throw CommandError{(in == "-" ? std::string("standard input") : in) + ": " + error, kExitUsage};
    SavePresetTable(out, *t);
}

// ---- diff ----

// The raw fields that differ, for changes the user-unit text does not show.
std::string RawDifferences(const ParamRecord& a, const ParamRecord& b) {
    std::string s;
    // Each field that changed is appended as "name old -> new", joined by ", ", for example "Gain
    // 0 -> 3, QIndex 2 -> 4". Every field is widened to long long for printing.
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

// Every slot of every address is compared, including slots that show would not list. Each unequal
// record counts as one difference and gets one output line.
int Diff(const std::string& a, const std::string& b) {
    auto ta = LoadPresetTable(a);
    auto tb = LoadPresetTable(b);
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
                // An undefined record is shown as "(undefined)" instead of a value.
                return r.IsDefined() ? DescribeValue(t, slot, addr) : std::string("(undefined)");
            };
            const std::string da = side(*ta, ra), db = side(*tb, rb);
            out << da << "  ->  " << db;
            // The raw fields are printed only when the user-unit texts are equal, since otherwise
            // the change is already visible.
            if (da == db) out << "  (" << RawDifferences(ra, rb) << ")";
            std::string_view name = CatalogueName(addr);
            if (!name.empty()) out << '\t' << name;
            out << '\n';
        }
    }
    std::cout << out.str();
    // The count goes to standard error, so standard output carries only the listing.
    if (differences > 0) std::cerr << differences << " parameter(s) differ\n";
    return differences == 0 ? kExitOk : kExitDiffers;
}

// Option values live as long as the app's callbacks that read them.
struct PresetOptions {
    std::string file, a, b;
    std::string out = "-";
    std::string mode = "singing";
    int page = -1;
};

void AddPresetCommands(CLI::App& app, int& exitCode) {
    auto o = std::make_shared<PresetOptions>();
    auto* preset =
        app.add_subcommand("preset", "Create, list, export, import and compare preset files (.orv02)");
    preset->require_subcommand(1);

    auto* cNew = preset->add_subcommand("new", "Write the start-up table as a preset file");
    cNew->add_option("FILE", o->file, "Preset file to write")->required()->check(NonEmpty());
    // The new, show, export and import callbacks leave exitCode unchanged; only diff sets it.
    cNew->callback([o] { New(o->file); });

    auto* cShow = preset->add_subcommand("show", "List every defined parameter in user units");
    cShow->add_option("FILE", o->file, "Preset file")->required();
    cShow->add_option("--page", o->page, "Only this page (0..10)")->check(CLI::Range(0, 10));
    cShow->add_option("--mode", o->mode, "Mode shown for pages 0..7")
        ->check(CLI::IsMember({"singing", "dance"}));
    cShow->callback([o] { Show(o->file, o->page, o->mode); });

    auto* cExport = preset->add_subcommand("export", "Write all 9000 records as JSON");
    cExport->add_option("FILE", o->file, "Preset file")->required();
    cExport->add_option("-o,--output", o->out, "JSON file to write, - for standard output (the default)")
        ->check(NonEmpty());
    cExport->callback([o] { Export(o->file, o->out); });

    auto* cImport = preset->add_subcommand("import", "Turn an exported JSON back into a preset file");
    cImport->add_option("IN", o->file, "JSON file written by export, - for standard input")->required();
    cImport->add_option("-o,--output", o->out, "Preset file to write")->required()->check(NonEmpty());
    cImport->callback([o] { Import(o->file, o->out); });

    auto* cDiff =
        preset->add_subcommand("diff", "List the parameters that differ; exit 0 equal, 1 differ, 2 error");
    cDiff->add_option("A", o->a, "First preset file")->required();
    cDiff->add_option("B", o->b, "Second preset file")->required();
    // Diff's own return value becomes the exit code, either kExitOk or kExitDiffers.
    cDiff->callback([o, &exitCode] { exitCode = Diff(o->a, o->b); });
}

const CliRegistrar kRegistrar(10, AddPresetCommands);

} // namespace
} // namespace orv::cli
