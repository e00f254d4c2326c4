#pragma once

#include "MainBindingTable.h"
#include "MainLayoutTable.h"

#include <QPoint>

#include <array>
#include <utility>
#include <vector>

class QFont;
class QPushButton;
class QWidget;

namespace orv {

class BoundControl;
class C_ProgressBar;
class ControlContext;
class MBtnFlag;
class MComboBox;
class MScrollBar;
class SkinPanel;

// The controls of the main window by the names the handlers use, and the bands that hold them.
// Built once by BuildMainControls; the window owns the widgets.
struct MainControls {
    std::array<MScrollBar*, kMainSliderCount> MyScrollBar{};
    std::array<MComboBox*, kMainSelectorCount> MyComboBox{};
    std::array<MBtnFlag*, kMainFlagButtonCount> MyBTN{};
    std::array<MBtnFlag*, kMainMuteCount> MyMute{};

    MBtnFlag* MBtnFlag2 = nullptr;
    std::array<MBtnFlag*, 3> Command3{};
    MBtnFlag* cmdBassAutoControl = nullptr;
    std::array<MBtnFlag*, 4> OptionFBX2{};
    std::array<MBtnFlag*, 4> OptionFBX{};
    std::array<MBtnFlag*, 3> OptionInput{};
    MBtnFlag* cmdModeCopy = nullptr;
    std::array<MBtnFlag*, 2> cmdBassMode{};
    std::array<MBtnFlag*, 2> cmdBassAutoControl2{};
    MBtnFlag* cmdReset = nullptr;
    MBtnFlag* cmdByPass = nullptr;
    MBtnFlag* cmdRedo = nullptr;
    MBtnFlag* cmdUndo = nullptr;
    MBtnFlag* cmdPreShow = nullptr;
    MBtnFlag* cmdLoad = nullptr;
    std::array<MBtnFlag*, 3> SingleMute{};
    MBtnFlag* cmdSaveDevice = nullptr;
    std::array<MBtnFlag*, 8> cmdPage{};
    MBtnFlag* cmdRecordPage = nullptr;
    MBtnFlag* cmdMinForm = nullptr;
    MBtnFlag* cmdConnectStatus = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    // Over the graph while the editor talks to the device at length.
    C_ProgressBar* C_ProgressBar1 = nullptr;

    // The bands: PictureMode(0..7) are the page panels, Picture2 the top strip, Picture4 the strip
    // under the graph.
    std::array<SkinPanel*, kAreaCount> areas{};
    SkinPanel* PictureMode(int page) const { return areas[static_cast<std::size_t>(page)]; }
    SkinPanel* Area(orv::Area a) const { return areas[static_cast<std::size_t>(a)]; }

    // Controls placed from the band's right edge, with their distance from it.
    std::vector<std::pair<QWidget*, int>> rightAnchored;
    // The five places of the Effect page's EQ group.
    std::array<QPoint, 5> bandSlots{};

    // Every control in the order the table lists them (the order they read in), with its band; the
    // keyboard stops at those that take the focus.
    std::vector<std::pair<orv::Area, QWidget*>> focusOrder;
    // The Tab order of the window: the bands top to bottom, the graph before the strip under it.
    std::vector<QWidget*> TabOrder(QWidget* graph) const;

    // Every flag button tagged "Button", in the order of the binding table.
    std::vector<MBtnFlag*> ButtonTagged;
    // The slot of a "Button" control.
    MBtnFlag*& Button(ButtonName name, int index);

    // The sliders, flag buttons MyBTN and selectors bound to addresses first..last, in that order.
    std::vector<BoundControl*> BoundIn(int first, int last) const;
    // MyMute buttons that sit on page p (4: 0 and 1; 5: 2 and 3; 6: 4; 7: 5).
    std::vector<MBtnFlag*> PageMutes(int page) const;
    // The slider bound to addr (lowest index), or nullptr.
    MScrollBar* SliderAt(int addr) const;
    // Common level slider 0..2 of the top strip (music, microphone, effect).
    MScrollBar* CommonLevel(int i) const { return MyScrollBar.at(static_cast<std::size_t>(SliderIndex::CommonLevel0 + i)); }
};

// The face of the window's own texts: menus, captions of plain buttons, the caption line.
const QFont& EditorUiFont();

// Creates the bands as children of `window` and every control of the layout table in them, in one
// pass over the table. Controls get their design data, their tag and the editor's context.
void BuildMainControls(QWidget& window, MainControls& c, ControlContext& context);

} // namespace orv
