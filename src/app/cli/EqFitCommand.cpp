// orvanta-cli eq fit: a page's equaliser bands fitted to a filter-set text or a measured curve.
#include "CliRegistry.h"

#include "CliFiles.h"

#include "BandFit.h"
#include "FilterSetText.h"
#include "ParamModel.h"
#include "ParamText.h"
#include "PresetFile.h"
#include "PresetPage.h"
#include "TargetFile.h"
#include "ValueScales.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace orv::cli {
namespace {

struct FitOptions : PageOptions {
    std::string target;
    std::string out;
};

// The steps run in order: the output is checked first, then the page is opened, the target is
// read, and the table is snapshotted, before anything is fitted.
void RunFit(const FitOptions& o) {
    CheckOutput(o.out, OutputForm::Binary, {o.file, o.target});
    auto model = OpenPage(o);
    const TargetCurve target = ReadTargetFile(o.target);
    // This is a copy of the table taken before fitting. The band listing below prints it as the
    // left side of each "before -> after" pair.
    const auto before = std::make_unique<RecordTable>(model->ParamTable);

    PageFit fit;
    try {
        // A fit failure becomes a usage error prefixed with the page number, for example "page 3:
        // ...".
        fit = FitPageToTarget(*model, target);
    } catch (const FitError& e) {
        throw CommandError{"page " + std::to_string(o.page) + ": " + e.what(), kExitUsage};
    }
    // The fit writes only codes the device takes; a file that says otherwise is never written.
    if (const RecordFault f = FirstUnsendableRecord(model->ParamTable))
        throw CommandError{"the fit gave a value the device cannot take (address " + std::to_string(f.addr) +
                               "): " + f.problem,
                           kExitUsage};
    // The file is written only after both the fit and the unsendable-record check have passed.
    SavePresetTable(o.out, model->ParamTable);

    // A CurrentMode above kDanceSlot is read as the dance slot when the bands are described.
    const int slot = std::min<int>(model->CurrentMode, kDanceSlot);
    if (target.IsFilterSet()) {
        const auto& filters = target.Filters().filters;
        // Only filters that are switched on and not empty are counted in the target line.
        const auto on = std::count_if(filters.begin(), filters.end(), [](const FilterSpec& f) { return f.on && !f.empty; });
        std::cout << "target: the curve of the text's " << on << " filters that are ON\n";
    } else {
        std::cout << "target: a curve of " << target.Points().size() << " points, taken relative to its mean level of "
                  << FixedText(target.Offset(), 2) << " dB\n";
    }
    // Bands are numbered from 1 for the user, so list index 0 prints as "band 1".
    for (std::size_t k = 0; k < fit.bands.size(); ++k) {
        const FittedBand& b = fit.bands[k];
        std::cout << "band " << k + 1 << " (address " << b.address << "): " << DescribeValue(*before, slot, b.address)
                  << " -> " << DescribeValue(model->ParamTable, slot, b.address)
                  << (b.after.Gain == kGainZero ? " (flat)" : "") << '\n';
    }
    std::cout << QualityText(fit.quality) << '\n';
    std::cout << "wrote " << o.out << '\n';
}

// A subcommand of "eq", which the equaliser commands' file adds first.
const CliRegistrar kEqFit(43, [](CLI::App& app, int& exitCode) {
    auto o = std::make_shared<FitOptions>();
    // get_subcommand throws in CLI11 when no "eq" subcommand exists yet, so the eq registrar must
    // already have run.
    auto* cmd = app.get_subcommand("eq")->add_subcommand(
        "fit", "Fit the page's equaliser bands to a filter-set text or a measured curve, into a new preset file");
    AddPageOptions(cmd, *o);
    cmd->add_option("TARGET", o->target, "Filter-set text, or lines of frequency (Hz) and level (dB)")
        ->required();
    cmd->add_option("-o,--output", o->out, "Preset file to write")->required()->check(NonEmpty());
    cmd->callback([o, &exitCode] {
        RunFit(*o);
        exitCode = kExitOk;
    });
});

} // namespace
} // namespace orv::cli
