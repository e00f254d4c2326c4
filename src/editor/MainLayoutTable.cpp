/*
 * Holds the main window's layout. It covers the window geometry helpers, the row table kRows and
 * the well table kWells, plus the functions that turn a row and a control number k into an
 * address, a caption, an accessible name and a caption rectangle. Rows are built with small
 * constexpr helpers chained with modifiers. The macros ORV_MIC_PAGE and ORV_STEREO_PAGE expand
 * pages of one shape from a base address. A row can stand for a run of controls, the k-th one
 * offset by k times the row's pitch and, for addressed families, bound to key + k. MainControls'
 * Builder walks MainLayout() once and calls these functions for each control.
 */
#include "MainLayoutTable.h"

#include "MenuCatalogue.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

namespace orv {

namespace WindowGeometry {
// Adds half of the screen's height above kMinHeight, with integer division. A screen 201 pixels
// taller than kMinHeight gives a window 100 taller. A shorter screen makes the second term smaller
// than kMinHeight, so max returns kMinHeight.
int WindowHeightFor(int screenHeight) { return std::max(kMinHeight, kMinHeight + (screenHeight - kMinHeight) / 2); }
} // namespace WindowGeometry

// The strips stack from the top: menu row at 0, top strip below it, page row below that. The
// bottom strip is pinned to the client's bottom edge. Every page area, handled by default, gets
// the same rectangle, since pages share one place.
QRect AreaRect(Area area, QSize client) {
    using namespace WindowGeometry;
    const int w = client.width();
    switch (area) {
    case Area::MenuRow: return {0, 0, w, kMenuRowHeight};
    case Area::TopStrip: return {0, kMenuRowHeight, w, kTopStripHeight};
    case Area::PageRow: return {0, kMenuRowHeight + kTopStripHeight, w, kPageRowHeight};
    case Area::BottomStrip: return {0, client.height() - kBottomStripHeight, w, kBottomStripHeight};
    default: return {0, kPanelTop, w, kPanelHeight};
    }
}

// The height is the client height less everything around the graph, clamped to at least 1, so a
// client too small still yields a non-empty rectangle.
QRect GraphRect(QSize client) {
    using namespace WindowGeometry;
    return {0, kGraphTop, client.width(), std::max(1, client.height() - kAroundGraph)};
}

// Each strip has its own background picture index, and all page areas share the default one.
int AreaBackground(Area area) {
    switch (area) {
    case Area::MenuRow: return 414;
    case Area::TopStrip: return 411;
    case Area::PageRow: return 412;
    case Area::BottomStrip: return 413;
    default: return 410;
    }
}

namespace {

using A = Area;
using CS = CaptionSide;
using BN = ButtonName;

// Every row starts from a default LayoutRow. Only family, key, index, area and position are set
// here, and x and y are narrowed to short.
constexpr LayoutRow Place(Family f, int key, int index, Area a, int x, int y) {
    LayoutRow r;
    r.family = f;
    r.key = key;
    r.index = index;
    r.area = a;
    r.x = static_cast<short>(x);
    r.y = static_cast<short>(y);
    return r;
}
// For sliders, selectors and flag buttons the key is the bound address, which RowAddress then
// offsets by k.
constexpr LayoutRow S(int addr, Area a, int x, int y) { return Place(Family::Slider, addr, 0, a, x, y); }
// A slider row at x kParkedX and y 0: it gets a control but no place of its own.
constexpr LayoutRow Parked(int addr, Area a) { return Place(Family::Slider, addr, 0, a, kParkedX, 0); }
constexpr LayoutRow Sel(int addr, Area a, int x, int y) { return Place(Family::Selector, addr, 0, a, x, y); }
constexpr LayoutRow Flag(int addr, Area a, int x, int y) { return Place(Family::FlagButton, addr, 0, a, x, y); }
// A mute's key and index are both its MyMute number, and every mute row carries the "292,293"
// picture list.
constexpr LayoutRow Mute(int index, Area a, int x, int y) {
    return Place(Family::Mute, index, index, a, x, y).Pictures("292,293", 0);
}
// The key holds the ButtonName as an int, which Builder casts back; index is the element within
// that button array.
constexpr LayoutRow Btn(ButtonName n, int index, Area a, int x, int y) {
    return Place(Family::Button, static_cast<int>(n), index, a, x, y);
}
constexpr LayoutRow Push(PushName n, Area a, int x, int y) {
    return Place(Family::PushButton, static_cast<int>(n), 0, a, x, y);
}

// Shared picture lists, plus the special-feature string that some rows pass through Pictures to
// SetSpecialFeature.
constexpr const char* kLamp = "218,219,388";
constexpr const char* kSwitch = "142,143";
constexpr const char* kRefreshWhenDisabled = "DisabledRefresh";

// The controls of one microphone page (Mic1 from 256, Mic2 from 512).
#define ORV_MIC_PAGE(base, area, options)                                                                          \
    S(base + 1, area, 10, 16).Repeat(15, 50).Caption(CS::Above),                                                   \
        S(base + 0, area, 10, 210).Caption(CS::Above),                                                             \
        Btn(options, 0, area, 196, 216).Pictures(kLamp, 2).Repeat(4, 44).Caption(CS::Right, "关|1|2|3", 14)          \
            .Named("反馈抑制：关|反馈抑制：1|反馈抑制：2|反馈抑制：3"),                                                          \
        S(base + 20, area, 382, 210).Caption(CS::Above),                                                           \
        S(base + 16, area, 780, 32).Repeat(4, 0, 56).Caption(CS::Above)

// The controls of an output page with two channels (MainOut from 1024, AuxOut from 1280).
#define ORV_STEREO_PAGE(base, area, eqCount, eqPitch, mute)                                                         \
    S(base + 0, area, 6, 31).Repeat(4, 0, 44).Caption(CS::Above),                                                  \
        Sel(base + 6, area, 194, 15).Caption(CS::Above), S(base + 7, area, 340, 15).Caption(CS::Above),           \
        S(base + 8, area, 194, 61).Repeat(eqCount, eqPitch).Caption(CS::Above),                                    \
        S(base + 8 + eqCount, area, 632, 31).Repeat(4, 0, 56).Caption(CS::Above),                                  \
        S(base + 4, area, 790, 36).Caption(CS::Above, nullptr, 120), Mute(mute, area, 916, 16).Named("左通道静音"),  \
        S(base + 5, area, 790, 90).Caption(CS::Above, nullptr, 120), Mute(mute + 1, area, 916, 70).Named("右通道静音"), \
        S(base + 12 + eqCount, area, 790, 140).Caption(CS::Above).Repeat(2, 0, 48), Parked(base + 14 + eqCount, area)

// clang-format off
const LayoutRow kRows[] = {
    // Menu row, top strip and page row.
    Btn(BN::cmdMinForm, 0, A::MenuRow, 30, 1).Pictures("216,217", 1).FromRight().Named("最小化"),
    // Each common level with its mute, in the order they read.
    S(2560, A::TopStrip, 36, 3).Caption(CS::Left, "音乐", 24).Named("音乐总音量"),
    Btn(BN::SingleMute, 0, A::TopStrip, 202, 7).Pictures("292,293", 0).Named("音乐静音"),
    S(2561, A::TopStrip, 290, 3).Caption(CS::Left, "话筒", 24).Named("话筒总音量"),
    Btn(BN::SingleMute, 1, A::TopStrip, 456, 7).Pictures("292,293", 0).Named("话筒静音"),
    S(2562, A::TopStrip, 544, 3).Caption(CS::Left, "效果", 24).Named("效果总音量"),
    Btn(BN::SingleMute, 2, A::TopStrip, 710, 7).Pictures("292,293", 0).Named("效果静音"),
    Btn(BN::cmdPreShow, 0, A::TopStrip, 774, 3).Pictures("240,241,242,243,244,245,246,247,248,249,250", 2).Showing(10)
        .Named("当前预置").As(ButtonKind::Display),
    Btn(BN::cmdLoad, 0, A::TopStrip, 848, 5).Pictures("389,390", 1),
    Btn(BN::cmdSaveDevice, 0, A::TopStrip, 914, 5).Pictures("391,392", 1),
    Btn(BN::cmdPage, 0, A::PageRow, 0, 0).Pictures("158,159", 2).Showing(1).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 1, A::PageRow, 88, 0).Pictures("160,161", 2).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 2, A::PageRow, 176, 0).Pictures("162,163,385", 2, kRefreshWhenDisabled).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 3, A::PageRow, 264, 0).Pictures("164,165", 2).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 4, A::PageRow, 352, 0).Pictures("166,167", 2).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 5, A::PageRow, 440, 0).Pictures("170,171,386", 2, kRefreshWhenDisabled).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 6, A::PageRow, 528, 0).Pictures("168,169", 2).As(ButtonKind::PageTab),
    Btn(BN::cmdPage, 7, A::PageRow, 616, 0).Pictures("172,173", 2).As(ButtonKind::PageTab),
    Btn(BN::cmdRecordPage, 0, A::PageRow, 704, 0).Pictures("174,175,387", 1, kRefreshWhenDisabled),
    Btn(BN::cmdConnectStatus, 0, A::PageRow, 186, 2).Pictures("361,362,359", 2).FromRight().Named("连接状态")
        .As(ButtonKind::Button),
    Push(PushName::Command1, A::PageRow, 110, 2).FromRight(),
    Push(PushName::Command5, A::PageRow, 48, 2).FromRight(),

    // Music: the input choice and the high-pass, then the fifteen bands.
    Btn(BN::OptionInput, 0, A::Page0, 14, 22).Pictures(kLamp, 2).Showing(1).Caption(CS::Right, "输入1", 40),
    Btn(BN::OptionInput, 1, A::Page0, 14, 46).Pictures(kLamp, 2).Caption(CS::Right, "输入2", 40),
    Btn(BN::OptionInput, 2, A::Page0, 14, 70).Pictures(kLamp, 2, kRefreshWhenDisabled).Caption(CS::Right, "输入3", 40),
    S(15, A::Page0, 12, 122).Caption(CS::Above),
    S(0, A::Page0, 190, 16).Repeat(15, 52).Caption(CS::Above),

    // The two microphone pages: fifteen bands; under them the high-pass, the feedback option and
    // the level; the compressor to the right.
    ORV_MIC_PAGE(256, A::Page1, BN::OptionFBX),
    ORV_MIC_PAGE(512, A::Page2, BN::OptionFBX2),

    // Effect: echo in two columns, reverb in two, then the five places of the EQ group shown.
    S(806, A::Page3, 6, 31).Caption(CS::Above), S(807, A::Page3, 6, 73).Caption(CS::Above),
    S(768, A::Page3, 6, 115).Caption(CS::Above).Repeat(3, 0, 46),
    S(771, A::Page3, 192, 31).Caption(CS::Above).Repeat(5, 0, 45),
    Sel(810, A::Page3, 430, 17).Caption(CS::Left, nullptr, 52),
    S(808, A::Page3, 374, 54).Caption(CS::Above).Repeat(2, 0, 42),
    S(784, A::Page3, 374, 138).Caption(CS::Above),
    S(781, A::Page3, 562, 31).Caption(CS::Above).Repeat(2, 0, 46),
    S(788, A::Page3, 562, 123).Caption(CS::Above),
    Btn(BN::MBtnFlag2, 0, A::Page3, 562, 164).Pictures("312,313", 1),
    Btn(BN::Command3, 0, A::Page3, 748, 18).Pictures("218,219", 2).Showing(1).Caption(CS::Right, "回声", 24)
        .Named("均衡器：回声"),
    Btn(BN::Command3, 1, A::Page3, 804, 18).Pictures("218,219", 2).Repeat(2, 56).Caption(CS::Right, "混响|效果", 24)
        .Named("均衡器：混响|均衡器：效果"),
    S(776, A::Page3, 748, 60).Repeat(5, 43).Caption(CS::Above, "EQ%n").Group(0),
    S(794, A::Page3, 748, 60).Repeat(5, 43).Group(1),
    S(799, A::Page3, 748, 60).Repeat(5, 43).Group(2),
    Parked(783, A::Page3), Parked(785, A::Page3), Parked(786, A::Page3), Parked(787, A::Page3),
    Parked(789, A::Page3), Parked(790, A::Page3), Parked(791, A::Page3), Parked(792, A::Page3),
    Parked(793, A::Page3), Parked(804, A::Page3), Parked(805, A::Page3),

    // Outputs: sources, high-pass and EQ, compressor, then the channel levels and delays.
    ORV_STEREO_PAGE(1024, A::Page4, 10, 43, 0),
    ORV_STEREO_PAGE(1280, A::Page5, 7, 60, 2),
    S(1536, A::Page6, 6, 31).Repeat(4, 0, 44).Caption(CS::Above),
    Sel(1541, A::Page6, 194, 15).Caption(CS::Above), S(1542, A::Page6, 340, 15).Caption(CS::Above),
    S(1543, A::Page6, 194, 61).Repeat(7, 60).Caption(CS::Above),
    S(1550, A::Page6, 632, 31).Repeat(4, 0, 56).Caption(CS::Above),
    S(1540, A::Page6, 790, 36).Caption(CS::Above, nullptr, 120), Mute(4, A::Page6, 916, 16).Named("中置通道静音"),
    S(1554, A::Page6, 790, 86).Caption(CS::Above),
    Parked(1555, A::Page6),

    // SubOut: sources and the control targets, the two crossovers, five bands, compressor, output.
    S(1792, A::Page7, 6, 31).Repeat(2, 0, 44).Caption(CS::Above),
    Flag(1813, A::Page7, 6, 126).Pictures("378,379", 0).Caption(CS::Right, "音乐通道", 60),
    Flag(1814, A::Page7, 96, 126).Pictures("378,379", 0).Caption(CS::Right, "主输出通道", 60),
    Flag(1815, A::Page7, 6, 152).Pictures("378,379", 0).Caption(CS::Right, "辅助通道", 60),
    Flag(1816, A::Page7, 96, 152).Pictures("378,379", 0).Caption(CS::Right, "中置通道", 60),
    Flag(1817, A::Page7, 6, 178).Pictures("378,379", 0).Caption(CS::Right, "超低音通道", 60),
    Sel(1799, A::Page7, 194, 31).Caption(CS::Above), S(1800, A::Page7, 194, 69).Caption(CS::Above),
    Sel(1801, A::Page7, 194, 117).Caption(CS::Above), S(1802, A::Page7, 194, 155).Caption(CS::Above),
    S(1803, A::Page7, 378, 16).Repeat(5, 46).Caption(CS::Above),
    S(1808, A::Page7, 616, 31).Repeat(4, 0, 56).Caption(CS::Above),
    S(1795, A::Page7, 776, 36).Caption(CS::Above, nullptr, 120), Mute(5, A::Page7, 902, 16).Named("超低音静音"),
    S(1812, A::Page7, 776, 86).Caption(CS::Above),
    Flag(1798, A::Page7, 860, 124).Pictures(kSwitch, 3).Caption(CS::Left, nullptr, 80),
    Flag(1796, A::Page7, 860, 150).Pictures(kSwitch, 3).Caption(CS::Left, "项目4", 80),
    Flag(1797, A::Page7, 860, 176).Pictures(kSwitch, 3).Caption(CS::Left, "项目5", 80),
    Btn(BN::cmdBassAutoControl, 0, A::Page7, 860, 206).Pictures(kSwitch, 3).Caption(CS::Left, "自动切换", 80),
    Parked(1794, A::Page7),

    // The strip under the graph: page commands on the left, the mode buttons on the right.
    Btn(BN::cmdReset, 0, A::BottomStrip, 6, 2).Pictures("188,189", 1),
    Btn(BN::cmdByPass, 0, A::BottomStrip, 72, 2).Pictures("190,191", 0),
    Btn(BN::cmdUndo, 0, A::BottomStrip, 138, 2).Pictures("194,195", 1),
    Btn(BN::cmdRedo, 0, A::BottomStrip, 204, 2).Pictures("192,193", 1),
    Btn(BN::cmdModeCopy, 0, A::BottomStrip, 330, 2).Pictures("395,396", 1).FromRight(),
    Btn(BN::cmdBassMode, 0, A::BottomStrip, 264, 2).Pictures("397,398", 2).Showing(1).FromRight(),
    Btn(BN::cmdBassMode, 1, A::BottomStrip, 198, 2).Pictures("399,400", 2).FromRight(),
    // The two toggles the handler keeps as an option pair.
    Btn(BN::cmdBassAutoControl2, 0, A::BottomStrip, 132, 2).Pictures("401,402", 0).Showing(1).FromRight()
        .As(ButtonKind::Radio),
    Btn(BN::cmdBassAutoControl2, 1, A::BottomStrip, 66, 2).Pictures("403,404", 0).FromRight().As(ButtonKind::Radio),
};

