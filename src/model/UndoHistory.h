#pragma once

#include "ParamAddr.h"

#include <array>
#include <cstdint>
#include <memory>

namespace orv {

struct ParamModel;
class AddressSender;

// What the history needs from the window around it.
class UndoHost {
public:
    virtual ~UndoHost() = default;
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    virtual void RefreshPage() = 0;
    // Restarts the one-second tmrMoveTimeout that ends a burst (its tick calls EndBurst).
    virtual void RestartMoveTimeout() = 0;
};

// Up to 30 snapshots of the per-mode pages of the mode being edited. The steps form a
// ring, so dropping the oldest one moves no records.
class UndoHistory {
public:
    static constexpr int kSteps = 30;

    UndoHistory(ParamModel& model, AddressSender& sender, UndoHost& host);
    ~UndoHistory();

    void ClearHistory();
    void RecordUndoStep();
    void RecordUndoBurst();
    void EndBurst() { UndoBurst = false; }
    void Undo();
    void Redo();

    int UndoPos = -1;
    int UndoTop = -1;
    bool UndoBurst = false;

    // The stored fields of one address: everything but the definition fields.
    struct StepRecord {
        std::int32_t Value;
        std::int32_t FreqIndex;
        std::int32_t Gain;
        std::int32_t QIndex;
        std::int32_t AltQIndex;
        std::int16_t BandOff;
        std::uint8_t BandType;
    };
    using Step = std::array<StepRecord, kModeAddrCount>;
    const Step& StepAt(int k) const;

private:
    void Snapshot(int k);
    void RestoreStep(int k);
    Step& StepAtMutable(int k);

    ParamModel& model_;
    AddressSender& sender_;
    UndoHost& host_;
    std::unique_ptr<std::array<Step, kSteps>> steps_;
    int oldest_ = 0; // physical index of step 0
};

} // namespace orv
