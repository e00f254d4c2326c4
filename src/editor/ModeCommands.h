#pragma once

#include "EditorCore.h"
#include "frmExitSave.h"

#include <string>

namespace orv {

inline constexpr const char* kStoreDoneText = "写入完成!";
inline constexpr const char* kDeviceOfflineText = "设备未联机！无法进行该操作。";
inline constexpr const char* kAutoModeLockedText = "处于自动控制时，演唱与劲舞模式不可以手动切换!";

// The main window's commands on whole modes and presets: recall a device preset, store the device's
// settings into a user preset, open a preset file into the device, save the table as a file, switch
// between singing and dance and the device's automatic switching, copy one mode into the other,
// reset the page's equaliser, undo and redo, and the About box.
class ModeCommands {
public:
    ModeCommands(EditorCore& core, EditorWindow& window) : core_(core), window_(window) {}

    // Recall menu "调用菜单": preset 0..9.
    void cmdModeLoad_Click(int index);
    // Store menu "保存菜单": user preset 0..6, device preset index + 3.
    void cmdModeSave_Click(int index);
    // The file commands; presetBase is the folder that holds "mode".
    void cmdOpen_Click(const std::string& presetBase);
    void cmdSave_Click(const std::string& presetBase);

    void cmdBassMode_Click(int index);
    void cmdBassAutoControl_Click();
    void cmdBassAutoControl2_Click(int index);
    void cmdModeCopy_Click();
    void cmdReset_Click();
    void cmdUndo_Click();
    void cmdRedo_Click();
    void CmdAbout_Click();

    // The About box's text: the program, the device it edits, the device connected, the licence.
    std::string AboutText() const;

private:
    // After either automatic-control switch: the mode buttons, the table, the history, the page, the device.
    void ApplyAutoModeControl();
    void ShowBusy(bool busy);

    EditorCore& core_;
    EditorWindow& window_;
};

} // namespace orv
