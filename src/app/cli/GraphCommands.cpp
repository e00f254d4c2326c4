#include "CliRegistry.h"

#include "AddressSender.h"
#include "AtomicFile.h"
#include "GraphWidget.h"
#include "OffscreenApplication.h"
#include "ParamModel.h"
#include "PresetPage.h"
#include "SkinGraphPictures.h"
#include "SkinImageCache.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <iostream>
#include <string>

namespace orv::cli {
namespace {

struct GraphOptions {
    std::string file;
    int page = 0;
    std::string mode = "singing";
    int width = 965;
    int height = 300;
    int select = -1;
    int group = 0;
    double scale = 1.0;
    std::string out;
};

void RunGraph(const GraphOptions& o) {
    PageChoice choice{o.page, *ModeFromName(o.mode), o.group};
    std::string error;
    auto model = OpenPresetPage(o.file, choice, error);
    if (!model) throw CommandError{o.file + ": " + error, kExitUsage};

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
    // zlib's fastest level (Qt maps 0..100 onto zlib's 0..9), and three channels: the frame is
    // opaque: 60 % of the default level's time, for a file an eighth larger, and the same pixels.
    constexpr int kFastestPngCompression = 11;
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(kFastestPngCompression);
    if (!writer.write(graph.Renderer().FrameLayer().convertToFormat(QImage::Format_RGB32)))
        throw CommandError{o.out + ": cannot encode the picture", kExitUsage};
    // The whole picture or nothing: never a partial file.
    const FileResult written =
        WriteFileAtomically(o.out, png.constData(), static_cast<std::size_t>(png.size()));
    if (!written) throw CommandError{o.out + ": cannot write the picture: " + written.error, kExitUsage};
    std::cout << "wrote " << o.out << '\n';
}

const CliRegistrar kGraph(42, [](CLI::App& app, int& exitCode) {
    auto o = std::make_shared<GraphOptions>();
    auto* cmd =
        app.add_subcommand("graph", "Render the response graph of a preset file's page as a PNG picture");
    cmd->add_option("FILE", o->file, "Preset file")->required()->check(CLI::ExistingFile);
    cmd->add_option("--page", o->page, "Page 0..7")->required()->check(CLI::Range(0, 7));
    cmd->add_option("--mode", o->mode, "singing or dance")->check(CLI::IsMember({"singing", "dance"}));
    cmd->add_option("--width", o->width, "Graph width in pixels, 46..8192")->check(CLI::Range(46, 8192));
    cmd->add_option("--height", o->height, "Graph height in pixels, 20..8192")->check(CLI::Range(20, 8192));
    cmd->add_option("--select", o->select, "Band to select (list index, from 0)")->check(CLI::Range(0, 16));
    cmd->add_option("--group", o->group, "Band group of the effect page, 0..2")->check(CLI::Range(0, 2));
    cmd->add_option("--scale", o->scale, "Device pixel ratio, 1..4")->check(CLI::Range(1.0, 4.0));
    cmd->add_option("-o,--output", o->out, "PNG file to write")->required();
    cmd->callback([o, &exitCode] {
        RunGraph(*o);
        exitCode = kExitOk;
    });
});

} // namespace
} // namespace orv::cli
