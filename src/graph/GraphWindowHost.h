#pragma once

#include "BandListHost.h"

namespace orv {

// What the graph needs from the window it sits in: the band sliders (list loading through the
// band-list calls, and the writes of a drag on the graph) and the undo burst of a drag. The
// graph answers the timer and fade calls of the band list itself.
class GraphWindowHost : public BandListHost {
public:
    // A dragged equaliser band: its slider receives Freq, q, sQ and then Value = the gain code.
    virtual void CommitBandFader(int /*faderIndex*/, const EqBand& /*band*/) {}
    // A dragged crossover: its frequency slider receives Value = the frequency index.
    virtual void CommitFilterFader(int /*faderIndex*/, int /*freqIndex*/) {}
    // Each mouse move of a drag on the graph.
    virtual void RecordUndoBurst() {}
};

} // namespace orv
