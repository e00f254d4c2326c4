#pragma once

#include "GraphGeometry.h"

namespace orv {

// Level <-> y on the response graph: 43 dB from +16 dB near the top to -27 dB at PlotBottom,
// in single precision as the drawing uses it.
float DbToY(const GraphGeometry& g, float dB);
// A gain code's y; levels beyond +16 / -27 dB are pinned to the plot's edges.
float GainToY(const GraphGeometry& g, int gainCode);
// The gain code at y, before ClampGain: it may lie outside 10..370.
int YToGain(const GraphGeometry& g, float y);

} // namespace orv