// Each well gives an area, then x, y, width and height within that area, and a title; an empty
// title gets no title field, see WellTitleField.
const LayoutWell kWells[] = {
    {A::Page0, 4, 2, 170, 94, "输入选择"},
    {A::Page0, 4, 102, 170, 66, ""},
    {A::Page1, 4, 0, 756, 195, ""}, {A::Page1, 4, 195, 180, 46, ""},
    {A::Page1, 190, 195, 182, 46, "反馈抑制"}, {A::Page1, 376, 195, 182, 46, ""},
    {A::Page1, 774, 0, 162, 241, "压缩器"},
    {A::Page2, 4, 0, 756, 195, ""}, {A::Page2, 4, 195, 180, 46, ""},
    {A::Page2, 190, 195, 182, 46, "反馈抑制"}, {A::Page2, 376, 195, 182, 46, ""},
    {A::Page2, 774, 0, 162, 241, "压缩器"},
    {A::Page3, 2, 0, 364, 241, "回声"}, {A::Page3, 370, 0, 366, 241, "混响"},
    {A::Page3, 742, 0, 224, 241, "均衡器"},
    {A::Page4, 2, 0, 188, 192, "输入"}, {A::Page4, 190, 0, 436, 241, ""},
    {A::Page4, 628, 0, 158, 241, "压缩器"}, {A::Page4, 786, 0, 178, 222, "输出"},
    {A::Page5, 2, 0, 188, 192, "输入"}, {A::Page5, 190, 0, 436, 241, ""},
    {A::Page5, 628, 0, 158, 241, "压缩器"}, {A::Page5, 786, 0, 178, 222, "输出"},
    {A::Page6, 2, 0, 188, 192, "输入"}, {A::Page6, 190, 0, 436, 241, ""},
    {A::Page6, 628, 0, 158, 241, "压缩器"}, {A::Page6, 786, 0, 178, 120, "输出"},
    {A::Page7, 2, 0, 188, 104, "输入"}, {A::Page7, 2, 106, 188, 98, "控制对象"},
    {A::Page7, 190, 0, 182, 190, "滤波器"}, {A::Page7, 374, 0, 234, 241, ""},
    {A::Page7, 612, 0, 158, 241, "压缩器"}, {A::Page7, 772, 0, 178, 234, "输出"},
};
// clang-format on

