/*
 * Checks MenuVisibility. A fresh object hides nothing. Item flags are stored per menu kind from
 * the odd bytes of a payload. Addresses follow those flags only after RebuildAddressTable.
 */
#include "MenuCatalogue.h"
#include "MenuVisibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv {
namespace {

TEST(MenuVisibility, NothingIsHiddenBeforeTheDeviceIsRead) {
    MenuVisibility v;
    for (int a = 0; a < kAddressCount; ++a) ASSERT_FALSE(v.IsHidden(a)) << a;
    EXPECT_FALSE(v.IsHidden(-1));
    EXPECT_FALSE(v.IsHidden(kAddressCount));
}

TEST(MenuVisibility, OnlyTheLowestBitOfEachOddByteCounts) {
    MenuVisibility v;
    ASSERT_GE(MenuItemCount[3], 3);
    // There are two bytes per item: item k's flag is byte 2k+1 and only its lowest bit counts, so
    // 0x03 hides item 0 and 0x02 leaves item 1 shown.
    std::vector<std::uint8_t> payload(2 * MenuItemCount[3], 0);
    payload[1] = 0x03;  // item 0 hidden
    payload[3] = 0x02;  // item 1 shown
    payload[4] = 0x01;  // an even byte: ignored
    v.StoreItemFlags(3, payload.data(), payload.size());
    EXPECT_TRUE(v.IsItemHidden(3, 0));
    EXPECT_FALSE(v.IsItemHidden(3, 1));
    EXPECT_FALSE(v.IsItemHidden(3, 2));
    // The address table changes only on a rebuild.
    const int addr0 = CatalogueItem(3, 0).Address(3);
    EXPECT_FALSE(v.IsHidden(addr0));
    v.RebuildAddressTable();
    EXPECT_TRUE(v.IsHidden(addr0));
    EXPECT_EQ(addr0, 3 * 256 + CatalogueItem(3, 0).item);
    EXPECT_FALSE(v.IsHidden(CatalogueItem(3, 1).Address(3)));
}

TEST(MenuVisibility, AHexadecimalItemNumberMapsToItsAddress) {
    MenuVisibility v;
    int j = 0;
    while (j < MenuItemCount[3] && CatalogueItem(3, j).item != 0x2A) ++j;
    ASSERT_LT(j, MenuItemCount[3]) << "menu 3 names item &H2A";
    std::vector<std::uint8_t> payload(2 * MenuItemCount[3], 0);
    payload[2 * static_cast<std::size_t>(j) + 1] = 1;
    v.StoreItemFlags(3, payload.data(), payload.size());
    v.RebuildAddressTable();
    // The address is 3 * 256 + 0x2A = 768 + 42 = 810, by the rule checked in the previous test;
    // its neighbour 809 stays shown.
    EXPECT_TRUE(v.IsHidden(810));
    EXPECT_FALSE(v.IsHidden(809));
}

TEST(MenuVisibility, AShortReplyLeavesTheLaterItemsAsTheyWere) {
    MenuVisibility v;
    std::vector<std::uint8_t> all(2 * MenuItemCount[0], 1);
    v.StoreItemFlags(0, all.data(), all.size());
    const std::uint8_t shortReply[] = {0, 0};
    // The two-byte reply covers item 0 only and shows it again; the later items keep the flags
    // stored from the full reply.
    v.StoreItemFlags(0, shortReply, sizeof shortReply);
    EXPECT_FALSE(v.IsItemHidden(0, 0));
    EXPECT_TRUE(v.IsItemHidden(0, MenuItemCount[0] - 1));
    // Kinds without a menu are ignored.
    v.StoreItemFlags(10, all.data(), all.size());
    v.StoreItemFlags(-1, all.data(), all.size());
    v.RebuildAddressTable();
    // 2560 is 10 * 256, where kind 10 would land under the same rule, so the ignored store left it
    // shown.
    EXPECT_FALSE(v.IsHidden(2560));
}

} // namespace
} // namespace orv
