#pragma once

#include "ParamRecord.h"
#include "TargetCurve.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace orv {

struct ParamModel;

// How far a page's curve, as the graph evaluates it, lies from a target at the fit points: the
// columns of a graph kFitGraphWidth wide between kFitLowHz and kFitHighHz that the target covers
// (a curve ends at its last point) and where the page's crossovers take away at most 3 dB.
// Beyond a crossover's edge the crossover decides the page's curve: a fit makes up for 3 dB of it
// at the most, and those frequencies are not counted.
struct FitQuality {
    double maxDb = 0;   // the largest difference
    double worstHz = 0; // where it is
    double rmsDb = 0;
    int points = 0;     // the points counted
    int candidates = 0; // columns between kFitLowHz and kFitHighHz
};

// "largest error 0.123 dB at 1000 Hz, RMS error 0.045 dB (857 points from 20 Hz to 20 kHz)"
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

// A page that cannot be fitted: it has no equaliser bands, or no fit points.
struct FitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Chooses the type (peaking, low or high shelf), frequency, gain and Q or slope code of every
// equaliser band of the page so that the page's curve, its crossovers included and left as they
// are, comes as close as it can to the target at the fit points: first in the least-squares
// sense, then bringing the largest differences down. Writes the bands into
// ParamTable (both modes where a band is shared), all switched on; a band the fit does not need is
// flat (0 dB). Only codes the device accepts are written. The same input gives the same result.
PageFit FitPageToTarget(ParamModel& model, const TargetCurve& target);

} // namespace orv
