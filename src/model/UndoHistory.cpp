/*
 * Keeps a ring of up to kSteps snapshots of the current mode's per-mode addresses and moves the
 * model back and forth through them. An edit records a step before it changes values. Undo first
 * saves the present state as a step and then restores the step below it. Redo restores the step
 * two above UndoPos. A restore also copies shared addresses into the other mode and sends each
 * change to the device while online, and the window stays disabled throughout.
 */
#include "UndoHistory.h"

#include "AddressSender.h"
#include "ParamModel.h"

namespace orv {
namespace {

UndoHistory::StepRecord Stored(const ParamRecord& r) {
    return {r.Value, r.FreqIndex, r.Gain, r.QIndex, r.AltQIndex, r.BandOff, r.BandType};
}

bool SameBand(const ParamRecord& r, const UndoHistory::StepRecord& s) {
    return r.BandType == s.BandType && r.FreqIndex == s.FreqIndex && r.Gain == s.Gain &&
           r.QIndex == s.QIndex && r.AltQIndex == s.AltQIndex && r.BandOff == s.BandOff;
}

void CopyBand(ParamRecord& r, const UndoHistory::StepRecord& s) {
    r.BandType = s.BandType;
    r.FreqIndex = s.FreqIndex;
    r.Gain = s.Gain;
    r.QIndex = s.QIndex;
    r.AltQIndex = s.AltQIndex;
    r.BandOff = s.BandOff;
}

// Enables the window again however the restore ends.
class WindowDisabled {
public:
    explicit WindowDisabled(UndoHost& host) : host_(host) { host_.SetMainWindowEnabled(false); }
    ~WindowDisabled() { host_.SetMainWindowEnabled(true); }
    WindowDisabled(const WindowDisabled&) = delete;
    WindowDisabled& operator=(const WindowDisabled&) = delete;

private:
    UndoHost& host_;
};

} // namespace

UndoHistory::UndoHistory(ParamModel& model, AddressSender& sender, UndoHost& host)
    : model_(model), sender_(sender), host_(host), steps_(std::make_unique<std::array<Step, kSteps>>()) {}

UndoHistory::~UndoHistory() = default;

const UndoHistory::Step& UndoHistory::StepAt(int k) const {
    // Logical step k sits k places after the oldest: with oldest_ 5, step 27 is physical slot (5 +
    // 27) % 30 = 2.
    return (*steps_)[(oldest_ + k) % kSteps];
}
UndoHistory::Step& UndoHistory::StepAtMutable(int k) {
    return (*steps_)[(oldest_ + k) % kSteps];
}

void UndoHistory::ClearHistory() {
    UndoPos = -1;
    UndoTop = -1;
}

void UndoHistory::Snapshot(int k) {
    Step& step = StepAtMutable(k);
    for (int a = 0; a < kModeAddrCount; ++a)
        step[a] = Stored(model_.ParamTable.at(model_.CurrentMode, a));
}

void UndoHistory::RecordUndoStep() {
    if (UndoPos < kSteps - 1) {
        ++UndoPos;
        Snapshot(UndoPos);
    } else {
        // Full: the oldest step goes, every other step moves down by one.
        oldest_ = (oldest_ + 1) % kSteps;
        // UndoPos stays at kSteps - 1, and the slot that held the old step 0 is overwritten with
        // the present state.
        Snapshot(kSteps - 1);
    }
    // UndoTop only grows until ClearHistory resets it, and it bounds how far Redo may reach.
    if (UndoPos > UndoTop) UndoTop = UndoPos;
}

void UndoHistory::RecordUndoBurst() {
    // Only the first move of a burst records a step; after EndBurst the next move records again.
    if (!UndoBurst) {
        UndoBurst = true;
        RecordUndoStep();
    }
    host_.RestartMoveTimeout();
}

void UndoHistory::Undo() {
    if (UndoPos == -1) return;
    // Example: with UndoPos 1, Undo saves the present as step 2, restores step 1 and leaves
    // UndoPos at 0, so Redo then restores step 2.
    RecordUndoStep();
    const int p = UndoPos;
    RestoreStep(p - 1);
    UndoPos = p - 2;
    host_.RefreshPage();
}

void UndoHistory::Redo() {
    if (UndoTop == -1 || UndoTop < UndoPos + 2) return;
    RestoreStep(UndoPos + 2);
    ++UndoPos;
    host_.RefreshPage();
}

void UndoHistory::RestoreStep(int k) {
    WindowDisabled disabled(host_);
    const Step& step = StepAt(k);
    const int s = model_.CurrentMode;
    const int o = 1 - s;
    for (int a = 0; a < kModeAddrCount; ++a) {
        ParamRecord& r = model_.ParamTable.at(s, a);
        if (!r.IsDefined()) continue;
        // The singing slot decides whether an address is per-mode; an address that is not per-mode
        // gets the restored value in both modes.
        const bool shared = !model_.ParamTable.at(kSingingSlot, a).IsPerMode();
        if (r.Kind == kEqBand) {
            if (SameBand(r, step[a])) continue;
            CopyBand(r, step[a]);
            if (shared) CopyBand(model_.ParamTable.at(o, a), step[a]);
        } else {
            if (r.Value == step[a].Value) continue;
            r.Value = step[a].Value;
            if (shared) model_.ParamTable.at(o, a).Value = step[a].Value;
        }
        // A failed send ends the loop, so later addresses keep their present values.
        if (sender_.IsOnline() && !sender_.SendAddress(a)) break;
    }
}

} // namespace orv
