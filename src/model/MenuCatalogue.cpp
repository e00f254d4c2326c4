/*
 * Builds a catalogue of the device's menus from one comma-separated name/number list per page,
 * parsed once into a function-local static Catalogue on first use. Each pair becomes an entry in
 * its page's vector and a name stored under its address (page * 256 + item). BuildMenuCatalogue
 * forces that parse and publishes each page's entry count in MenuItemCount. CatalogueItem and
 * CatalogueName read the same instance afterwards.
 */
#include "MenuCatalogue.h"

#include <cassert>
#include <charconv>
#include <vector>

namespace orv {
namespace {

// Name and item number alternate; a number is decimal or "&H" followed by hex digits.
constexpr std::string_view kMusic =
    "高通滤波器频点,&HF,EQ1,0,EQ2,1,EQ3,2,EQ4,3,EQ5,4,EQ6,5,EQ7,6,EQ8,7,EQ9,8,EQ10,9,EQ11,10,EQ12,11,EQ13,"
    "12,EQ14,13,EQ15,14";
constexpr std::string_view kMic =
    "话筒音量,&H14,高通滤波器,0,EQ1,1,EQ2,2,EQ3,3,EQ4,4,EQ5,5,EQ6,6,EQ7,7,EQ8,8,EQ9,9,EQ10,10,EQ11,11,EQ12,"
    "12,EQ13,13,EQ14,14,EQ15,15,启动电平,16,压缩比例,17,启动时间,18,释放时间,19";
constexpr std::string_view kEffect =
    "回声效果音量,&H26,回声直达音量,&H27,回声预延时,0,回声延时,1,回声次数,2,回声高频阻尼,3,回声右预延时,4,"
    "回声右延时,5,回声低切,6,回声高切,7,Echo EQ1,8,Echo EQ2,9,Echo EQ3,&HA,Echo EQ4,&HB,Echo EQ5,&HC,"
    "混响模式,&H2A,混响效果音量,&H28,混响直达音量,&H29,混响低切,&HD,混响高切,&HE,混响预延时,&H10,"
    "混响时间,&H14,混响高频阻尼,&HF,早期反射延时,&H11,早期反射高频阻尼,&H12,后期反射延时,&H13,"
    "后期反射高频阻尼,&H15,混响空间,&H16,混响密度,&H17,早期反射音量,&H18,后期反射音量,&H19,Rev EQ1,&H1A,"
    "Rev EQ2,&H1B,Rev EQ3,&H1C,Rev EQ4,&H1D,Rev EQ5,&H1E,EFF EQ1,&H1F,EFF EQ2,&H20,EFF EQ3,&H21,EFF EQ4,"
    "&H22,EFF EQ5,&H23";
constexpr std::string_view kMainOut =
    "音乐音量,0,话筒音量,1,回声音量,2,混响音量,3,左通道音量,4,右通道音量,5,高通滤波器类型,6,高通滤波器频点,"
    "7,EQ1,8,EQ2,9,EQ3,&HA,EQ4,&HB,EQ5,&HC,EQ6,&HD,EQ7,&HE,EQ8,&HF,EQ9,&H10,EQ10,&H11,启动电平,&H12,"
    "压缩比例,&H13,启动时间,&H14,释放时间,&H15,左通道延时,&H16,右通道延时,&H17";
constexpr std::string_view kAuxOut =
    "音乐音量,0,话筒音量,1,回声音量,2,混响音量,3,左通道音量,4,右通道音量,5,高通滤波器类型,6,高通滤波器频点,"
    "7,EQ1,8,EQ2,9,EQ3,&HA,EQ4,&HB,EQ5,&HC,EQ6,&HD,EQ7,&HE,启动电平,&HF,压缩比例,&H10,启动时间,&H11,"
    "释放时间,&H12,左通道延时,&H13,右通道延时,&H14";
constexpr std::string_view kCenterOut =
    "音乐音量,0,话筒音量,1,回声音量,2,混响音量,3,中置通道音量,4,高通滤波器类型,5,高通滤波器频点,6,EQ1,7,"
    "EQ2,8,EQ3,9,EQ4,10,EQ5,11,EQ6,12,EQ7,13,启动电平,&HE,压缩比例,&HF,启动时间,&H10,释放时间,&H11,"
    "中置通道延时,&H12";
constexpr std::string_view kSubOut =
    "音乐音量,0,话筒音量,1,超低音音量,3,控制对象：音乐通道,&H15,控制对象：主输出通道,&H16,"
    "控制对象：辅助通道,&H17,控制对象：中置通道,&H18,控制对象：超低音通道,&H19,超低音相位,6,"
    "高通滤波器类型,7,高通滤波器频点,8,低通滤波器类型,9,低通滤波器频点,10,EQ1,11,EQ2,12,EQ3,13,EQ4,14,"
    "EQ5,15,启动电平,&H10,压缩比例,&H11,启动时间,&H12,释放时间,&H13,超低音通道延时,&H14";
constexpr std::string_view kRecordL =
    "音乐音量L,0,音乐音量R,1,话筒音量,2,回声音量L,3,回声音量R,4,混响音量L,5,混响音量R,6,录音L通道音量,7";
constexpr std::string_view kRecordR =
    "音乐音量L,0,音乐音量R,1,话筒音量,2,回声音量L,3,回声音量R,4,混响音量L,5,混响音量R,6,录音R通道音量,7";

// Indexed by page: kMic serves both Mic1 and Mic2, and the System page (10) has an empty list, so
// it gets no entries and its item count stays 0.
constexpr std::array<std::string_view, kPageCount> kLists = {
    kMusic, kMic, kMic, kEffect, kMainOut, kAuxOut, kCenterOut, kSubOut, kRecordL, kRecordR, {}};

// "&H14" switches to base 16 and yields 20, while "14" yields 14. Text that from_chars cannot
// parse leaves v at 0, so such an entry lands on item 0.
int ParseItemNumber(std::string_view s) {
    int base = 10;
    if (s.starts_with("&H") || s.starts_with("&h")) {
        s.remove_prefix(2);
        base = 16;
    }
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v, base);
    return v;
}

struct Catalogue {
    std::array<std::vector<CatalogueEntry>, kPageCount> menus;
    std::array<std::string_view, kAddressCount> names{};

