#pragma once

#include "ParamAddr.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace orv {

// What a control or a band whose item the device hides says about it to assistive technology.
inline constexpr const char* kHiddenByDeviceText = "设备已隐藏此项";

// Which menu items the device hides from its operator: per item in the device's menu order,
// and per parameter address for the controls and the band list.
class MenuVisibility {
public:
    static constexpr int kItemsPerMenu = 200;

    MenuVisibility();

    // Stores the flags of menu `kind` from a visibility reply: item j's flag is the lowest bit of
    // payload byte 2j + 1. Bytes past `payloadSize` leave the item's flag as it was.
    void StoreItemFlags(int kind, const std::uint8_t* payload, std::size_t payloadSize);
    // Rebuilds the per-address flags from the item flags of menus 0..9.
    void RebuildAddressTable();

    bool IsHidden(int addr) const { return IsValidAddr(addr) && addressHidden_[addr] != 0; }
    bool IsItemHidden(int kind, int item) const;
    void Clear();

private:
    std::array<std::array<std::uint8_t, kItemsPerMenu>, kPageCount> itemHidden_{};
    std::array<std::uint8_t, kAddressCount> addressHidden_{};
};

} // namespace orv
