#pragma once

#include "ParamRecord.h"
#include "TargetCurve.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orv {

struct ParamModel;

// How far a page's curve, as the graph evaluates it, lies from a target over kFitLowHz..kFitHighHz.
struct FitQuality {
    double maxDb = 0;   // the largest difference
    double worstHz = 0; // where it is
    double rmsDb = 0;
    int points = 0;
};

// "largest error 0.123 dB at 1000 Hz, RMS error 0.045 dB (20 Hz to 20 kHz)"
std::string QualityText(const FitQuality& q);

// The page's curve (model.CurrentPage, CurrentMode and BandGroup, crossovers included) against the target.
FitQuality MeasurePageFit(ParamModel& model, const TargetCurve& target);

struct FittedBand {
    int address = 0;
    ParamRecord before;
    ParamRecord after;
};

struct PageFit {
    std::vector<FittedBand> bands; // every equaliser band of the page, in band order
    FitQuality quality;
};

// A page that cannot be fitted: it has no equaliser bands.
struct FitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Chooses the type (peaking, low or high shelf), frequency, gain and Q or slope code of every
// equaliser band of the page so that the page's curve, its crossovers included and left as they
// are, comes as close as it can to the target in the least-squares sense. Writes the bands into
// ParamTable (both modes where a band is shared), all switched on; a band the fit does not need is
// flat (0 dB). Only codes the device accepts are written. The same input gives the same result.
PageFit FitPageToTarget(ParamModel& model, const TargetCurve& target);

} // namespace orv
