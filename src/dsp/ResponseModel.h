#pragma once

#include "BandListHost.h"
#include "BandList.h"
#include "BiquadCoefficients.h"
#include "GraphGeometry.h"

#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

namespace orv {

struct ParamModel;
class MenuVisibility;
class AddressSender;

// The band list of the page on screen and the magnitude responses of its bands on the graph's
// logarithmic grid, one point per pixel column, with their sum. Memory is taken only when the
// grid size changes; every other call works in place.
class ResponseModel {
public:
    // visibility may be null: then no band is hidden.
    ResponseModel(ParamModel& model, const MenuVisibility* visibility, BandListHost& host);

    // The geometry part of a resize: new geometry, curves re-dimensioned (contents discarded)
    // and the grid tables marked stale. False, and nothing done, when the size is unchanged.
    bool PrepareGraph(int width, int height);
    const GraphGeometry& Geometry() const { return geometry_; }

    void BuildBandList();
    void RecomputeAllBands(bool keepTimersStopped);
    void ComputeBandCurve(const EqBand& band);
    // Adds the response of CurrentCoefficients, `sections` times over, to the band's curve.
    void AddSectionResponse(const EqBand& band, int sections = 1);
    void SumBandCurves();
    void SelectAndUpdateBand(int n);
    void MarkSelectedFader();
    void ResetPageBands(AddressSender& sender);

    // BandCurves[i][n] and TotalCurve[i], in dB.
    float BandCurveAt(int i, int n) const {
        assert(i >= 0 && i < gridCount() && n >= 0 && n < kMaxBands);
        return curves_[Offset(n) + static_cast<std::size_t>(i)];
    }
    std::span<const float> BandCurve(int n) const {
        assert(n >= 0 && n < kMaxBands);
        return {curves_.data() + Offset(n), static_cast<std::size_t>(gridCount())};
    }
    std::span<const float> TotalCurve() const { return total_; }

    BandList& Bands() { return bands_; }
    const BandList& Bands() const { return bands_; }
    int SelectedBand() const { return selected_; }
    bool GraphLocked() const { return graphLocked_ != 0; }

    BiquadCoefficients CurrentCoefficients;

private:
    int gridCount() const { return geometry_.GridCount; }
    std::size_t Offset(int n) const { return static_cast<std::size_t>(n) * static_cast<std::size_t>(gridCount()); }
    void EnsureGridTables();
    void AddBand(const EqBand& band);
    void AddCrossovers(int kind, int first, int last);
    int ModeSlot() const;

    ParamModel& model_;
    const MenuVisibility* visibility_;
    BandListHost& host_;

    GraphGeometry geometry_;
    BandList bands_;
    int selected_ = 0;
    std::int16_t graphLocked_ = 0;

    bool tablesStale_ = true;
    std::vector<float> phi_; // sin^2(w/2) at each grid point; its square is formed where it is used
    std::vector<float> curves_; // band-major: band n's points are contiguous
    std::vector<float> total_;
    std::vector<float> scratch_;
};

} // namespace orv
