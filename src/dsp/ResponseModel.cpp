#include "ResponseModel.h"

#include "AddressSender.h"
#include "FilterCalc.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "ValueScales.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {
namespace {

// pi / 48000 to six significant digits: phi = sin^2(w / 2) at the graph's sample rate.
constexpr double kHalfAnglePerHz = 6.54498e-5;
constexpr float kDbPerNeper = static_cast<float>(10.0 / 2.302585092994049898);

struct AddrRange {
    int first = 0;
    int last = -1;
};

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

int ResponseModel::ModeSlot() const { return std::min<int>(model_.CurrentMode, kSlotCount - 1); }

bool ResponseModel::PrepareGraph(int width, int height) {
    if (!geometry_.Resize(width, height)) return false;
    const auto points = static_cast<std::size_t>(gridCount());
    curves_.assign(points * kMaxBands, 0.0f);
    total_.assign(points, 0.0f);
    tablesStale_ = true;
    return true;
}

void ResponseModel::EnsureGridTables() {
    const auto points = static_cast<std::size_t>(gridCount());
    if (!tablesStale_ && phi_.size() == points) return;
    phi_.resize(points);
    phi2_.resize(points);
    scratch_.resize(points);
    for (std::size_t i = 0; i < points; ++i) {
        const float f = geometry_.GridFrequency(static_cast<int>(i));
        const double s = std::sin(f * kHalfAnglePerHz);
        phi_[i] = static_cast<float>(s * s);
        phi2_[i] = static_cast<float>(s * s * s * s);
    }
    tablesStale_ = false;
}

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
        if (b.FaderIndex != 0) host_.LoadBandFader(b.FaderIndex, bands_[n]);
    }
    // A page without equaliser bands has nothing to drag, so it is never locked.
    graphLocked_ = bands_.BandCount > 0 && model_.AutoModeControl == 1 &&
                           table.at(kSingingSlot, bands_[0].Address).PerMode == kTrue16
                       ? kTrue16
                       : kFalse16;

    AddCrossovers(kHighPassItem, range.first, range.last);
    AddCrossovers(kLowPassItem, range.first, range.last);
}

void ResponseModel::AddCrossovers(int kind, int first, int last) {
    const RecordTable& table = model_.ParamTable;
    const int slot = ModeSlot();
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

void ResponseModel::RecomputeAllBands(bool keepTimersStopped) {
    EnsureGridTables();
    host_.StopIdleTimer();
    host_.StopFadeTimer();
    host_.StopRedrawTimer();
    host_.ResetFade();
    BuildBandList();
    selected_ = 0;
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
    std::fill(curve, curve + gridCount(), 0.0f);
    if (band.IsEqBand()) {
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
    const BiquadCoefficients& c = CurrentCoefficients;
    // The combinations cancel heavily for low corner frequencies: form them in double, then round.
    const float N1 = static_cast<float>(4 * (4 * c.b0 * c.b2 + c.b0 * c.b1 + c.b2 * c.b1));
    const float D1 = static_cast<float>(4 * (4 * c.a0 * c.a2 + c.a0 * c.a1 + c.a2 * c.a1));
    const float N0 = static_cast<float>((c.b0 + c.b1 + c.b2) * (c.b0 + c.b1 + c.b2));
    const float D0 = static_cast<float>((c.a0 + c.a1 + c.a2) * (c.a0 + c.a1 + c.a2));
    const float N2 = static_cast<float>(16 * c.b0 * c.b2);
    const float D2 = static_cast<float>(16 * c.a0 * c.a2);
    const float times = static_cast<float>(sections);

    const int points = gridCount();
    const float* phi = phi_.data();
    const float* phi2 = phi2_.data();
    float* ratio = scratch_.data();
    for (int i = 0; i < points; ++i) {
        const float num = N0 - N1 * phi[i] + N2 * phi2[i];
        const float den = D0 - D1 * phi[i] + D2 * phi2[i];
        ratio[i] = num / den;
    }
    float* curve = curves_.data() + Offset(band.Number);
    float previous = 0.0f;
    for (int i = 0; i < points; ++i) {
        const float r = ratio[i];
        // At a zero of the numerator or the denominator (or where rounding makes either one
        // negative) the level of the previous point is kept.
        float d = previous;
        if (r > 0.0f && r <= std::numeric_limits<float>::max()) d = std::log(r) * kDbPerNeper;
        curve[i] += d * times;
        previous = d;
    }
}

void ResponseModel::SumBandCurves() {
    const auto points = static_cast<std::size_t>(gridCount());
    std::fill(total_.begin(), total_.end(), 0.0f);
    for (int n = 0; n < bands_.BandCount; ++n) {
        const float* curve = curves_.data() + Offset(n);
        for (std::size_t i = 0; i < points; ++i) total_[i] += curve[i];
    }
}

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
    host_.MarkSelectedFader(model_.PageFirstAddr[page], model_.PageLastAddr[page], selected_);
}

void ResponseModel::ResetPageBands(AddressSender& sender) {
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
            if (s != slot && (!shared || slot == kReservedSlot)) continue;
            ParamRecord& r = table.at(s, addr);
            if (bandFields)
                r.CopyBandFields(def);
            else
                r.Value = def.Value;
        }
        return !online || sender.SendAddress(addr);
    };

    for (int n = 0; n < bands_.BandCount; ++n) {
        const EqBand& b = bands_[n];
        bool ok = true;
        if (b.IsEqBand()) {
            ok = resetAddress(b.Address, true);
        } else {
            ok = resetAddress(b.Address, false);
            if (ok && b.IsCrossoverPair()) ok = resetAddress(b.Address + 1, false);
        }
        if (!ok) break;
    }
    host_.RefreshPage();
}

} // namespace orv
