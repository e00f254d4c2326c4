/*
 * Keeps two tables of menu items the device hides: StoreItemFlags records per-item flags from each
 * visibility reply, and RebuildAddressTable must then be called to copy them onto parameter
 * addresses through the menu catalogue. Clear zeroes both.
 */
#include "MenuVisibility.h"

#include "MenuCatalogue.h"

namespace orv {

MenuVisibility::MenuVisibility() {
    BuildMenuCatalogue();
}

void MenuVisibility::StoreItemFlags(int kind, const std::uint8_t* payload, std::size_t payloadSize) {
    // Item 2's flag, for example, is the lowest bit of payload byte 5.
    if (kind < 0 || kind >= kPageCount - 1) return; // the System menu has no items
    const int count = static_cast<int>(MenuItemCount[kind]);
    for (int j = 0; j < count && j < kItemsPerMenu; ++j) {
        const std::size_t at = 2 * static_cast<std::size_t>(j) + 1;
        if (at < payloadSize) itemHidden_[kind][j] = payload[at] & 1;
    }
}

void MenuVisibility::RebuildAddressTable() {
    for (int kind = 0; kind < kPageCount - 1; ++kind) {
        const int count = static_cast<int>(MenuItemCount[kind]);
        for (int j = 0; j < count && j < kItemsPerMenu; ++j)
            addressHidden_[CatalogueItem(kind, j).Address(kind)] = itemHidden_[kind][j];
    }
}

bool MenuVisibility::IsItemHidden(int kind, int item) const {
    return kind >= 0 && kind < kPageCount && item >= 0 && item < kItemsPerMenu &&
           itemHidden_[kind][item] != 0;
}

void MenuVisibility::Clear() {
    for (auto& menu : itemHidden_)
        menu.fill(0);
    addressHidden_.fill(0);
}

} // namespace orv
