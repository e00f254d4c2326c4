/*
 * Checks the menu catalogue that BuildMenuCatalogue fills. It compares the number of items on each
 * page and, for sample items, their names and the parameter addresses they map to. CatalogueName
 * looks up an address in reverse and gives an empty name where no item sits.
 */
#include "MenuCatalogue.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(MenuCatalogue, ItemCounts) {
    BuildMenuCatalogue();
    // The last page has no menu items.
    const std::array<int, kPageCount> counts = {16, 21, 21, 41, 24, 21, 19, 23, 8, 8, 0};
    for (int k = 0; k < kPageCount; ++k)
        EXPECT_EQ(MenuItemCount[k], counts[k]) << k;
}

TEST(MenuCatalogue, ItemsMapToAddresses) {
    BuildMenuCatalogue();
    struct Case {
        int kind;
        int j;
        const char* name;
        int addr;
    };
    for (auto c : {Case{3, 15, "混响模式", 810},
                   {1, 0, "话筒音量", 276},
                   {1, 1, "高通滤波器", 256},
                   {2, 20, "释放时间", 531},
                   {7, 2, "超低音音量", 1795},
                   {0, 0, "高通滤波器频点", 15},
                   {0, 15, "EQ15", 14},
                   {3, 0, "回声效果音量", 806},
                   {9, 7, "录音R通道音量", 2311}}) {
        CatalogueEntry e = CatalogueItem(c.kind, c.j);
        EXPECT_EQ(e.name, c.name) << c.kind << "/" << c.j;
        EXPECT_EQ(e.Address(c.kind), c.addr) << c.kind << "/" << c.j;
    }
    // Neighbouring addresses can differ: 1794 has no item, 1795 has one. Negative addresses and
    // addresses with no item give "".
    EXPECT_EQ(CatalogueName(1794), "");
    EXPECT_EQ(CatalogueName(1795), "超低音音量");
    EXPECT_EQ(CatalogueName(-1), "");
    EXPECT_EQ(CatalogueName(2590), "");
}

} // namespace
} // namespace orv
