/*
 * Adds the eq command with its export and import subcommands. Both open the chosen page with
 * OpenPage and rebuild its band list through a ResponseModel on a NullBandListHost. Export prints
 * those bands as filter-set text. Import reads a filter-set text from a file or standard input,
 * writes its filters into the bands, measures the result against the text's own curve, and saves
 * the changed table as a new preset file. Parse and apply failures become usage errors that name
 * the filters input.
 */
#include "CliRegistry.h"

#include "BandFit.h"
#include "CliFiles.h"
#include "FilterSetText.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "PresetPage.h"
#include "ResponseModel.h"

#include <iostream>

namespace orv::cli {
namespace {

// Export and import each get their own instance from their own shared_ptr, so values given to one
// subcommand never reach the other.
struct EqOptions : PageOptions {
    std::string filters;
    std::string out;
    bool keepRest = false;
};

// The page's band list as the graph would build it.
struct OpenedPage {
    std::unique_ptr<ParamModel> model;
    BandList bands;
};

// The model lives on the heap in the returned struct. The band list is copied out of the
// ResponseModel before that local ResponseModel is destroyed at return.
OpenedPage Open(const EqOptions& o) {
    OpenedPage p;
    p.model = OpenPage(o);
    NullBandListHost host;
    ResponseModel response(*p.model, nullptr, host);
    response.BuildBandList();
    p.bands = response.Bands();
    return p;
}

// How far the imported page's curve lies from the text's own curve.
std::string ImportQuality(ParamModel& model, const FilterSet& set) {
    // A failed measurement does not fail the import. Its reason goes into the report line, and the
    // preset is still written.
    try {
        return "against the text's curve: " + QualityText(MeasurePageFit(model, TargetCurve::FromFilterSet(set)));
    } catch (const FilterSetError& e) {
        return std::string("against the text's curve: not measured, ") + e.what();
    }
}

void RunImport(const EqOptions& o) {
    // The output is checked before any input is read. The page file and the filters input are
    // passed in as the command's inputs.
    CheckOutput(o.out, OutputForm::Binary, {o.file, o.filters});
    OpenedPage p = Open(o);
    const std::string bytes = ReadTextInput(o.filters, kFilterTextLimit);
    std::vector<std::string> report;
    try {
        const FilterSet set = ParseFilterSet(DecodeTextBytes(bytes));
        // With --keep-rest, bands that have no filter in the text keep their values
        // (RestOfPage::Keep). Without it they are set flat (RestOfPage::Flat).
        report = ApplyFilterSet(*p.model, p.bands, set, o.keepRest ? RestOfPage::Keep : RestOfPage::Flat);
        report.push_back(ImportQuality(*p.model, set));
    } catch (const FilterSetError& e) {
        throw CommandError{o.filters + ": " + e.what(), kExitUsage};
    }
    // This line runs only after parsing and applying succeeded, so a FilterSetError leaves no
    // output file behind.
    SavePresetTable(o.out, p.model->ParamTable);
    for (const auto& line : report) std::cout << line << '\n';
    std::cout << "wrote " << o.out << '\n';
}

const CliRegistrar kEq(41, [](CLI::App& app, int& exitCode) {
    auto* eq = app.add_subcommand("eq", "Export or import a page's equaliser bands as a filter-set text");
    // In CLI11, require_subcommand(1) means exactly one of export or import must be given.
    eq->require_subcommand(1);

    auto exportOpts = std::make_shared<EqOptions>();
    auto* ex = eq->add_subcommand("export", "Print the page's equaliser bands, one Filter line each");
    AddPageOptions(ex, *exportOpts);
    ex->callback([exportOpts, &exitCode] {
        OpenedPage p = Open(*exportOpts);
        std::cout << ExportFilterSet(*p.model, p.bands);
        exitCode = kExitOk;
    });

    auto importOpts = std::make_shared<EqOptions>();
    auto* im = eq->add_subcommand("import", "Write a filter-set text into the page's bands of a new preset file");
    AddPageOptions(im, *importOpts);
    im->add_option("FILTERS", importOpts->filters, "Filter-set text (UTF-8 or UTF-16), - for standard input")->required();
    im->add_option("-o,--output", importOpts->out, "Preset file to write")->required()->check(NonEmpty());
    im->add_flag("--keep-rest", importOpts->keepRest,
                 "Leave the bands the text has no filter for as they are (default: flat, 0 dB)");
    im->callback([importOpts, &exitCode] {
        RunImport(*importOpts);
        exitCode = kExitOk;
    });
});

} // namespace
} // namespace orv::cli
