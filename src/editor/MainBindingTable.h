#pragma once

#include "MScrollBar.h"

#include <array>
#include <string>
#include <string_view>

namespace orv {

// The design data of the main window's bound controls: every slider of the control array
// MyScrollBar with its binding tag and configuration, the selectors MyComboBox, the flag buttons
// MyBTN and the mute buttons MyMute. The window reads it once, at load.

inline constexpr int kMainSliderCount = 183;
inline constexpr int kMainSelectorCount = 6;
inline constexpr int kMainFlagButtonCount = 8;
inline constexpr int kMainMuteCount = 6;

// Slider indices the window and the band group read by number.
namespace SliderIndex {
inline constexpr int CommonLevel0 = 0; // 0..2: the common level sliders of the top strip
inline constexpr int ReverbLowCut = 135;
inline constexpr int ReverbTime = 138;
inline constexpr int ReverbPreDelay = 139;
inline constexpr int ReverbHighCut = 140;
inline constexpr int EffectEqFirst = 157; // 157..171: echo, reverb and effect EQ, five each
inline constexpr int EffectEqCount = 15;
} // namespace SliderIndex

// A run of consecutive addresses, first..last.
struct AddrRun {
    int first = -1;
    int last = -1;
};

// One configuration of sliders, exactly as the design lists them: the form and scale shared by all
// of them, the tag kind, the addresses they are bound to and, for sliders that show a mute flag, the
// flag's address for each of them in order.
struct SliderConfigRow {
    int ScrollBarType;
    int ValueType;
    int MaxValue;
    int HScrollSize;
    bool TVisible;
    int LabelID;
    int EQNormalStyle;
    const char* tagKind;
    std::array<AddrRun, 7> addresses;
    std::array<int, 6> muteRamIndex;
};

extern const std::array<SliderConfigRow, 30> kSliderConfigs;

// The address of each slider of MyScrollBar, by index.
extern const std::array<int, kMainSliderCount> kSliderOrder;

// One slider as the window builds it.
struct MainSliderBinding {
    int index = 0;
    int addr = -1;
    std::string tag;
    MScrollBarDesign design;
};
// All 183, by index; built once from the two tables above.
const std::array<MainSliderBinding, kMainSliderCount>& MainSliderBindings();
// The index of the slider bound to addr, or -1.
int MainSliderIndexOf(int addr);

struct MainSelectorBinding {
    const char* tag;
    int showType;
    const char* specialFeature; // the band number of a crossover type, or "RevSelect"
};
extern const std::array<MainSelectorBinding, kMainSelectorCount> kMainSelectors;

// Tags of MyBTN(0..7) and MyMute(0..5). A mute's tag is a bare number: its handler turns the tag
// itself into the flag's address.
extern const std::array<const char*, kMainFlagButtonCount> kMainFlagButtonTags;
extern const std::array<const char*, kMainMuteCount> kMainMuteTags;
// The flag address MyMute(index) writes: its tag read as a hexadecimal number (2576..2581).
int MuteAddress(int index);

// The plain command buttons and button arrays, all tagged "Button": not bound; the window
// prepares their backgrounds at its first activation.
enum class ButtonName : int {
    MBtnFlag2,
    Command3,
    cmdBassAutoControl,
    OptionFBX2,
    OptionFBX,
    OptionInput,
    cmdModeCopy,
    cmdBassMode,
    cmdBassAutoControl2,
    cmdReset,
    cmdByPass,
    cmdRedo,
    cmdUndo,
    cmdPreShow,
    cmdLoad,
    SingleMute,
    cmdSaveDevice,
    cmdPage,
    cmdRecordPage,
    cmdMinForm,
    cmdConnectStatus,
};
inline constexpr int kButtonNameCount = 21;

struct ButtonArray {
    ButtonName name;
    const char* text; // the control's name in code
    int count;        // 1 for a single button
};
extern const std::array<ButtonArray, kButtonNameCount> kButtonArrays;
const ButtonArray& ButtonArrayOf(ButtonName name);

inline constexpr std::string_view kButtonTag = "Button";

} // namespace orv
