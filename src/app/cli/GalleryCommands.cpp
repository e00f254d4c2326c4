// orvanta-cli gallery OUTDIR: renders every skinned control form and state to PNG files without a
// display, with a contact sheet OUTDIR/index.png.

#include "CliRegistry.h"

#include "ControlGallery.h"
#include "OffscreenApplication.h"

#include <iostream>
#include <stdexcept>

namespace orv::cli {
namespace {

// The offscreen platform has no window stacking; its notice about it is no news for the user.
QtMessageHandler gStandardHandler = nullptr;
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()"))) return;
    if (gStandardHandler) gStandardHandler(type, context, message);
}

int RunGallery(const std::string& outDir) {
    const auto app = MakeOffscreenApplication();
    gStandardHandler = qInstallMessageHandler(QuietOffscreenNotices);
    try {
        const QStringList files = RenderControlGallery(QString::fromStdString(outDir));
        std::cout << "wrote " << files.size() << " pictures to " << outDir << " (contact sheet: index.png)\n";
    } catch (const std::runtime_error& e) {
        throw CommandError{e.what(), kExitUsage};
    }
    return kExitOk;
}

const CliRegistrar registrar(90, [](CLI::App& app, int& exitCode) {
    auto* cmd = app.add_subcommand("gallery", "Render every skinned control, in each state, to PNG files");
    auto outDir = std::make_shared<std::string>();
    cmd->add_option("OUTDIR", *outDir, "Folder for the pictures (created when missing)")->required();
    cmd->callback([outDir, &exitCode] { exitCode = RunGallery(*outDir); });
});

} // namespace
} // namespace orv::cli
