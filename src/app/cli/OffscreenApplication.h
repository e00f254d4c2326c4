#pragma once

#include <QApplication>

#include <memory>

namespace orv::cli {

// The QApplication of a command that draws: always on the offscreen platform, and with a private
// runtime folder when the session has none, so that Qt needs no display and has nothing to warn about.
std::unique_ptr<QApplication> MakeOffscreenApplication();

} // namespace orv::cli
