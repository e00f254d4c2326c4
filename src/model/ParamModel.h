#pragma once

#include "RecordTable.h"

#include <array>
#include <cstdint>

namespace orv {

class UserInterface;
class AddressSender;

// The editor's mirror of the device: the parameter table, the staging table for presets
// read from files, the page ranges, and the editor state that every layer reads.
struct ParamModel {
    RecordTable ParamTable;
    RecordTable StagingTable;
    std::array<int, kPageCount> PageFirstAddr{};
    std::array<int, kPageCount> PageLastAddr{};

    int CurrentPage = 0;
    std::uint8_t CurrentMode = kSingingSlot;
    std::uint8_t AutoModeControl = 0;
    int CurrentPreset = 0;
    std::uint8_t BandGroup = 0;
    std::uint8_t PendingSendBand = 255;

    // The record the editor reads and writes for an address: slot CurrentMode for
    // pages 0..7, slot 0 for the global pages.
    ParamRecord& Current(int addr) { return ParamTable.at(SlotFor(addr), addr); }
    const ParamRecord& Current(int addr) const { return ParamTable.at(SlotFor(addr), addr); }
    int SlotFor(int addr) const { return IsGlobalAddr(addr) ? int{kSingingSlot} : int{CurrentMode}; }
};

// Fills both tables with the start-up defaults and computes the page ranges.
void InitParamTable(ParamModel& m);

// For every address whose slot-0 PerMode is false, slot 1 := slot 0 (all fields).
void MirrorSharedParams(ParamModel& m);

// StagingTable slots 0 and 1 := ParamTable slots 0 and 1 (slot 2 untouched).
void CopyModesToStaging(ParamModel& m);

// Copies the current mode into the other one after asking; sends the per-mode
// parameters when online. Returns true when the copy was made.
bool CopyModeToOther(ParamModel& m, UserInterface& ui, AddressSender& sender);

} // namespace orv
