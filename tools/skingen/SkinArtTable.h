#pragma once

// The one table of the editor's skin pictures: every id the controls and the graph draw, with its
// role, its size in pixels and how the generator paints it. The generator (SkinGen) renders each
// row into <id>.png; the skin library embeds them as resources under :/skin/.

namespace orv::skinart {

// How a picture is painted.
enum class Art {
    ReadoutBox,       // dark window behind a slider readout
    LevelBackground,  // vertical level fader panel
    LevelFill,        // lit groove of the level fader, in the fader's own coordinates
    EqBackground,     // equaliser band fader panel (variant: 0 compact, 1 tall)
    EqFill,           // lit groove of the equaliser fader (variant: 0 compact, 1 tall)
    ThumbV,           // fader cap
    ThumbH,           // horizontal slider cap (variant 1: small slider)
    ShapeButton,      // band-shape button (variant: 0 peaking, 1 low shelf, 2 high shelf)
    BandSwitch,       // band on/off switch
    HBackground,      // horizontal slider panel (variant: 0 tall, 1 slim, 2 small with mute look,
                      // 3 the 25-pixel panels of forms 3 and 7, 4 the panel of form 4)
    HFill,            // lit groove of a horizontal slider (variant as HBackground)
    Knob,             // rotary knob cap, drawn rotated
    OffsetButton,     // +250 offset toggle of a level slider
    Label,            // fader label tag
    CommandButton,    // momentary command button
    Toggle,           // latching button with a lamp (variant: 0 amber, 1 red, 2 green, 3 cyan lamp)
    Switch,           // OFF/ON two-zone switch
    Tab,              // page tab
    RadioLamp,        // option-group lamp
    LedFlag,          // lamp-only flag (variant: 0 round lamp, 1 square lamp)
    PresetDisplay,    // preset-number display
    LinkIndicator,    // connection state
    ComboFrame,       // selector frame (variant: 0 wide, 1 short, 2 compact)
    ComboArrow,       // selector arrow (variant as ComboFrame)
    ComboItem,        // selector item picture carrying its text
    Veil,             // greyed face laid over a selector
    GraphBackground,  // response graph background, stretched
    BypassBanner,     // bypass notice over the graph
    MarkerLocked,     // band marker while the graph is locked or the band is off
    MarkerSelected,   // selected band marker carrying its number
    Marker,           // band marker carrying its number
    MinimiseButton,   // window minimise
    WindowBand,       // background of a band of the main window (variant: 0 page panel, 1 top strip,
                      // 2 page-button row, 3 strip under the graph, 4 menu row), stretched to its width
    WindowBackdrop,   // background of a secondary window with its captions (variant: 0 device control,
                      // 1 effect, 2 recording), painted from the window's design table
};

// The state a picture shows.
enum class Look { Normal, On, Pressed, Dance, Greyed, GreyedOn, Focus, Hidden, HiddenOn, Disabled, Muted };

struct SkinArt {
    int id;
    int width;
    int height;
    Art art;
    Look look;
    int variant;
    const char* text; // painted text, "" for none
    const char* role;
};

inline constexpr SkinArt kSkinArt[] = {
    // Sliders: readout windows.
    {101, 22, 14, Art::ReadoutBox, Look::Normal, 0, "", "small readout window (small slider, alternative slider)"},
    {138, 30, 14, Art::ReadoutBox, Look::Normal, 0, "", "readout window of the small horizontal slider"},
    {139, 56, 14, Art::ReadoutBox, Look::Normal, 0, "", "wide readout window of the compact horizontal slider"},
    {269, 30, 14, Art::ReadoutBox, Look::Normal, 0, "", "readout window (level faders, slim horizontal sliders)"},
    {382, 30, 14, Art::ReadoutBox, Look::Normal, 0, "", "readout window (tall horizontal slider, knob)"},
    // Level fader (recording window).
    {104, 74, 178, Art::LevelBackground, Look::Normal, 0, "", "level fader panel, drawn at (0, 2)"},
    {103, 74, 180, Art::LevelFill, Look::Normal, 0, "", "lit groove of the level fader"},
    {308, 11, 10, Art::OffsetButton, Look::On, 0, "", "offset button, offset set"},
    {309, 11, 10, Art::OffsetButton, Look::Pressed, 1, "", "offset button, offset set, held down"},
    {310, 11, 10, Art::OffsetButton, Look::Normal, 0, "", "offset button, offset clear"},
    {311, 11, 10, Art::OffsetButton, Look::Pressed, 0, "", "offset button, offset clear, held down"},
    // Fader caps.
    {102, 24, 16, Art::ThumbV, Look::Normal, 0, "", "fader cap"},
    {107, 24, 16, Art::ThumbV, Look::Greyed, 0, "", "fader cap, greyed"},
    {270, 24, 16, Art::ThumbV, Look::Focus, 0, "", "fader cap, selected band"},
    {137, 15, 22, Art::ThumbH, Look::Normal, 0, "", "horizontal slider cap"},
    {108, 15, 22, Art::ThumbH, Look::Greyed, 0, "", "horizontal slider cap, greyed"},
    {383, 15, 22, Art::ThumbH, Look::Normal, 1, "", "small slider cap"},
    // Fader labels.
    {105, 28, 14, Art::Label, Look::Normal, 0, "电平", "fader label (default)"},
    {106, 28, 14, Art::Label, Look::Normal, 0, "混响", "fader label"},
    {109, 28, 14, Art::Label, Look::Normal, 0, "回声", "fader label"},
    {110, 28, 14, Art::Label, Look::Normal, 0, "话筒", "fader label"},
    {111, 28, 14, Art::Label, Look::Normal, 0, "音乐", "fader label"},
    // Equaliser band fader.
    {113, 43, 178, Art::EqBackground, Look::Normal, 0, "", "equaliser fader panel, compact"},
    {374, 43, 224, Art::EqBackground, Look::Normal, 1, "", "equaliser fader panel, tall"},
    {112, 43, 178, Art::EqFill, Look::Normal, 0, "", "equaliser fader fill, singing, compact"},
    {375, 43, 224, Art::EqFill, Look::Normal, 1, "", "equaliser fader fill, singing, tall"},
    {276, 43, 178, Art::EqFill, Look::Dance, 0, "", "equaliser fader fill, dance, compact"},
    {376, 43, 224, Art::EqFill, Look::Dance, 1, "", "equaliser fader fill, dance, tall"},
    {272, 43, 178, Art::EqFill, Look::Greyed, 0, "", "equaliser fader fill, greyed or band off, compact"},
    {377, 43, 224, Art::EqFill, Look::Greyed, 1, "", "equaliser fader fill, greyed or band off, tall"},
    {129, 16, 18, Art::ShapeButton, Look::On, 0, "", "peaking shape, chosen"},
    {130, 16, 18, Art::ShapeButton, Look::Normal, 0, "", "peaking shape"},
    {131, 16, 18, Art::ShapeButton, Look::On, 1, "", "low-shelf shape, chosen"},
    {132, 16, 18, Art::ShapeButton, Look::Normal, 1, "", "low-shelf shape"},
    {133, 16, 18, Art::ShapeButton, Look::On, 2, "", "high-shelf shape, chosen"},
    {134, 16, 18, Art::ShapeButton, Look::Normal, 2, "", "high-shelf shape"},
    {300, 16, 18, Art::ShapeButton, Look::GreyedOn, 0, "", "peaking shape, chosen, greyed"},
    {301, 16, 18, Art::ShapeButton, Look::GreyedOn, 1, "", "low-shelf shape, chosen, greyed"},
    {302, 16, 18, Art::ShapeButton, Look::GreyedOn, 2, "", "high-shelf shape, chosen, greyed"},
    {294, 22, 11, Art::BandSwitch, Look::On, 0, "", "band switch, band on"},
    {295, 22, 11, Art::BandSwitch, Look::Normal, 0, "", "band switch, band off"},
    // Horizontal sliders.
    {135, 150, 40, Art::HBackground, Look::Normal, 0, "", "tall horizontal slider panel"},
    {136, 150, 40, Art::HFill, Look::Normal, 0, "", "tall horizontal slider fill, singing"},
    {275, 150, 40, Art::HFill, Look::Dance, 0, "", "tall horizontal slider fill, dance"},
    {271, 150, 40, Art::HFill, Look::Greyed, 0, "", "tall horizontal slider fill, greyed"},
    {140, 170, 30, Art::HBackground, Look::Normal, 1, "", "slim horizontal slider panel"},
    {141, 170, 30, Art::HFill, Look::Normal, 1, "", "slim horizontal slider fill, singing"},
    {277, 170, 30, Art::HFill, Look::Dance, 1, "", "slim horizontal slider fill, dance"},
    {273, 170, 30, Art::HFill, Look::Greyed, 1, "", "slim horizontal slider fill, greyed"},
    {220, 162, 28, Art::HBackground, Look::Normal, 2, "", "small slider panel"},
    {221, 162, 28, Art::HFill, Look::Normal, 2, "", "small slider fill"},
    {274, 162, 28, Art::HFill, Look::Muted, 2, "", "small slider fill, muted"},
    {182, 102, 102, Art::Knob, Look::Normal, 0, "", "rotary knob cap"},
    // Flag buttons.
    {142, 36, 18, Art::Switch, Look::Normal, 0, "", "OFF/ON switch, off"},
    {143, 36, 18, Art::Switch, Look::On, 0, "", "OFF/ON switch, on"},
    {304, 36, 18, Art::Switch, Look::Hidden, 0, "", "OFF/ON switch, off, hidden item"},
    {305, 36, 18, Art::Switch, Look::HiddenOn, 0, "", "OFF/ON switch, on, hidden item"},
    {292, 44, 20, Art::Toggle, Look::Normal, 1, "静音", "mute flag, off"},
    {293, 44, 20, Art::Toggle, Look::On, 1, "静音", "mute flag, muted"},
    {190, 60, 24, Art::Toggle, Look::Normal, 0, "直通", "bypass flag, off"},
    {191, 60, 24, Art::Toggle, Look::On, 0, "直通", "bypass flag, on"},
    {298, 44, 20, Art::Toggle, Look::Normal, 2, "ON", "group flag, off"},
    {299, 44, 20, Art::Toggle, Look::On, 2, "ON", "group flag, on"},
    {378, 24, 20, Art::LedFlag, Look::Normal, 0, "", "target flag, off"},
    {379, 24, 20, Art::LedFlag, Look::On, 0, "", "target flag, on"},
    {198, 24, 20, Art::LedFlag, Look::Hidden, 0, "", "target flag, off, hidden item"},
    {199, 24, 20, Art::LedFlag, Look::HiddenOn, 0, "", "target flag, on, hidden item"},
    {380, 24, 20, Art::LedFlag, Look::Normal, 1, "", "square target flag, off"},
    {381, 24, 20, Art::LedFlag, Look::On, 1, "", "square target flag, on"},
    {196, 24, 20, Art::LedFlag, Look::Hidden, 1, "", "square target flag, off, hidden item"},
    {197, 24, 20, Art::LedFlag, Look::HiddenOn, 1, "", "square target flag, on, hidden item"},
    {188, 60, 24, Art::CommandButton, Look::Normal, 0, "复位", "reset"},
    {189, 60, 24, Art::CommandButton, Look::Pressed, 0, "复位", "reset, held down"},
    {192, 60, 24, Art::CommandButton, Look::Normal, 0, "重做", "redo"},
    {193, 60, 24, Art::CommandButton, Look::Pressed, 0, "重做", "redo, held down"},
    {194, 60, 24, Art::CommandButton, Look::Normal, 0, "撤销", "undo"},
    {195, 60, 24, Art::CommandButton, Look::Pressed, 0, "撤销", "undo, held down"},
    {389, 60, 24, Art::CommandButton, Look::Normal, 0, "调用", "recall a preset"},
    {390, 60, 24, Art::CommandButton, Look::Pressed, 0, "调用", "recall a preset, held down"},
    {391, 60, 24, Art::CommandButton, Look::Normal, 0, "保存", "store into a preset"},
    {392, 60, 24, Art::CommandButton, Look::Pressed, 0, "保存", "store into a preset, held down"},
    {312, 80, 24, Art::CommandButton, Look::Normal, 0, "专业设置", "effect settings"},
    {313, 80, 24, Art::CommandButton, Look::Pressed, 0, "专业设置", "effect settings, held down"},
    {317, 80, 24, Art::CommandButton, Look::Disabled, 0, "专业设置", "effect settings, disabled"},
    {395, 60, 24, Art::CommandButton, Look::Normal, 0, "模式复制", "copy the mode into the other"},
    {396, 60, 24, Art::CommandButton, Look::Pressed, 0, "模式复制", "copy the mode into the other, held down"},
    {397, 60, 24, Art::Toggle, Look::Normal, 3, "演唱", "singing mode, not chosen"},
    {398, 60, 24, Art::Toggle, Look::On, 3, "演唱", "singing mode, chosen"},
    {399, 60, 24, Art::Toggle, Look::Normal, 0, "劲舞", "dance mode, not chosen"},
    {400, 60, 24, Art::Toggle, Look::On, 0, "劲舞", "dance mode, chosen"},
    {401, 60, 24, Art::Toggle, Look::Normal, 2, "手动", "manual mode switching, not chosen"},
    {402, 60, 24, Art::Toggle, Look::On, 2, "手动", "manual mode switching, chosen"},
    {403, 60, 24, Art::Toggle, Look::Normal, 2, "自动", "automatic mode switching, not chosen"},
    {404, 60, 24, Art::Toggle, Look::On, 2, "自动", "automatic mode switching, chosen"},
    {216, 24, 20, Art::MinimiseButton, Look::Normal, 0, "", "minimise"},
    {217, 24, 20, Art::MinimiseButton, Look::Pressed, 0, "", "minimise, held down"},
    {158, 88, 28, Art::Tab, Look::Normal, 0, "音乐", "page tab 0"},
    {159, 88, 28, Art::Tab, Look::On, 0, "音乐", "page tab 0, shown"},
    {160, 88, 28, Art::Tab, Look::Normal, 0, "话筒1.2", "page tab 1"},
    {161, 88, 28, Art::Tab, Look::On, 0, "话筒1.2", "page tab 1, shown"},
    {162, 88, 28, Art::Tab, Look::Normal, 0, "话筒3.4", "page tab 2"},
    {163, 88, 28, Art::Tab, Look::On, 0, "话筒3.4", "page tab 2, shown"},
    {385, 88, 28, Art::Tab, Look::Disabled, 0, "话筒3.4", "page tab 2, disabled"},
    {164, 88, 28, Art::Tab, Look::Normal, 0, "效果", "page tab 3"},
    {165, 88, 28, Art::Tab, Look::On, 0, "效果", "page tab 3, shown"},
    {166, 88, 28, Art::Tab, Look::Normal, 0, "主输出", "page tab 4"},
    {167, 88, 28, Art::Tab, Look::On, 0, "主输出", "page tab 4, shown"},
    {170, 88, 28, Art::Tab, Look::Normal, 0, "辅助输出", "page tab 5"},
    {171, 88, 28, Art::Tab, Look::On, 0, "辅助输出", "page tab 5, shown"},
    {386, 88, 28, Art::Tab, Look::Disabled, 0, "辅助输出", "page tab 5, disabled"},
    {168, 88, 28, Art::Tab, Look::Normal, 0, "中置输出", "page tab 6"},
    {169, 88, 28, Art::Tab, Look::On, 0, "中置输出", "page tab 6, shown"},
    {172, 88, 28, Art::Tab, Look::Normal, 0, "超低输出", "page tab 7"},
    {173, 88, 28, Art::Tab, Look::On, 0, "超低输出", "page tab 7, shown"},
    {174, 88, 28, Art::Tab, Look::Normal, 1, "录音", "recording window"},
    {175, 88, 28, Art::Tab, Look::On, 1, "录音", "recording window, held down"},
    {387, 88, 28, Art::Tab, Look::Disabled, 1, "录音", "recording window, disabled"},
    {218, 20, 20, Art::RadioLamp, Look::Normal, 0, "", "option lamp, not chosen"},
    {219, 20, 20, Art::RadioLamp, Look::On, 0, "", "option lamp, chosen"},
    {388, 20, 20, Art::RadioLamp, Look::Disabled, 0, "", "option lamp, disabled"},
    {240, 64, 28, Art::PresetDisplay, Look::Normal, 0, "POP", "preset display 0"},
    {241, 64, 28, Art::PresetDisplay, Look::Normal, 0, "PRO", "preset display 1"},
    {242, 64, 28, Art::PresetDisplay, Look::Normal, 0, "STE", "preset display 2"},
    {243, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P01", "preset display 3"},
    {244, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P02", "preset display 4"},
    {245, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P03", "preset display 5"},
    {246, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P04", "preset display 6"},
    {247, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P05", "preset display 7"},
    {248, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P06", "preset display 8"},
    {249, 64, 28, Art::PresetDisplay, Look::Normal, 0, "P07", "preset display 9"},
    {250, 64, 28, Art::PresetDisplay, Look::Greyed, 0, "---", "preset display, no preset"},
    {361, 72, 24, Art::LinkIndicator, Look::Normal, 0, "未联机", "connection: no device"},
    {362, 72, 24, Art::LinkIndicator, Look::On, 0, "已联机", "connection: connected"},
    {359, 72, 24, Art::LinkIndicator, Look::Dance, 0, "脱机", "connection: offline mode"},
    // Drop-down selectors.
    {150, 132, 21, Art::ComboFrame, Look::Normal, 0, "", "wide selector frame, drawn at (3, 0)"},
    {151, 14, 10, Art::ComboArrow, Look::Normal, 0, "", "wide selector arrow"},
    {152, 14, 10, Art::ComboArrow, Look::Pressed, 0, "", "wide selector arrow, held down"},
    {153, 108, 13, Art::ComboItem, Look::Normal, 0, "LinkWitz 48dB", "crossover item 0"},
    {154, 108, 13, Art::ComboItem, Look::Normal, 0, "LinkWitz 24dB", "crossover item 1"},
    {155, 108, 13, Art::ComboItem, Look::Normal, 0, "ButterWorth 12dB", "crossover item 2"},
    {156, 108, 13, Art::ComboItem, Look::Normal, 0, "Bessel 24dB", "crossover item 3"},
    {157, 108, 13, Art::ComboItem, Look::Normal, 0, "Bessel 12dB", "crossover item 4"},
    {224, 108, 13, Art::ComboItem, Look::Normal, 0, "ButterWorth 12dB", "two-entry crossover item 0"},
    {225, 108, 13, Art::ComboItem, Look::Normal, 0, "ButterWorth 24dB", "two-entry crossover item 1"},
    {384, 87, 20, Art::ComboFrame, Look::Normal, 1, "", "short selector frame"},
    {227, 10, 8, Art::ComboArrow, Look::Normal, 1, "", "short selector arrow"},
    {228, 10, 8, Art::ComboArrow, Look::Pressed, 1, "", "short selector arrow, held down"},
    {393, 70, 21, Art::ComboFrame, Look::Normal, 2, "", "compact selector frame"},
    {394, 14, 16, Art::ComboArrow, Look::Normal, 2, "", "compact selector arrow"},
    {229, 72, 20, Art::ComboItem, Look::Normal, 1, "POP", "preset item 0"},
    {230, 72, 20, Art::ComboItem, Look::Normal, 1, "PRO", "preset item 1"},
    {231, 72, 20, Art::ComboItem, Look::Normal, 1, "STE", "preset item 2"},
    {232, 72, 20, Art::ComboItem, Look::Normal, 1, "P01", "preset item 3"},
    {233, 72, 20, Art::ComboItem, Look::Normal, 1, "P02", "preset item 4"},
    {234, 72, 20, Art::ComboItem, Look::Normal, 1, "P03", "preset item 5"},
    {235, 72, 20, Art::ComboItem, Look::Normal, 1, "P04", "preset item 6"},
    {236, 72, 20, Art::ComboItem, Look::Normal, 1, "P05", "preset item 7"},
    {237, 72, 20, Art::ComboItem, Look::Normal, 1, "P06", "preset item 8"},
    {238, 72, 20, Art::ComboItem, Look::Normal, 1, "P07", "preset item 9"},
    {318, 64, 14, Art::ComboItem, Look::Normal, 2, "用户定义", "room type 0"},
    {319, 64, 14, Art::ComboItem, Look::Normal, 2, "房间", "room type 1"},
    {320, 64, 14, Art::ComboItem, Look::Normal, 2, "小厅", "room type 2"},
    {321, 64, 14, Art::ComboItem, Look::Normal, 2, "大厅", "room type 3"},
    {322, 64, 14, Art::ComboItem, Look::Normal, 2, "人声", "room type 4"},
    {363, 72, 20, Art::ComboItem, Look::Normal, 1, "自动", "automatic/manual item 0"},
    {364, 72, 20, Art::ComboItem, Look::Normal, 1, "手动", "automatic/manual item 1"},
    {365, 72, 20, Art::ComboItem, Look::Normal, 1, "关", "off/1/2/3 item 0"},
    {366, 72, 20, Art::ComboItem, Look::Normal, 1, "1", "off/1/2/3 item 1"},
    {367, 72, 20, Art::ComboItem, Look::Normal, 1, "2", "off/1/2/3 item 2"},
    {368, 72, 20, Art::ComboItem, Look::Normal, 1, "3", "off/1/2/3 item 3"},
    {369, 72, 20, Art::ComboItem, Look::Normal, 1, "-6dB", "level trim item 0"},
    {370, 72, 20, Art::ComboItem, Look::Normal, 1, "-3dB", "level trim item 1"},
    {371, 72, 20, Art::ComboItem, Look::Normal, 1, "0dB", "level trim item 2"},
    {372, 72, 20, Art::ComboItem, Look::Normal, 1, "+3dB", "level trim item 3"},
    {316, 138, 21, Art::Veil, Look::Greyed, 0, "", "greyed face over a disabled or hidden selector"},
    // Backgrounds of the main window's bands, stretched to the window's width.
    {410, 980, 241, Art::WindowBand, Look::Normal, 0, "", "page panel"},
    {411, 980, 34, Art::WindowBand, Look::Normal, 1, "", "top strip"},
    {412, 980, 28, Art::WindowBand, Look::Normal, 2, "", "page-button row"},
    {413, 980, 28, Art::WindowBand, Look::Normal, 3, "", "strip under the graph"},
    {414, 980, 22, Art::WindowBand, Look::Normal, 4, "", "menu row"},
    // Backgrounds of the secondary windows, with the captions of their controls.
    {420, 720, 230, Art::WindowBackdrop, Look::Normal, 0, "", "device control window"},
    {421, 744, 223, Art::WindowBackdrop, Look::Normal, 1, "", "effect window"},
    {422, 850, 630, Art::WindowBackdrop, Look::Normal, 2, "", "recording window"},
    // Response graph.
    {303, 320, 200, Art::GraphBackground, Look::Normal, 0, "", "graph background, stretched to the graph"},
    {226, 200, 40, Art::BypassBanner, Look::Normal, 0, "BYPASS  直通", "bypass notice over the graph"},
    {279, 12, 12, Art::MarkerLocked, Look::Greyed, 0, "", "band marker, locked or band off"},
#define ORV_MARKERS(t, label)                                                                                   \
    {325 + (t), 32, 32, Art::MarkerSelected, Look::On, t, label, "selected band marker"},                          \
        {342 + (t), 16, 16, Art::Marker, Look::Normal, t, label, "band marker"},
    ORV_MARKERS(0, "1") ORV_MARKERS(1, "2") ORV_MARKERS(2, "3") ORV_MARKERS(3, "4") ORV_MARKERS(4, "5")
    ORV_MARKERS(5, "6") ORV_MARKERS(6, "7") ORV_MARKERS(7, "8") ORV_MARKERS(8, "9") ORV_MARKERS(9, "10")
    ORV_MARKERS(10, "11") ORV_MARKERS(11, "12") ORV_MARKERS(12, "13") ORV_MARKERS(13, "14")
    ORV_MARKERS(14, "15") ORV_MARKERS(15, "LP") ORV_MARKERS(16, "HP")
#undef ORV_MARKERS
};

inline constexpr int kSkinArtCount = static_cast<int>(sizeof(kSkinArt) / sizeof(kSkinArt[0]));

// Pictures of an id above painted again at another size, for a control that draws that id at a size
// of its own: the slider forms 3, 4 and 7 (and form 2 with HScrollSize 3) share their panels and
// fills with form 2's other sizes, which do not fit them. Drawn at exactly this size, the id shows this picture instead of a stretched one.
inline constexpr SkinArt kSkinArtSized[] = {
    {135, 184, 25, Art::HBackground, Look::Normal, 3, "", "compact horizontal slider panel (form 3)"},
    {135, 174, 25, Art::HBackground, Look::Normal, 3, "", "alternative horizontal slider panel (form 7)"},
    {140, 124, 42, Art::HBackground, Look::Normal, 4, "", "small horizontal slider panel (form 4)"},
    {140, 180, 26, Art::HBackground, Look::Normal, 1, "", "slim horizontal slider panel with offset button (form 2, HScrollSize 3)"},
    {141, 124, 42, Art::HFill, Look::Normal, 4, "", "small horizontal slider fill, singing (form 4)"},
    {277, 124, 42, Art::HFill, Look::Dance, 4, "", "small horizontal slider fill, dance (form 4)"},
    {273, 124, 42, Art::HFill, Look::Greyed, 4, "", "small horizontal slider fill, greyed (form 4)"},
    // The secondary windows' backgrounds at twice their size, for a display at 200 %: sharp captions.
    {420, 1440, 460, Art::WindowBackdrop, Look::Normal, 0, "", "device control window at 200 %"},
    {421, 1488, 446, Art::WindowBackdrop, Look::Normal, 1, "", "effect window at 200 %"},
    {422, 1700, 1260, Art::WindowBackdrop, Look::Normal, 2, "", "recording window at 200 %"},
};

inline constexpr int kSkinArtSizedCount = static_cast<int>(sizeof(kSkinArtSized) / sizeof(kSkinArtSized[0]));

inline constexpr const SkinArt* FindSkinArt(int id) {
    for (const auto& a : kSkinArt)
        if (a.id == id) return &a;
    return nullptr;
}

} // namespace orv::skinart