    Catalogue() {
        for (int kind = 0; kind < kPageCount; ++kind) {
            std::string_view list = kLists[kind];
            std::vector<std::string_view> fields;
            // Splits on commas; the last field runs to the end because substr(0, npos) takes the
            // rest, and the list then becomes empty. A trailing comma therefore adds no empty
            // field.
            while (!list.empty()) {
                auto comma = list.find(',');
                fields.push_back(list.substr(0, comma));
                list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            }
            // Fields are taken in name/number pairs; a final name without a number is dropped.
            for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
                CatalogueEntry e{fields[i], ParseItemNumber(fields[i + 1])};
                menus[kind].push_back(e);
                // For example, Mic2's "&H14" goes to 2 * 256 + 20 = 532. A later pair with the
                // same item on the same page would replace the earlier name.
                names[e.Address(kind)] = e.name;
            }
        }
    }
};

// A function-local static, so the lists are parsed once, on the first call from any of the
// functions below; C++ makes that initialisation run once even with concurrent callers.
const Catalogue& TheCatalogue() {
    static const Catalogue c;
    return c;
}

} // namespace

std::array<std::uint8_t, kPageCount> MenuItemCount{};

void BuildMenuCatalogue() {
    const Catalogue& c = TheCatalogue();
    for (int kind = 0; kind < kPageCount; ++kind)
        MenuItemCount[kind] = static_cast<std::uint8_t>(c.menus[kind].size());
}

CatalogueEntry CatalogueItem(int kind, int j) {
    // at() throws std::out_of_range for a kind outside 0..10 or a j past the menu's end, rather
    // than reading past the vectors.
    const auto& menu = TheCatalogue().menus.at(static_cast<std::size_t>(kind));
    return menu.at(static_cast<std::size_t>(j));
}

std::string_view CatalogueName(int addr) {
    // Valid addresses that no menu item names keep the default empty string_view from the
    // value-initialised array.
    if (!IsValidAddr(addr)) return {};
    return TheCatalogue().names[addr];
}

} // namespace orv
