/*
 * Turns the parameter records of the page on screen into a list of equaliser bands and crossovers,
 * and each of them into a dB curve on the graph's grid. BuildBandList reads the table.
 * ComputeBandCurve designs a band's biquad into the shared CurrentCoefficients, and
 * AddSectionResponse turns it into levels, so those two must run in that order. SumBandCurves then
 * adds the curves into the total. The grid phi table is rebuilt lazily after PrepareGraph marks it
 * stale.
 */
#include "ResponseModel.h"

#include "AddressSender.h"
#include "FilterCalc.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "SectionLevels.h"
#include "ValueScales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orv {
namespace {

// Defaults to an empty range, with last below first, so a loop over it runs no times.
struct AddrRange {
    int first = 0;
    int last = -1;
};

// Gives the page's address span, clamped to valid addresses; on the Effect page the band group
// narrows it. With a first address of 100, group 0 is 100..112, group 1 is 113..130 and any other
// group runs from 131 to the page's last address.
AddrRange BandRange(const ParamModel& m) {
    if (m.CurrentPage < 0 || m.CurrentPage >= kPageCount) return {};
    const int first = m.PageFirstAddr[static_cast<std::size_t>(m.CurrentPage)];
    const int last = m.PageLastAddr[static_cast<std::size_t>(m.CurrentPage)];
    AddrRange r{std::max(first, 0), std::min(last, kAddressCount - 1)};
    if (m.CurrentPage == Effect) {
        switch (m.BandGroup) {
        case 0: r.last = std::min(r.last, first + 12); break;
        case 1:
            r.first = first + 13;
            r.last = std::min(r.last, first + 30);
            break;
        default: r.first = first + 31; break;
        }
    }
    return r;
}

} // namespace

ResponseModel::ResponseModel(ParamModel& model, const MenuVisibility* visibility, BandListHost& host)
    : model_(model), visibility_(visibility), host_(host) {}

// A mode value past the last slot reads the last slot.
int ResponseModel::ModeSlot() const { return std::min<int>(model_.CurrentMode, kSlotCount - 1); }

bool ResponseModel::PrepareGraph(int width, int height) {
    if (!geometry_.Resize(width, height)) return false;
    const auto points = static_cast<std::size_t>(gridCount());
    // Room is kept for kMaxBands curves whatever the band count, so Offset(n) stays inside the
    // buffer for every band number.
    curves_.assign(points * kMaxBands, 0.0f);
    total_.assign(points, 0.0f);
    // Marked stale even when the point count is unchanged, since a new width moves every grid
    // frequency.
    tablesStale_ = true;
    return true;
}

void ResponseModel::EnsureGridTables() {
    const auto points = static_cast<std::size_t>(gridCount());
    if (!tablesStale_ && phi_.size() == points) return;
    phi_.resize(points);
    // scratch_ is sized together with phi_ so that AddSectionResponse has a level slot for every
    // point.
    scratch_.resize(points);
    for (std::size_t i = 0; i < points; ++i)
        phi_[i] = GridPhiAt(geometry_.GridFrequency(static_cast<int>(i)));
    tablesStale_ = false;
}

// Fills the next free slot, so callers must check IsFull first. The band's number becomes its list
// position, and its hidden flag comes from the visibility, overriding whatever the caller set.
void ResponseModel::AddBand(const EqBand& band) {
    EqBand& b = bands_[bands_.BandCount];
    b = band;
    b.Number = static_cast<std::uint8_t>(bands_.BandCount);
    b.Hidden = ToBool16(visibility_ != nullptr && visibility_->IsHidden(b.Address));
    ++bands_.BandCount;
}

