#pragma once

#include "TargetCurve.h"

#include <string>

class QImage;

namespace orv {
struct GraphGeometry;
}

namespace orv::cli {

// A filter-set text or a curve file (UTF-8 or UTF-16) as a fit target; a file that cannot be read or
// is refused ends the command with exit code 2.
TargetCurve ReadTargetFile(const std::string& path);

// Draws the target over a rendered graph as a dashed line where it is fitted: from 20 Hz to 20 kHz,
// within a curve's ends, clipped to the plot.
void DrawTargetOverlay(QImage& picture, const GraphGeometry& geometry, const TargetCurve& target);

} // namespace orv::cli
