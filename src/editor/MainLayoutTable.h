#pragma once

#include "MBtnFlag.h"
#include "MainBindingTable.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <span>

namespace orv {

// Where every control of the main window sits: its band of the window, its position, its caption
// and, for flag buttons, its pictures. The window is built from this table in one loop; a test walks
// it for overlaps and text that does not fit. Positions are in 96-DPI pixels inside the band.

// The bands of the window, top to bottom. The eight page panels share one rectangle.
enum class Area : std::uint8_t {
    Page0,
    Page1,
    Page2,
    Page3,
    Page4,
    Page5,
    Page6,
    Page7,
    MenuRow,     // the menu bar, the caption and cmdMinForm
    TopStrip,    // Picture2: the common levels, cmdPreShow, cmdLoad, cmdSaveDevice
    PageRow,     // the page buttons and the connection controls
    BottomStrip, // Picture4: the strip under the graph
};
inline constexpr int kAreaCount = 12;
inline constexpr Area PageArea(int page) { return static_cast<Area>(page); }
inline constexpr bool IsPageArea(Area a) { return static_cast<int>(a) < 8; }

// The window's fixed geometry: 980 wide; the graph takes the height the bands leave.
namespace WindowGeometry {
inline constexpr int kWidth = 980;
inline constexpr int kMinHeight = 520;
inline constexpr int kMenuRowHeight = 22;
inline constexpr int kTopStripHeight = 34;
inline constexpr int kPageRowHeight = 28;
inline constexpr int kPanelHeight = 241;
inline constexpr int kGraphGap = 2;
inline constexpr int kBottomStripHeight = 28;
// Everything above and below the graph: the graph is the client height less this.
inline constexpr int kAroundGraph = kMenuRowHeight + kTopStripHeight + kPageRowHeight + kPanelHeight + kGraphGap +
                                    kBottomStripHeight;
static_assert(kAroundGraph == 355);
inline constexpr int kPanelTop = kMenuRowHeight + kTopStripHeight + kPageRowHeight;
inline constexpr int kGraphTop = kPanelTop + kPanelHeight + kGraphGap;
// The height of the window on a screen this high: 520 + (screen - 520) / 2, never below 520.
int WindowHeightFor(int screenHeight);
} // namespace WindowGeometry

// The rectangle of a band in a client area of this size, and the graph's.
QRect AreaRect(Area area, QSize client);
QRect GraphRect(QSize client);
// The skin picture behind a band.
int AreaBackground(Area area);

enum class Family : std::uint8_t {
    Slider,     // MyScrollBar, keyed by its address
    Selector,   // MyComboBox, keyed by its address
    FlagButton, // MyBTN, keyed by its address
    Mute,       // MyMute, keyed by its index
    Button,     // a "Button" control, keyed by its ButtonName
    PushButton, // Command1 or Command5
};

enum class PushName : int { Command1, Command5 };

enum class CaptionSide : std::uint8_t { None, Above, Left, Right };
enum class Anchor : std::uint8_t { Left, Right }; // x counts from this edge of the band

// A caption's field: the skin face reaches 12 pixels above its baseline and 3 below it.
inline constexpr int kCaptionHeight = 15;
// Sliders that show nothing stand here, outside every band: bound, but out of sight and reach.
inline constexpr short kParkedX = -4000;

struct LayoutRow {
    Family family = Family::Slider;
    int key = 0;   // address, mute index, ButtonName or PushName
    int index = 0; // Button arrays: the index of the row's first button
    Area area = Area::Page0;
    short x = 0, y = 0;
    CaptionSide side = CaptionSide::None;
    short captionWidth = 0;        // Left and Right: the field's width; Above: 0 means the control's width
    const char* caption = nullptr; // nullptr: the catalogue's name of the address; "%n" numbers the row from 1
    const char* pictures = nullptr; // flag buttons: PNGIndexStr
    short actionType = 3;
    const char* special = nullptr; // flag buttons: SpecialFeature
    short count = 1;               // a row of several: consecutive addresses or indices
    short dx = 0, dy = 0;          // the step between them
    short bandGroup = -1;          // Effect page: the EQ group whose faders share the row's places
    Anchor anchor = Anchor::Left;
    short value = 0;               // flag buttons: the Value they show before anything sets it
    // What assistive technology calls the control, "|" between the controls of a row; nullptr: the
    // catalogue's name of the address, else the caption, else the label painted on its picture.
    const char* name = nullptr;
    ButtonKind kind = ButtonKind::ByAction; // flag buttons: what the control is to its user

    constexpr LayoutRow Caption(CaptionSide s, const char* text = nullptr, short width = 0) const {
        LayoutRow r = *this;
        r.side = s;
        r.caption = text;
        r.captionWidth = width;
        return r;
    }
    constexpr LayoutRow Pictures(const char* png, short action, const char* feature = nullptr) const {
        LayoutRow r = *this;
        r.pictures = png;
        r.actionType = action;
        r.special = feature;
        return r;
    }
    constexpr LayoutRow Repeat(short n, short stepX, short stepY = 0) const {
        LayoutRow r = *this;
        r.count = n;
        r.dx = stepX;
        r.dy = stepY;
        return r;
    }
    constexpr LayoutRow Group(short g) const {
        LayoutRow r = *this;
        r.bandGroup = g;
        return r;
    }
    constexpr LayoutRow Showing(short v) const {
        LayoutRow r = *this;
        r.value = v;
        return r;
    }
    constexpr LayoutRow Named(const char* n) const {
        LayoutRow r = *this;
        r.name = n;
        return r;
    }
    constexpr LayoutRow As(ButtonKind k) const {
        LayoutRow r = *this;
        r.kind = k;
        return r;
    }
    constexpr LayoutRow FromRight() const {
        LayoutRow r = *this;
        r.anchor = Anchor::Right;
        return r;
    }
    bool Parked() const { return x == kParkedX; }
};

// A group of controls: a well drawn behind them, with a title when it has one.
struct LayoutWell {
    Area area;
    short x, y, w, h;
    const char* title; // "" for none
};

std::span<const LayoutRow> MainLayout();
std::span<const LayoutWell> MainWells();

// The text a row's k-th control is captioned with (empty for none).
QString CaptionText(const LayoutRow& row, int k);
// The name assistive technology reads for a row's k-th control (see LayoutRow::name); empty when the
// control's own label names it.
QString AccessibleNameOf(const LayoutRow& row, int k);
// The address of a row's k-th control (bound families), else -1.
int RowAddress(const LayoutRow& row, int k);
// The field a caption is written in, beside a control at `control` (band coordinates).
QRect CaptionField(const LayoutRow& row, const QRect& control);
// The field of a well's title.
QRect WellTitleField(const LayoutWell& well);

} // namespace orv