void ResponseModel::BuildBandList() {
    bands_.BandCount = 0;
    for (int n = 0; n < kMaxBands; ++n) {
        bands_[n] = EqBand{};
        bands_[n].Number = static_cast<std::uint8_t>(n);
    }
    const AddrRange range = BandRange(model_);
    const RecordTable& table = model_.ParamTable;
    const int slot = ModeSlot();

    // Kind is read from the singing slot and values from the current mode's slot. Equaliser bands
    // come first in address order, then high-passes, then low-passes, until the list is full.
    for (int a = range.first; a <= range.last && !bands_.IsFull(); ++a) {
        if (table.at(kSingingSlot, a).Kind != kEqBand) continue;
        const ParamRecord& r = table.at(slot, a);
        const int n = bands_.BandCount;
        EqBand b;
        b.Kind = kEqBand;
        b.FreqIndex = r.FreqIndex;
        b.GainOrType = r.Gain;
        b.QIndex = r.QIndex;
        b.AltQIndex = r.AltQIndex;
        b.BandType = r.BandType;
        b.BandOff = r.BandOff;
        b.Address = a;
        b.FaderIndex = host_.FindBandFader(a, n);
        AddBand(b);
        // The fader loads the stored copy, which has its number and hidden flag set; a fader index
        // of 0 means the band has no fader.
        if (b.FaderIndex != 0) host_.LoadBandFader(b.FaderIndex, bands_[n]);
    }
    // A page without equaliser bands has nothing to drag, so it is never locked.
    graphLocked_ = ToBool16(bands_.BandCount > 0 && model_.AutoModeControl == 1 &&
                            table.at(kSingingSlot, bands_[0].Address).IsPerMode());

    AddCrossovers(kHighPassItem, range.first, range.last);
    AddCrossovers(kLowPassItem, range.first, range.last);
}

// Two adjacent addresses of the same kind form one pair. The first address's value goes into
// GainOrType, the second holds the frequency and the fader, and the loop skips the second. A lone
// address holds only the frequency, with GainOrType 1 on the Mic pages and 0 elsewhere.
void ResponseModel::AddCrossovers(int kind, int first, int last) {
    const RecordTable& table = model_.ParamTable;
    const int slot = ModeSlot();
    // A value at the 10 Hz setting maps to index 0; every other value is clamped as a typed
    // frequency for this page.
    auto freqIndexOf = [&](int value) {
        return value == FreqToIndex(10.0f) ? 0 : ClampFreqIndex(value, FreqTarget::TypedValue, model_.CurrentPage);
    };
    for (int a = first; a <= last && !bands_.IsFull(); ++a) {
        if (table.at(kSingingSlot, a).Kind != kind) continue;
        const int n = bands_.BandCount;
        EqBand b;
        b.Kind = kind;
        b.Address = a;
        const bool pair = IsValidAddr(a + 1) && table.at(kSingingSlot, a + 1).Kind == kind;
        if (pair) {
            b.FreqIndex = freqIndexOf(table.at(slot, a + 1).Value);
            b.GainOrType = table.at(slot, a).Value;
            b.FaderIndex = host_.FindBandFader(a + 1, n);
            b.IsPair = kTrue16;
        } else {
            b.FreqIndex = freqIndexOf(table.at(slot, a).Value);
            b.GainOrType = model_.CurrentPage == Mic1 || model_.CurrentPage == Mic2 ? 1 : 0;
            b.FaderIndex = host_.FindBandFader(a, n);
        }
        AddBand(b);
        if (b.FaderIndex != 0) host_.LoadFilterFader(b.FaderIndex, b.FreqIndex);
        if (pair) ++a;
    }
}

// Timers are stopped and the fade is reset before the list is rebuilt. The inactive curves are
// drawn before the total is summed. The idle and redraw timers restart only when keepTimersStopped
// is false.
void ResponseModel::RecomputeAllBands(bool keepTimersStopped) {
    EnsureGridTables();
    host_.StopIdleTimer();
    host_.StopFadeTimer();
    host_.StopRedrawTimer();
    host_.ResetFade();
    BuildBandList();
    // The reload starts from the first band; its fader takes the focus look.
    selected_ = 0;
    MarkSelectedFader();
    for (int n = 0; n < bands_.BandCount; ++n) ComputeBandCurve(bands_[n]);
    host_.DrawInactiveCurves();
    SumBandCurves();
    if (!keepTimersStopped) {
        host_.StartIdleTimer();
        host_.StartRedrawTimer();
    }
}

void ResponseModel::ComputeBandCurve(const EqBand& band) {
    if (band.Number >= kMaxBands) return;
    EnsureGridTables();
    float* curve = curves_.data() + Offset(band.Number);
    // The curve is cleared first, so a band that is off, or a crossover at its lowest setting,
    // leaves a flat 0 dB line.
    std::fill(curve, curve + gridCount(), 0.0f);
    if (band.IsEqBand()) {
        // AddSectionResponse reads this member, so it is set before each call.
        CurrentCoefficients =
            DesignEqBand(band.BandType, band.FreqIndex, band.GainOrType, band.QIndex, band.AltQIndex);
        AddSectionResponse(band);
        return;
    }
    // A crossover at its lowest setting is switched off.
    if (band.FreqIndex == FreqToIndex(10.0f)) return;
    const CrossoverDesign design = CrossoverDesignFor(band.GainOrType, model_.CurrentPage);
    const PassKind pass = band.Kind == kHighPassItem ? PassKind::HighPass : PassKind::LowPass;
    CurrentCoefficients = DesignCrossoverSection(pass, design.section, band.FreqIndex);
    // Identical sections in cascade: the single section's level times their number.
    AddSectionResponse(band, design.sections);
}

