/*
 * Renders one preset page's response graph to a PNG file without a display. RunGraph opens the
 * page for the chosen mode and band group and reads the optional overlay target before Qt starts.
 * It then lays out a GraphWidget that sends to no device, recomputes all bands, selects one if
 * asked, and draws one redraw tick. The renderer's frame layer, with the overlay drawn on top, is
 * encoded into memory, and only a fully encoded picture is written out.
 */
#include "CliRegistry.h"

#include "AddressSender.h"
#include "CliFiles.h"
#include "GraphWidget.h"
#include "OffscreenApplication.h"
#include "ParamModel.h"
#include "PresetPage.h"
#include "SkinGraphPictures.h"
#include "SkinImageCache.h"
#include "TargetFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <iostream>
#include <optional>
#include <string>

namespace orv::cli {
namespace {

// The default size of 965 × 300 pixels and the default mode "singing" apply when the options are
// absent. A select value of -1 means no band is selected.
struct GraphOptions {
    std::string file;
    int page = 0;
    std::string mode = "singing";
    int width = 965;
    int height = 300;
    int select = -1;
    int group = 0;
    double scale = 1.0;
    std::string overlay;
    std::string out;
};

void RunGraph(const GraphOptions& o) {
    // The overlay file joins the checked inputs only when one is given.
    std::vector<std::string> inputs{o.file};
    if (!o.overlay.empty()) inputs.push_back(o.overlay);
    CheckOutput(o.out, OutputForm::Binary, inputs);
    // The dereference relies on --mode being limited to "singing" or "dance" by its IsMember
    // check.
    auto model = OpenPage(o.file, PageChoice{o.page, *ModeFromName(o.mode), o.group});
    std::optional<TargetCurve> overlay;
    if (!o.overlay.empty()) overlay = ReadTargetFile(o.overlay);

    // The QApplication is made after the files are read, so file errors come before Qt starts. It
    // must exist before the GraphWidget is constructed.
    const auto app = MakeOffscreenApplication();
    InstallSkinFonts();

    SkinGraphPictures pictures;
    NoDeviceSender sender;
    GraphWidget graph(*model, nullptr, sender, pictures);
    graph.resize(o.width, o.height);
    graph.PrepareGraph(QSize(o.width, o.height), o.scale);
    graph.Response().RecomputeAllBands(false);
    if (o.select >= 0) {
        const int count = graph.Response().Bands().BandCount;
        // The --select option allows values up to 16, but a page may have fewer bands. For a page
        // with 10 bands, --select 12 is refused with "(0..9)".
        if (o.select >= count)
            throw CommandError{"--select " + std::to_string(o.select) + ": page " + std::to_string(o.page) +
                                   " has " + std::to_string(count) + " bands (0.." +
                                   std::to_string(count - 1) + ")",
                               kExitUsage};
        graph.Response().SelectAndUpdateBand(o.select);
    }
    // What the redraw timer's tick shows.
    graph.DrawWaveTick();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The overlay is drawn on this copy of the frame layer, not in the widget.
    QImage picture = graph.Renderer().FrameLayer();
    if (overlay) DrawTargetOverlay(picture, graph.Response().Geometry(), *overlay);
    // zlib's fastest level (Qt maps 0..100 onto zlib's 0..9), and three channels: the frame is
    // opaque: 60 % of the default level's time, for a file an eighth larger, and the same pixels.
    constexpr int kFastestPngCompression = 11;
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(kFastestPngCompression);
    // The frame is converted to RGB32 before writing, which leaves out the alpha channel.
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        throw CommandError{o.out + ": cannot encode the picture", kExitUsage};
    // The whole picture or nothing: never a partial file.
    WriteOutput(o.out, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), OutputForm::Binary);
    std::cout << "wrote " << o.out << '\n';
}

const CliRegistrar kGraph(42, [](CLI::App& app, int& exitCode) {
    auto o = std::make_shared<GraphOptions>();
    auto* cmd =
        app.add_subcommand("graph", "Render the response graph of a preset file's page as a PNG picture");
    cmd->add_option("FILE", o->file, "Preset file")->required();
    cmd->add_option("--page", o->page, "Page 0..7")->required()->check(CLI::Range(0, 7));
    cmd->add_option("--mode", o->mode, "singing or dance")->check(CLI::IsMember({"singing", "dance"}));
    // The smallest width is 46 pixels and the smallest height is 20.
    cmd->add_option("--width", o->width, "Graph width in pixels, 46..8192")->check(CLI::Range(46, 8192));
    cmd->add_option("--height", o->height, "Graph height in pixels, 20..8192")->check(CLI::Range(20, 8192));
    cmd->add_option("--select", o->select, "Band to select (list index, from 0)")->check(CLI::Range(0, 16));
    cmd->add_option("--group", o->group, "Band group of the effect page, 0..2")->check(CLI::Range(0, 2));
    cmd->add_option("--scale", o->scale, "Device pixel ratio, 1..4")->check(FiniteNumber())->check(CLI::Range(1.0, 4.0));
    cmd->add_option("--overlay", o->overlay, "Target drawn over the graph: a filter-set text or a curve file");
    cmd->add_option("-o,--output", o->out, "PNG file to write")->required()->check(NonEmpty());
    cmd->callback([o, &exitCode] {
        RunGraph(*o);
        exitCode = kExitOk;
    });
});

} // namespace
} // namespace orv::cli
