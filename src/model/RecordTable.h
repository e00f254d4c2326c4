#pragma once

#include "ParamAddr.h"
#include "ParamRecord.h"

#include <array>
#include <cassert>

namespace orv {

// 3 slots x 3000 addresses of records, slot varying fastest (the order of the preset file).
class RecordTable {
public:
    static constexpr int kRecordCount = kSlotCount * kAddressCount;

    ParamRecord& at(int slot, int addr) {
        assert(slot >= 0 && slot < kSlotCount && IsValidAddr(addr));
        return records_[static_cast<std::size_t>(addr * kSlotCount + slot)];
    }
    const ParamRecord& at(int slot, int addr) const {
        assert(slot >= 0 && slot < kSlotCount && IsValidAddr(addr));
        return records_[static_cast<std::size_t>(addr * kSlotCount + slot)];
    }

    // Flat access in file order: record r is address r / 3, slot r % 3.
    ParamRecord& flat(int r) { return records_[static_cast<std::size_t>(r)]; }
    const ParamRecord& flat(int r) const { return records_[static_cast<std::size_t>(r)]; }

    void Clear() { records_.fill(ParamRecord{}); }

    friend bool operator==(const RecordTable&, const RecordTable&) = default;

private:
    std::array<ParamRecord, kRecordCount> records_{};
};

} // namespace orv