#undef ORV_MIC_PAGE
#undef ORV_STEREO_PAGE

} // namespace

// Both spans view the namespace-scope arrays, so they stay valid for the whole program.
std::span<const LayoutRow> MainLayout() { return kRows; }
std::span<const LayoutWell> MainWells() { return kWells; }

// Only the addressed families have addresses; mutes, buttons and push buttons give -1. Example: in
// ORV_STEREO_PAGE(1024, ..., 10, ...), the EQ row starts at base + 8 = 1032, so its control k 9 is
// 1041. The next row starts at base + 8 + eqCount = 1042.
int RowAddress(const LayoutRow& row, int k) {
    switch (row.family) {
    case Family::Slider:
    case Family::Selector:
    case Family::FlagButton: return row.key + k;
    default: return -1;
    }
}

namespace {

// The text of a row's k-th control: "|" separates the texts of the row's controls, a single text
// stands for all of them.
QString TextOfControl(const char* texts, int k) {
    // With more than one piece, the k-th piece is used, and value(k) gives an empty string past
    // the last one. A single piece is shared by every control. Example: "关|1|2|3" with k 2 gives
    // "2".
    const QStringList choices = QString::fromUtf8(texts).split(QLatin1Char('|'));
    return choices.size() > 1 ? choices.value(k) : choices.front();
}

// Looks up the catalogue name of the control's address; rows without an address look up -1.
QString CatalogueText(const LayoutRow& row, int k) {
    const std::string_view name = CatalogueName(RowAddress(row, k));
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

} // namespace

// CaptionSide::None means no caption at all. Otherwise an explicit caption wins over the catalogue
// name, and "%n" becomes k + 1: "EQ%n" gives "EQ1" for k 0 and "EQ5" for k 4.
QString CaptionText(const LayoutRow& row, int k) {
    if (row.side == CaptionSide::None) return {};
    QString text = row.caption == nullptr ? CatalogueText(row, k) : TextOfControl(row.caption, k);
    return text.replace(QStringLiteral("%n"), QString::number(k + 1));
}

// Order of preference: the row's own name, then the catalogue name, then the caption text; any of
// them may be empty, and Place then sets no name.
QString AccessibleNameOf(const LayoutRow& row, int k) {
    if (row.name != nullptr) return TextOfControl(row.name, k);
    const QString catalogue = CatalogueText(row, k);
    return catalogue.isEmpty() ? CaptionText(row, k) : catalogue;
}

// An above caption sits directly over the control, captionWidth wide or the control's width when
// captionWidth is 0. Left and right captions are vertically centred on the control with a 4-pixel
// gap. QRect::right() is left + width - 1, hence the + 1. Example: a control at x 14 with width W
// gets a right caption starting at 14 + W + 4.
QRect CaptionField(const LayoutRow& row, const QRect& c) {
    const int middle = c.top() + (c.height() - kCaptionHeight) / 2;
    switch (row.side) {
    case CaptionSide::Above:
        return {c.left(), c.top() - kCaptionHeight, row.captionWidth > 0 ? row.captionWidth : c.width(), kCaptionHeight};
    case CaptionSide::Left: return {c.left() - row.captionWidth - 4, middle, row.captionWidth, kCaptionHeight};
    case CaptionSide::Right: return {c.right() + 1 + 4, middle, row.captionWidth, kCaptionHeight};
    case CaptionSide::None: break;
    }
    return {};
}

// A null or empty title gives an empty QRect. Otherwise the title field is inset 4 pixels from
// each side and 1 from the top.
QRect WellTitleField(const LayoutWell& well) {
    if (well.title == nullptr || *well.title == '\0') return {};
    return {well.x + 4, well.y + 1, well.w - 8, kCaptionHeight};
}

} // namespace orv
