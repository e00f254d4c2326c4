#pragma once

#include "MenuCatalogue.h"

#include <span>
#include <string_view>

namespace orv {

// The design data of the device control, effect and recording windows: every control with its
// binding tag and configuration, its place, the caption the window's background carries for it, and
// the wells (group backgrounds) behind the controls. Plain data: the window places its controls from
// these rows, and the skin generator paints the window's background (wells, titles and captions)
// from the same rows. Positions are in 96-DPI pixels inside the window's client area.

enum class WindowControlKind : unsigned char { Slider, Selector };
enum class CaptionAlign : unsigned char { Left, Centre, Right };

// A caption's field is this high: the skin face reaches 12 pixels above its baseline and 3 below.
inline constexpr int kWindowCaptionHeight = 15;
// A caption's baseline sits this far below the top of its field, a well title's below the well's top.
inline constexpr int kWindowCaptionBaseline = 12;
inline constexpr int kWellTitleBaseline = 13;
// Controls that show nothing stand here: bound and loaded, but out of sight and reach.
inline constexpr short kOutOfSightX = -4000;

struct WindowCaption {
    short x = 0, y = 0, width = 0;
    CaptionAlign align = CaptionAlign::Left;
    const char* text = nullptr; // nullptr: the menu catalogue's name of `catalogueAddr`
    int catalogueAddr = -1;
};

struct WindowControlRow {
    WindowControlKind kind = WindowControlKind::Slider;
    int index = 0;      // MyScrollBar(index) or MComboBox1(index)
    const char* tag = ""; // binding tag, or for a selector the bare number of its address
    int type = 0;       // ScrollBarType, or a selector's ShowType
    int valueType = 0;
    int maxValue = 80;
    int hScrollSize = 0;
    int labelId = 105;
    bool shown = true;  // TVisible of a slider, Enabled of a selector
    short x = 0, y = 0;
    short w = 0, h = 0; // the size the control's form gives it
    WindowCaption caption;

