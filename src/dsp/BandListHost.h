#pragma once

#include "BandList.h"

namespace orv {

// What the response model needs from the window around it: the bound sliders of the bands,
// the graph's timers and fade, and the page reload. Every call defaults to doing nothing.
class BandListHost {
public:
    virtual ~BandListHost() = default;

    // The index of the first slider bound to addr, after giving it the band number n as its
    // EQindex; 0 when no slider is bound (index 0 is never a band slider).
    virtual int FindBandFader(int /*addr*/, int /*n*/) { return 0; }
    // Loads an equaliser band into its slider: Freq, q, sQ, QType, EQdisabled, then Value = gain.
    virtual void LoadBandFader(int /*faderIndex*/, const EqBand& /*band*/) {}
    // Loads a crossover frequency slider: Value = freqIndex.
    virtual void LoadFilterFader(int /*faderIndex*/, int /*freqIndex*/) {}
    // Every slider with Addr in firstAddr..lastAddr and a non-empty EQindex shows the focus look
    // exactly when its EQindex equals selectedBand.
    virtual void MarkSelectedFader(int /*firstAddr*/, int /*lastAddr*/, int /*selectedBand*/) {}

    virtual void StopIdleTimer() {}
    virtual void StartIdleTimer() {}
    virtual void StopFadeTimer() {}
    virtual void StopRedrawTimer() {}
    virtual void StartRedrawTimer() {}
    // Fade falling, step 5.
    virtual void ResetFade() {}
    virtual void DrawInactiveCurves() {}

    // An undo step of the page before a reset, and the reload after it.
    virtual void RecordUndoStep() {}
    virtual void RefreshPage() {}
};

// For tools and tests that have no window.
class NullBandListHost final : public BandListHost {};

} // namespace orv
