#pragma once

#include "EditorCore.h"

#include <QPointer>

class QWidget;

namespace orv {

class frmEffect;
class frmProgramManager;
class frmRec;
class frmSet;

// The windows the main window opens: the device control window and the password window, which do
// not block it and exist once each, and the effect and recording windows, modal and made afresh for
// every showing. The first two go when the main window goes, before the model and the link they use.
class SecondaryWindows {
public:
    SecondaryWindows(EditorCore& core, QWidget& owner);
    ~SecondaryWindows();
    SecondaryWindows(const SecondaryWindows&) = delete;
    SecondaryWindows& operator=(const SecondaryWindows&) = delete;

    // "设备选项": the device control window, brought forward when it is open.
    void cmdOption_Click();
    // "设置安装者密码": the password window, brought forward when it is open.
    void cmdSetupPassword_Click();
    // Modal; they return when the window has closed.
    void OpenEffectWindow();
    void OpenRecordingWindow();
    // The recording window closes before the device's settings are read (they would change under it).
    void CloseRecordingWindow();
    // The page refresh reloads the device control window while it is open.
    void ReloadDeviceControl();
    // The main window's unload closes every window that exists, a modal one (necessarily the most
    // recent) first.
    void CloseAll();

    // The windows while they exist (the effect and recording windows while shown), else nullptr.
    frmSet* DeviceControl() const;
    frmProgramManager* PasswordWindow() const;
    frmEffect* EffectWindow() const;
    frmRec* RecordingWindow() const;

private:
    EditorCore& core_;
    QWidget& owner_;
    QPointer<frmSet> set_;
    QPointer<frmProgramManager> password_;
    QPointer<frmEffect> effect_;
    QPointer<frmRec> rec_;
};

} // namespace orv