    bool OutOfSight() const { return x == kOutOfSightX; }
    bool HasCaption() const { return caption.text || caption.catalogueAddr >= 0; }
};

// The text of a caption: its own, or the catalogue's name of its address.
inline std::string_view CaptionTextOf(const WindowCaption& c) { return c.text ? std::string_view(c.text) : CatalogueName(c.catalogueAddr); }

struct WindowWell {
    short x, y, w, h;
    const char* title; // "" for none
};

struct WindowDesign {
    const char* name;  // the window's name in code
    const char* title; // its caption bar
    int width, height;
    int backdropId; // the skin picture of its background, painted from this design
    std::span<const WindowControlRow> controls;
    std::span<const WindowWell> wells;
};

namespace windowrows {

constexpr WindowControlRow Slider(int index, const char* tag, int type, int valueType, int maxValue, int hScrollSize,
                                  int x, int y, int w, int h) {
    WindowControlRow r;
    r.index = index;
    r.tag = tag;
    r.type = type;
    r.valueType = valueType;
    r.maxValue = maxValue;
    r.hScrollSize = hScrollSize;
    r.x = static_cast<short>(x);
    r.y = static_cast<short>(y);
    r.w = static_cast<short>(w);
    r.h = static_cast<short>(h);
    return r;
}
constexpr WindowControlRow Selector(int index, const char* tag, int showType, bool enabled, int x, int y) {
    WindowControlRow r;
    r.kind = WindowControlKind::Selector;
    r.index = index;
    r.tag = tag;
    r.type = showType;
    r.shown = enabled;
    r.x = static_cast<short>(x);
    r.y = static_cast<short>(y);
    r.w = 87;
    r.h = 20;
    return r;
}
// A caption of literal text, or of the catalogue's name of an address.
constexpr WindowControlRow Captioned(WindowControlRow r, int x, int y, int width, CaptionAlign align, const char* text) {
    r.caption = {static_cast<short>(x), static_cast<short>(y), static_cast<short>(width), align, text, -1};
    return r;
}
constexpr WindowControlRow Catalogued(WindowControlRow r, int x, int y, int width, CaptionAlign align, int addr) {
    r.caption = {static_cast<short>(x), static_cast<short>(y), static_cast<short>(width), align, nullptr, addr};
    return r;
}
constexpr WindowControlRow Label(WindowControlRow r, int labelId) {
    r.labelId = labelId;
    return r;
}
constexpr WindowControlRow Unseen(WindowControlRow r) {
    r.shown = false;
    r.x = kOutOfSightX;
    r.y = 0;
    return r;
}

// Horizontal sliders: form 2 with HScrollSize 2 or 4 is 170 x 30, with HScrollSize 3 it is 180 x 26.
constexpr WindowControlRow HSlider(int index, const char* tag, int valueType, int maxValue, int hScrollSize, int x, int y) {
    return Slider(index, tag, 2, valueType, maxValue, hScrollSize, x, y, hScrollSize == 3 ? 180 : 170, hScrollSize == 3 ? 26 : 30);
}
// Level faders of the recording window: 74 x 180, form 0 with its offset button or form 8 without.
constexpr WindowControlRow Fader(int index, const char* tag, int type, int valueType, int maxValue, int x, int y) {
    return Slider(index, tag, type, valueType, maxValue, 0, x, y, 74, 180);
}

// frmSet, "设备控制": the limits of the three common levels, three levels of the System menu, and
// four selectors. The System menu has no catalogue: the captions are the window's own.
constexpr int kSetSliderX[] = {64, 304};
constexpr int kSetRowY[] = {44, 104, 164};
constexpr WindowControlRow SetSlider(int index, const char* tag, int column, int row, const char* caption) {
    const int x = kSetSliderX[column], y = kSetRowY[row];
    return Captioned(HSlider(index, tag, 0, 80, 2, x, y), x - 48, y + 8, 40, CaptionAlign::Right, caption);
}
constexpr WindowControlRow SetSelector(int index, const char* tag, int showType, bool enabled, int y, const char* caption) {
    return Captioned(Selector(index, tag, showType, enabled, 614, y), 500, y + 3, 104, CaptionAlign::Left, caption);
}
inline constexpr WindowControlRow kSetControls[] = {
    SetSlider(0, "Common,10,8", 0, 0, "音乐"),
    SetSlider(1, "Common,10,9", 0, 1, "话筒"),
    SetSlider(2, "Common,10,10", 0, 2, "效果"),
    SetSlider(3, "Common,10,5", 1, 0, "音乐"),
    SetSlider(4, "Common,10,6", 1, 1, "话筒"),
    SetSlider(5, "Common,10,7", 1, 2, "效果"),
    SetSelector(0, "&HA04", 2, true, 44, "开机预置"),
    SetSelector(1, "&HA0B", 4, true, 90, "控制方式"),
    SetSelector(2, "&HA24", 5, true, 136, "话筒优先"),
    SetSelector(3, "&HA25", 6, false, 182, "输出增益"),
};
inline constexpr WindowWell kSetWells[] = {
    {8, 8, 232, 214, "音量上限"},
    {248, 8, 232, 214, "开机音量"},
    {488, 8, 224, 214, "设备设置"},
};

// frmEffect, "专业设置": nine details of the reverb, captioned by the catalogue, in three columns:
// the damping, the reflection levels and the room size, the reflection delays and the density. The
// rows go column by column, top to bottom: the order they read in and the keyboard's order.
constexpr int kEffectColumnX[] = {28, 282, 536};
constexpr int kEffectRowY[] = {34, 100, 166};
constexpr WindowControlRow EffectSlider(int index, const char* tag, int valueType, int maxValue, int hScrollSize, int column,
                                        int row, int addr) {
    const int x = kEffectColumnX[column], y = kEffectRowY[row];
    return Catalogued(HSlider(index, tag, valueType, maxValue, hScrollSize, x, y), x, y - 16, 180, CaptionAlign::Left, addr);
}
inline constexpr WindowControlRow kEffectControls[] = {
    EffectSlider(0, "Group,3,&HF", 6, 63, 4, 0, 0, 783),
    EffectSlider(1, "Group,3,&H12", 6, 63, 4, 0, 1, 786),
    EffectSlider(2, "Group,3,&H15", 6, 63, 4, 0, 2, 789),
    EffectSlider(3, "Group,3,&H18", 0, 80, 3, 1, 0, 792),
    EffectSlider(4, "Group,3,&H19", 0, 80, 3, 1, 1, 793),
    EffectSlider(5, "Group,3,&H16", 9, 50, 2, 1, 2, 790),
    EffectSlider(6, "Group,3,&H11", 0, 250, 2, 2, 0, 785),
    EffectSlider(7, "Group,3,&H13", 0, 250, 2, 2, 1, 787),
    EffectSlider(8, "Group,3,&H17", 7, 89, 2, 2, 2, 791),
};
inline constexpr WindowWell kEffectWells[] = {
    {16, 10, 206, 203, ""},
    {270, 10, 206, 203, ""},
    {524, 10, 206, 203, ""},
};

// frmRec, "录音调节": the seven mixes of each recording side in a row of faders, the side's channel
// level beside them. The window sets the two rows' top edges itself at 1100 and 5400 twips.
inline constexpr int kRecFirstRowTopTwips = 1100;
inline constexpr int kRecSecondRowTopTwips = 5400;
inline constexpr int kRecRowTop[] = {kRecFirstRowTopTwips / 15, kRecSecondRowTopTwips / 15};
constexpr int kRecFaderX(int column) { return 20 + 92 * column; }
constexpr int kRecChannelX = 720;
constexpr const char* kRecTags[2][9] = {
    {"Group,8,0", "Group,8,1", "Group,8,2", "Group,8,3", "Group,8,4", "Group,8,5", "Group,8,6", "Group,8,7", "Group,8,8"},
    {"Group,9,0", "Group,9,1", "Group,9,2", "Group,9,3", "Group,9,4", "Group,9,5", "Group,9,6", "Group,9,7", "Group,9,8"},
};
constexpr int kRecLabels[] = {105, 111, 110, 109, 108, 107, 106};
constexpr WindowControlRow RecMix(int side, int item) {
    const int x = kRecFaderX(item), y = kRecRowTop[side];
    const int addr = (8 + side) * 256 + item;
    return Label(Catalogued(Fader(side * 7 + item, kRecTags[side][item], 0, 10, 150, x, y), x - 7, y - 21, 88,
                            CaptionAlign::Centre, addr),
                 kRecLabels[item]);
}
constexpr WindowControlRow RecChannel(int side) {
    const int x = kRecChannelX, y = kRecRowTop[side];
    return Label(Catalogued(Fader(14 + side, kRecTags[side][7], 8, 0, 80, x, y), x - 11, y - 21, 96, CaptionAlign::Centre,
                            (8 + side) * 256 + 7),
                 106);
}
constexpr WindowControlRow RecUnseen(int side) {
    return Label(Unseen(Fader(16 + side, kRecTags[side][8], 0, 10, 150, 0, 0)), 106);
}
// In the order they read, which is the keyboard's order too: each side's mixes, then its channel.
inline constexpr WindowControlRow kRecControls[] = {
    RecMix(0, 0), RecMix(0, 1), RecMix(0, 2), RecMix(0, 3), RecMix(0, 4), RecMix(0, 5), RecMix(0, 6), RecChannel(0),
    RecMix(1, 0), RecMix(1, 1), RecMix(1, 2), RecMix(1, 3), RecMix(1, 4), RecMix(1, 5), RecMix(1, 6), RecChannel(1),
    RecUnseen(0), RecUnseen(1),
};
inline constexpr WindowWell kRecWells[] = {
    {10, 10, 670, 262, "录音左声道混音"},
    {690, 10, 150, 262, "录音左声道"},
    {10, 297, 670, 262, "录音右声道混音"},
    {690, 297, 150, 262, "录音右声道"},
};

} // namespace windowrows

// The skin pictures of the three windows' backgrounds.
inline constexpr int kSetBackdropId = 420;
inline constexpr int kEffectBackdropId = 421;
inline constexpr int kRecBackdropId = 422;

inline constexpr WindowDesign kSetDesign{"frmSet", "设备控制", 720, 230, kSetBackdropId, windowrows::kSetControls,
                                         windowrows::kSetWells};
inline constexpr WindowDesign kEffectDesign{"frmEffect", "专业设置", 744, 223, kEffectBackdropId, windowrows::kEffectControls,
                                            windowrows::kEffectWells};
inline constexpr WindowDesign kRecDesign{"frmRec", "录音调节", 850, 630, kRecBackdropId, windowrows::kRecControls,
                                         windowrows::kRecWells};

inline constexpr const WindowDesign* kSecondaryDesigns[] = {&kSetDesign, &kEffectDesign, &kRecDesign};

} // namespace orv
