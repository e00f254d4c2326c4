/*
 * Holds the main window's control tables: slider configuration rows keyed by address runs, the
 * creation order of the sliders, the tags of selectors, flag buttons and mutes, and the button
 * arrays by name. MainSliderBindings joins the first two once, on its first call. Each slider
 * takes its index and address from kSliderOrder. Then every address in a config row that has a
 * slider gets a tag from TagFor, a design from the row's fields and its mute flag by position.
 * MainSliderIndexOf maps an address back to its position in that order, while MuteAddress and
 * ButtonArrayOf look up the other tables by index.
 */
#include "MainBindingTable.h"

#include "BindingTag.h"
#include "ParamAddr.h"

#include <algorithm>
#include <cstdio>

namespace orv {

// clang-format off
const std::array<SliderConfigRow, 30> kSliderConfigs = {{
    // type VT  max  HS  TVisible  label style kind      addresses                                              mute flags
    {1, 15, 360,   0, true,  0,   1, "EQ",     {{{0, 14}, {1803, 1807}}}, {}},
    {1, 15, 360,   0, true,  0,   0, "EQ",     {{{257, 271}, {513, 527}, {776, 780}, {794, 803}, {1032, 1041}, {1288, 1294}, {1543, 1549}}}, {}},
    {2, 0,  50,    2, true,  105, 0, "Group",  {{{772, 772}}}, {}},
    {2, 0,  80,    2, false, 105, 0, "Group",  {{{792, 793}}}, {}},
    {2, 0,  80,    2, true,  105, 0, "Group",  {{{1028, 1029}, {1284, 1285}, {1540, 1540}, {1795, 1795}}}, {2576, 2577, 2578, 2579, 2580, 2581}},
    {2, 0,  250,   2, true,  105, 0, "Group",  {{{768, 768}, {784, 784}}}, {}},
    {2, 0,  250,   2, false, 105, 0, "Group",  {{{785, 785}, {787, 787}}}, {}},
    {2, 0,  500,   2, true,  105, 0, "Group",  {{{769, 769}}}, {}},
    {2, 1,  142,   4, true,  105, 0, "EQF",    {{{774, 774}, {781, 781}}}, {}},
    {2, 1,  142,   2, true,  105, 0, "EQF",    {{{1802, 1802}}}, {}},
    {2, 2,  400,   0, true,  105, 0, "Group",  {{{272, 272}, {528, 528}}}, {}},
    {2, 3,  180,   0, true,  105, 0, "Group",  {{{273, 273}, {529, 529}, {1043, 1043}, {1296, 1296}, {1551, 1551}, {1809, 1809}}}, {}},
    {2, 4,  199,   0, true,  105, 0, "Group",  {{{274, 274}, {530, 530}, {1044, 1044}, {1297, 1297}, {1552, 1552}, {1810, 1810}}}, {}},
    {2, 5,  199,   0, true,  105, 0, "Group",  {{{275, 275}, {531, 531}, {1045, 1045}, {1298, 1298}, {1553, 1553}, {1811, 1811}}}, {}},
    {2, 6,  63,    2, true,  105, 0, "Group",  {{{771, 771}}}, {}},
    {2, 6,  63,    4, true,  105, 0, "EQF",    {{{775, 775}, {782, 782}}}, {}},
    {2, 6,  14000, 2, false, 105, 0, "Group",  {{{783, 783}, {786, 786}, {789, 789}}}, {}},
    {2, 7,  89,    2, true,  105, 0, "Group",  {{{770, 770}}}, {}},
    {2, 8,  100,   2, true,  105, 0, "Group",  {{{773, 773}}}, {}},
    {2, 10, 150,   2, true,  105, 0, "Group",  {{{276, 276}, {532, 532}}}, {}},
    {2, 10, 150,   3, true,  105, 0, "Group",  {{{806, 809}, {1024, 1027}, {1280, 1283}, {1536, 1539}, {1792, 1793}}}, {}},
    {2, 11, 1200,  2, true,  105, 0, "Group",  {{{1046, 1047}, {1299, 1300}, {1554, 1554}, {1812, 1812}}}, {}},
    {2, 12, 400,   0, true,  105, 0, "Group",  {{{1042, 1042}, {1295, 1295}, {1550, 1550}, {1808, 1808}}}, {}},
    {2, 13, 143,   1, true,  105, 0, "EQF",    {{{15, 15}}}, {}},
    {2, 13, 143,   2, true,  105, 0, "EQF",    {{{256, 256}, {512, 512}, {1031, 1031}, {1287, 1287}, {1542, 1542}, {1800, 1800}}}, {}},
    {2, 14, 900,   2, true,  105, 0, "Group",  {{{788, 788}}}, {}},
    {6, 0,  80,    0, true,  105, 0, "Common", {{{2560, 2562}}}, {2593, 2594, 2595}},
    {6, 7,  89,    2, false, 105, 0, "Group",  {{{791, 791}}}, {}},
    {6, 9,  50,    2, false, 105, 0, "Group",  {{{790, 790}}}, {}},
    {7, 10, 150,   0, false, 105, 0, "Group",  {{{804, 805}, {1048, 1048}, {1301, 1301}, {1555, 1555}, {1794, 1794}}}, {}},
}};

// The control array in creation order. The window and the band group read 0..2, 135, 138..140 and
// 157..171 by number; the band list takes the lowest index bound to an address.
const std::array<int, kMainSliderCount> kSliderOrder = {
    2560, 2561, 2562,
    // Music (3..18)
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    // Mic1 (19..39)
    256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276,
    // Mic2 (40..60)
    512, 513, 514, 515, 516, 517, 518, 519, 520, 521, 522, 523, 524, 525, 526, 527, 528, 529, 530, 531, 532,
    // MainOut (61..84)
    1024, 1025, 1026, 1027, 1028, 1029, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041,
    1042, 1043, 1044, 1045, 1046, 1047, 1048,
    // AuxOut (85..105)
    1280, 1281, 1282, 1283, 1284, 1285, 1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297,
    1298, 1299, 1300, 1301,
    // CenterOut (106..124)
    1536, 1537, 1538, 1539, 1540, 1542, 1543, 1544, 1545, 1546, 1547, 1548, 1549, 1550, 1551, 1552, 1553,
    1554, 1555,
    // Effect: echo (125..134), reverb (135..140)
    806, 807, 768, 769, 770, 771, 772, 773, 774, 775,
    781, 808, 809, 788, 784, 782,
    // SubOut (141..156)
    1792, 1793, 1794, 1795, 1800, 1802, 1803, 1804, 1805, 1806, 1807, 1808, 1809, 1810, 1811, 1812,
    // Effect: echo, reverb and effect EQ (157..171), then the sliders that show nothing (172..182)
    776, 777, 778, 779, 780, 794, 795, 796, 797, 798, 799, 800, 801, 802, 803,
    783, 785, 786, 787, 789, 790, 791, 792, 793, 804, 805,
};

// Tags written by hand in the same "Kind,Menu,Item" form TagFor produces, with items from 10 on in
// hexadecimal, such as "&H2A".
const std::array<MainSelectorBinding, kMainSelectorCount> kMainSelectors = {{
    {"EQT,4,6", 1, "10"},
    {"EQT,5,6", 1, "7"},
    {"EQT,6,5", 1, "7"},
    {"EQT,7,7", 0, "5"},
    {"EQT,7,9", 0, "6"},
    {"Group,3,&H2A", 3, "RevSelect"},
}};

const std::array<const char*, kMainFlagButtonCount> kMainFlagButtonTags = {
    "Group,7,4", "Group,7,5", "Group,7,6", "Group,7,&H15", "Group,7,&H16", "Group,7,&H18", "Group,7,&H17", "Group,7,&H19",
};

// MuteAddress reads these with at(), so an index outside 0..5 throws std::out_of_range.
const std::array<const char*, kMainMuteCount> kMainMuteTags = {"&HA10", "&HA11", "&HA12", "&HA13", "&HA14", "&HA15"};

// Rows must stay in ButtonName order: ButtonArrayOf uses the enum value as the row index and never
// checks the name stored in the row.
const std::array<ButtonArray, kButtonNameCount> kButtonArrays = {{
    {ButtonName::MBtnFlag2, "MBtnFlag2", 1},
    {ButtonName::Command3, "Command3", 3},
    {ButtonName::cmdBassAutoControl, "cmdBassAutoControl", 1},
    {ButtonName::OptionFBX2, "OptionFBX2", 4},
    {ButtonName::OptionFBX, "OptionFBX", 4},
    {ButtonName::OptionInput, "OptionInput", 3},
    {ButtonName::cmdModeCopy, "cmdModeCopy", 1},
    {ButtonName::cmdBassMode, "cmdBassMode", 2},
    {ButtonName::cmdBassAutoControl2, "cmdBassAutoControl2", 2},
    {ButtonName::cmdReset, "cmdReset", 1},
    {ButtonName::cmdByPass, "cmdByPass", 1},
    {ButtonName::cmdRedo, "cmdRedo", 1},
    {ButtonName::cmdUndo, "cmdUndo", 1},
    {ButtonName::cmdPreShow, "cmdPreShow", 1},
    {ButtonName::cmdLoad, "cmdLoad", 1},
    {ButtonName::SingleMute, "SingleMute", 3},
    {ButtonName::cmdSaveDevice, "cmdSaveDevice", 1},
    {ButtonName::cmdPage, "cmdPage", 8},
    {ButtonName::cmdRecordPage, "cmdRecordPage", 1},
    {ButtonName::cmdMinForm, "cmdMinForm", 1},
    {ButtonName::cmdConnectStatus, "cmdConnectStatus", 1},
}};
// clang-format on

int MuteAddress(int index) { return TagAddress(kMainMuteTags.at(static_cast<std::size_t>(index))); }

// Unchecked indexing: name must be a ButtonName below kButtonNameCount.
const ButtonArray& ButtonArrayOf(ButtonName name) { return kButtonArrays[static_cast<std::size_t>(name)]; }

namespace {

// "Kind,Menu,Item" with the item in hexadecimal from 10 on, as the design writes tags.
std::string TagFor(const char* kind, int addr) {
    // Sixteen bytes hold "&H", the hexadecimal digits of any int and the terminator.
    char item[16];
    const int i = ItemOf(addr);
    // With kind "Group", page 3 and item 42 the result is "Group,3,&H2A"; with page 7 and item 9
    // it is "Group,7,9".
    if (i < 10)
        std::snprintf(item, sizeof item, "%d", i);
    else
        std::snprintf(item, sizeof item, "&H%X", i);
    return std::string(kind) + "," + std::to_string(PageOf(addr)) + "," + item;
}

} // namespace

const std::array<MainSliderBinding, kMainSliderCount>& MainSliderBindings() {
    // The lambda runs once, on the first call, as a function-local static; every later call
    // returns the same array.
    static const auto bindings = [] {
        // Value-initialized, so a slider named by no config row keeps an empty tag and a default
        // design.
        std::array<MainSliderBinding, kMainSliderCount> b{};
        for (int i = 0; i < kMainSliderCount; ++i) {
            b[static_cast<std::size_t>(i)].index = i;
            // A binding's index is its position in kSliderOrder.
            b[static_cast<std::size_t>(i)].addr = kSliderOrder[static_cast<std::size_t>(i)];
        }
        for (const SliderConfigRow& row : kSliderConfigs) {
            // Example: the row with mute flags 2576..2581 gives 1028 flag 2576, 1029 flag 2577,
            // 1284 flag 2578, 1285 flag 2579, 1540 flag 2580 and 1795 flag 2581.
            int n = 0; // position among the row's addresses, for its mute flags
            for (const AddrRun& run : row.addresses) {
                // n counts every address of the row, including those with no slider, so flags line
                // up by position in the row; a run with a negative first adds no addresses.
                for (int a = run.first; run.first >= 0 && a <= run.last; ++a, ++n) {
                    // The linear search finds the first match, so an address listed twice in
                    // kSliderOrder configures only its lower index.
                    const int index = MainSliderIndexOf(a);
                    if (index < 0) continue; // the table test finds such a row
                    MainSliderBinding& s = b[static_cast<std::size_t>(index)];
                    // A slider named by two rows ends up with the later row's tag and design.
                    s.tag = TagFor(row.tagKind, a);
                    // The design defaults stand for the rest: enabled, peaking, 100 Hz, q 70, slope 60.
                    MScrollBarDesign& d = s.design;
                    d = MScrollBarDesign::Of(row.ScrollBarType, row.ValueType, row.MaxValue, row.HScrollSize, row.EQNormalStyle);
                    d.TVisible = row.TVisible;
                    d.LabelID = row.LabelID;
                    // Addresses past the end of the row's mute list get flag 0.
                    d.MuteRAMindex = n < static_cast<int>(row.muteRamIndex.size()) ? row.muteRamIndex[static_cast<std::size_t>(n)] : 0;
                }
            }
        }
        return b;
    }();
    // The reference stays valid for the rest of the program.
    return bindings;
}

int MainSliderIndexOf(int addr) {
    // Linear over the whole order; returns -1 for an address no slider is bound to.
    const auto it = std::find(kSliderOrder.begin(), kSliderOrder.end(), addr);
    return it == kSliderOrder.end() ? -1 : static_cast<int>(it - kSliderOrder.begin());
}

} // namespace orv
