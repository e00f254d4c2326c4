/*
 * Registers the "response" subcommand, which prints the response curves of one page of a preset
 * file as CSV on standard output. It opens the page, builds a ResponseModel over it with a
 * NullBandListHost, sizes the graph, recomputes every band and hands the model to the CSV writer.
 */
#include "CliRegistry.h"

#include "CliFiles.h"
#include "ParamModel.h"
#include "PresetPage.h"
#include "ResponseCsv.h"
#include "ResponseModel.h"

#include <iostream>

namespace orv::cli {
namespace {

struct ResponseOptions : PageOptions {
    // Default graph size when --width and --height are not given.
    int width = 1000;
    int height = 400;
};

void RunResponse(const ResponseOptions& o) {
    auto model = OpenPage(o);
    NullBandListHost host;
    ResponseModel response(*model, nullptr, host);
    // The graph is sized before the bands are recomputed, so the curves are computed for the
    // requested width and height.
    response.PrepareGraph(o.width, o.height);
    response.RecomputeAllBands(false);
    WriteResponseCsv(response, std::cout);
}

const CliRegistrar kResponse(40, [](CLI::App& app, int& exitCode) {
    auto opts = std::make_shared<ResponseOptions>();
    auto* cmd = app.add_subcommand("response", "Print the response curves of a preset file's page as CSV");
    AddPageOptions(cmd, *opts);
    // Widths below 46 pixels are refused by CLI11 before RunResponse runs.
    cmd->add_option("--width", opts->width, "Graph width in pixels (at least 46)")->check(CLI::Range(46, 100000));
    cmd->add_option("--height", opts->height, "Graph height in pixels")->check(CLI::Range(1, 100000));
    cmd->callback([opts, &exitCode] {
        RunResponse(*opts);
        exitCode = kExitOk;
    });
});

} // namespace
} // namespace orv::cli
