/*
 * Handlers for the main window's commands on whole modes and presets. Each handler checks its
 * input and the device link first. It then changes the parameter model and the window's controls
 * together, and sends the device the changed parameter only while the link is online. Mode and
 * automatic-control changes clear the undo history and redraw the page, because undo steps
 * recorded before the change no longer fit the table. Long device exchanges disable the main
 * window so that no second command can start during them.
 */
#include "ModeCommands.h"

#include "C_ProgressBar.h"
#include "Communications.h"
#include "GraphWidget.h"
#include "MBtnFlag.h"
#include "MainControls.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "UndoHistory.h"
#include "UserInterface.h"

#include <filesystem>

namespace orv {

namespace {

// The error_code overload does not throw: a path that cannot be checked counts as no file, and the
// caller then quietly does nothing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

// The progress bar is raised above its sibling widgets so it is drawn on top of the disabled
// window.
void ModeCommands::ShowBusy(bool busy) {
    window_.SetMainWindowEnabled(!busy);
    C_ProgressBar* bar = core_.controls.C_ProgressBar1;
    bar->setVisible(busy);
    if (busy) bar->raise();
}

void ModeCommands::cmdModeLoad_Click(int index) {
    // Out-of-range indices and an offline link do nothing. CurrentPreset is set before the read,
    // so it already holds the preset the reply fills.
    if (index < 0 || index >= kPresetCount || !core_.link.Online) return;
    core_.model.CurrentPreset = index;
    core_.link.ReadPreset(index, false, ReadBlock);
}

void ModeCommands::cmdModeSave_Click(int index) {
    if (index < 0 || index >= kUserPresetCount) return;
    // The rights come from the password window and every preset read.
    if (GuestRights(core_.model)) {
        core_.ui.Tell(kGuestRefusedText);
        return;
    }
    if (core_.link.Online) {
        ShowBusy(true);
        // The menu index counts from the first user preset: index 0 stores into kFirstUserPreset,
        // index 1 into the next, and so on.
        const int preset = index + kFirstUserPreset;
        // The model and cmdPreShow follow the store only when the device accepts it; a refused
        // store leaves both as they were.
        if (core_.link.SendCommand(StorePreset, preset, 0)) {
            core_.model.CurrentPreset = preset;
            core_.controls.cmdPreShow->SetValue(preset);
            core_.ui.Tell(kStoreDoneText);
        }
    }
    // This runs on every path past the guest check, so an offline store also leaves the window
    // enabled.
    ShowBusy(false);
}

void ModeCommands::cmdOpen_Click(const std::string& presetBase) {
    if (!core_.link.Online) {
        core_.ui.Tell(kDeviceOfflineText);
        return;
    }
    const std::string path = AskOpenPath(core_.ui, kPresetExtension, presetBase);
    if (path.empty() || !IsFile(path)) return;
    // A file the reader refuses has been told; nothing goes to the device.
    if (!LoadPresetFile(path, core_.model, core_.ui)) return;
    // The file has just replaced the table, so undo steps recorded against the old values no
    // longer apply.
    core_.undo.ClearHistory();
    const int preset = core_.model.CurrentPreset;
    // The preset is read back only when the write succeeded.
    if (core_.link.WritePreset(preset)) core_.link.ReadPreset(preset, false, ReadBackBlock);
}

void ModeCommands::cmdSave_Click(const std::string& presetBase) {
    const std::string chosen = AskSavePath(core_.ui, kPresetExtension, presetBase);
    if (chosen.empty()) return;
    // For example, a chosen name without the extension gets it added here, so path differs from
    // chosen. A chosen name that already has it stays the same, and the dialog's own overwrite
    // question is enough.
    const std::string path = WithPresetExtension(chosen);
    // The dialog asked about the name it was given; a file under the name with the extension added
    // has not been asked about yet.
    if (path != chosen && IsFile(path) && !core_.ui.Ask(kOverwriteModeText)) return;
    SavePresetFile(path, core_.model, core_.ui);
}

void ModeCommands::cmdBassMode_Click(int index) {
    if (index != 0 && index != 1) return;
    MainControls& c = core_.controls;
    ParamModel& m = core_.model;
    // While the device switches modes on its own, neither mode button may change anything.
    if (m.AutoModeControl == 1) {
        core_.ui.Tell(kAutoModeLockedText);
        return;
    }
    // The two mode buttons act as a pair: choosing index 1 sets button 1 to 1 and button 0 to 0.
    c.cmdBassMode[static_cast<std::size_t>(index)]->SetValue(1);
    c.cmdBassMode[static_cast<std::size_t>(1 - index)]->SetValue(0);
    m.CurrentMode = static_cast<std::uint8_t>(index);
    m.ParamTable.at(kSingingSlot, SystemAddr::CurrentMode).Value = index;
    core_.undo.ClearHistory();
    window_.RefreshPage();
    if (core_.link.Online) core_.link.SendCommand(WriteParam, 0, SystemAddr::CurrentMode);
}

void ModeCommands::cmdBassAutoControl_Click() {
    MainControls& c = core_.controls;
    // Any toggle value other than 1 counts as manual control. The pair below is set to match, so
    // with value 1 button 0 shows 0 and button 1 shows 1.
    const int automatic = c.cmdBassAutoControl->Value() == 1 ? 1 : 0;
    core_.model.AutoModeControl = static_cast<std::uint8_t>(automatic);
    c.cmdBassAutoControl2[0]->SetValue(1 - automatic);
    c.cmdBassAutoControl2[1]->SetValue(automatic);
    ApplyAutoModeControl();
}

void ModeCommands::cmdBassAutoControl2_Click(int index) {
    if (index != 0 && index != 1) return;
    MainControls& c = core_.controls;
    c.cmdBassAutoControl2[static_cast<std::size_t>(index)]->SetValue(1);
    c.cmdBassAutoControl2[static_cast<std::size_t>(1 - index)]->SetValue(0);
    // The model takes the value of button 1 of the pair, and the single toggle is then made to
    // agree with it.
    core_.model.AutoModeControl = static_cast<std::uint8_t>(c.cmdBassAutoControl2[1]->Value());
    c.cmdBassAutoControl->SetValue(core_.model.AutoModeControl);
    ApplyAutoModeControl();
}

void ModeCommands::ApplyAutoModeControl() {
    MainControls& c = core_.controls;
    ParamModel& m = core_.model;
    // Under automatic control both mode buttons show 0, so neither mode looks chosen. Under manual
    // control, CurrentMode 0 gives button 0 the value 1 and button 1 the value 0.
    if (m.AutoModeControl == 1) {
        c.cmdBassMode[0]->SetValue(0);
        c.cmdBassMode[1]->SetValue(0);
    } else {
        c.cmdBassMode[0]->SetValue(1 - m.CurrentMode);
        c.cmdBassMode[1]->SetValue(m.CurrentMode);
    }
    m.ParamTable.at(kSingingSlot, SystemAddr::AutoModeControl).Value = m.AutoModeControl;
    core_.undo.ClearHistory();
    window_.RefreshPage();
    if (core_.link.Online) core_.link.SendCommand(WriteParam, 0, SystemAddr::AutoModeControl);
}

void ModeCommands::cmdModeCopy_Click() {
    // The copy sends every per-mode parameter, waiting for each reply while events run: nothing
    // else may start meanwhile.
    window_.SetMainWindowEnabled(false);
    const bool copied = CopyModeToOther(core_.model, core_.ui, core_.link);
    // The window is enabled again whether or not the copy succeeded; the page is redrawn only
    // after a copy.
    window_.SetMainWindowEnabled(true);
    if (copied) window_.RefreshPage();
}

void ModeCommands::cmdReset_Click() { core_.graph.Response().ResetPageBands(core_.link); }

void ModeCommands::cmdUndo_Click() { core_.undo.Undo(); }

void ModeCommands::cmdRedo_Click() { core_.undo.Redo(); }

std::string ModeCommands::AboutText() const {
    std::string device = "未联机";
    // Offline, the text says no device is connected. Online, it names the full or the reduced
    // model according to ReducedModel.
    if (core_.link.Online) device = core_.link.ReducedModel ? "MV520 精简型号" : "MV520 完整型号";
    return std::string("Orvanta ") + ORVANTA_VERSION + "\n" + "MV520 卡拉OK与音频处理器的编辑软件\n\n" +
           "当前设备: " + device + "\n\n" + "本软件依照 MIT 许可证发布。\n" + ORVANTA_COPYRIGHT;
}

void ModeCommands::CmdAbout_Click() { core_.ui.Tell(AboutText(), MessageIcon::Information); }

} // namespace orv
