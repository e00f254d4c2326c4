#pragma once

#include "ParamAddr.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// One entry of a device menu: the name the device shows and the item number on its page.
struct CatalogueEntry {
    std::string_view name;
    int item = 0;
    int Address(int kind) const { return kind * kPageSize + item; }
};

// The device's menus in its own order, as it answers the visibility query item by item.
// Filled once at start-up; kind 10 has no menu.
extern std::array<std::uint8_t, kPageCount> MenuItemCount;

void BuildMenuCatalogue();
// Item j of menu `kind`; j must be below MenuItemCount[kind].
CatalogueEntry CatalogueItem(int kind, int j);

// The catalogue name of an address, or an empty text when no menu item names it.
std::string_view CatalogueName(int addr);

} // namespace orv
