/*
 * Builds the QApplication used by the drawing commands. It forces Qt's offscreen platform before
 * construction. When XDG_RUNTIME_DIR is unset, it creates a per-user folder in the temp directory,
 * makes it owner-only and exports it. If the folder cannot be created, the variable stays unset.
 */
#include "OffscreenApplication.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::cli {
namespace {

void EnsureRuntimeDir() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvanta-runtime-" + std::to_string(::getuid()));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return;
    ::chmod(dir.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

} // namespace

std::unique_ptr<QApplication> MakeOffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeDir();
    // These are static because QApplication keeps using argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "orvanta-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace orv::cli