void ResponseModel::AddSectionResponse(const EqBand& band, int sections) {
    if (band.IsOff() || band.Number >= kMaxBands) return;
    EnsureGridTables();
    const int points = gridCount();
    float* level = scratch_.data();
    if (SectionLevels(phi_.data(), level, points,
                      SectionFactors::Of(SumsOf(CurrentCoefficients))) != 0) {
        // A point without a level keeps the level of the previous one.
        float previous = 0.0f;
        // For example, levels NaN, -3, NaN become 0, -3, -3: a NaN at the start takes 0 dB.
        for (int i = 0; i < points; ++i) {
            if (std::isnan(level[i])) level[i] = previous;
            previous = level[i];
        }
    }
    AddScaledLevels(curves_.data() + Offset(band.Number), level, points, static_cast<float>(sections));
}

void ResponseModel::SumBandCurves() {
    const float* curves[kMaxBands];
    // With no bands, SumCurves writes zeros, giving a flat 0 dB total.
    const int count = std::clamp(bands_.BandCount, 0, kMaxBands);
    for (int n = 0; n < count; ++n)
        curves[n] = curves_.data() + Offset(n);
    SumCurves(total_.data(), curves, count, gridCount());
}

// The inactive curves are redrawn only when the selection moves. The selected band's curve and the
// total are recomputed on every call, then the idle timer restarts, the fade timer stops and a
// redraw starts.
void ResponseModel::SelectAndUpdateBand(int n) {
    if (n < 0 || n >= kMaxBands) return;
    if (n != selected_) {
        selected_ = n;
        MarkSelectedFader();
        host_.DrawInactiveCurves();
    }
    ComputeBandCurve(bands_[selected_]);
    SumBandCurves();
    host_.ResetFade();
    host_.StopIdleTimer();
    host_.StartIdleTimer();
    host_.StopFadeTimer();
    host_.StartRedrawTimer();
}

void ResponseModel::MarkSelectedFader() {
    if (model_.CurrentPage < 0 || model_.CurrentPage >= kPageCount) return;
    const auto page = static_cast<std::size_t>(model_.CurrentPage);
    // The range passed is the page's whole address span, not the band group's.
    host_.MarkSelectedFader(model_.PageFirstAddr[page], model_.PageLastAddr[page], selected_);
}

void ResponseModel::ResetPageBands(AddressSender& sender) {
    // The undo step is recorded before any record changes.
    host_.RecordUndoStep();
    RecordTable& table = model_.ParamTable;
    const int slot = ModeSlot();
    const int other = slot == kSingingSlot ? kDanceSlot : kSingingSlot;
    const bool online = sender.IsOnline();

    // Copies one address from the defaults slot, into the other mode too when it is shared;
    // false when its send failed.
    auto resetAddress = [&](int addr, bool bandFields) {
        if (!IsValidAddr(addr)) return true;
        const ParamRecord& def = table.at(kReservedSlot, addr);
        const bool shared = table.at(kSingingSlot, addr).PerMode == kFalse16;
        for (int s : {slot, other}) {
            // A shared address is one that the singing slot marks as not per mode. The other
            // mode's slot is written only for a shared address, and never when the current slot is
            // the reserved defaults slot.
            if (s != slot && (!shared || slot == kReservedSlot)) continue;
            ParamRecord& r = table.at(s, addr);
            if (bandFields)
                r.CopyBandFields(def);
            else
                r.Value = def.Value;
        }
        // Offline, an address counts as reset without a send.
        return !online || sender.SendAddress(addr);
    };

    for (int n = 0; n < bands_.BandCount; ++n) {
        const EqBand& b = bands_[n];
        bool ok = true;
        if (b.IsEqBand()) {
            ok = resetAddress(b.Address, true);
        } else {
            ok = resetAddress(b.Address, false);
            // A crossover pair resets both its addresses.
            if (ok && b.IsCrossoverPair()) ok = resetAddress(b.Address + 1, false);
        }
        // The first failed send stops the remaining bands, but the page is still refreshed below.
        if (!ok) break;
    }
    host_.RefreshPage();
}

} // namespace orv
