/*
 * Opens the main window's secondary windows on demand. The device control and password windows are
 * made on first use and reopened after that. Each effect or recording window lives only for one
 * modal exec on the caller's stack. The QPointer members read null once their window is destroyed,
 * and that is how the accessors and CloseAll tell which windows exist.
 */
#include "SecondaryWindows.h"

#include "MScrollBar.h"
#include "MainControls.h"
#include "frmEffect.h"
#include "frmProgramManager.h"
#include "frmRec.h"
#include "frmSet.h"

namespace orv {

SecondaryWindows::SecondaryWindows(EditorCore& core, QWidget& owner) : core_(core), owner_(owner) {}

SecondaryWindows::~SecondaryWindows() {
    delete set_.data();
    delete password_.data();
}

frmSet* SecondaryWindows::DeviceControl() const {
    return set_.data();
}
frmProgramManager* SecondaryWindows::PasswordWindow() const {
    return password_.data();
}
frmEffect* SecondaryWindows::EffectWindow() const {
    return effect_.data();
}
frmRec* SecondaryWindows::RecordingWindow() const {
    return rec_.data();
}

void SecondaryWindows::cmdOption_Click() {
    if (!set_) {
        // Handed to the device control window so it can set the maximum of a common level slider
        // by the slider's index.
        auto limit = [this](int index, int max) { core_.controls.CommonLevel(index)->SetMaxValue(max); };
        set_ = new frmSet(core_.model, core_.link, &core_.visibility, core_.ui, limit, &owner_);
    }
    set_->Open();
}

void SecondaryWindows::cmdSetupPassword_Click() {
    if (!password_) {
        password_ = new frmProgramManager(core_.model, core_.link, core_.ui, &owner_);
    }
    password_->Open();
}

void SecondaryWindows::OpenEffectWindow() {
    frmEffect window(core_.model, core_.link, &core_.visibility, core_.ui, &owner_);
    // The pointer clears when the window is destroyed on return, so EffectWindow() is null outside
    // the exec.
    effect_ = &window;
    window.exec();
}

void SecondaryWindows::OpenRecordingWindow() {
    frmRec window(core_.model, core_.link, &core_.visibility, core_.ui, &owner_);
    rec_ = &window;
    window.exec();
}

void SecondaryWindows::CloseRecordingWindow() {
    // Rejecting ends the modal exec, and OpenRecordingWindow then returns.
    if (rec_) rec_->reject();
}

void SecondaryWindows::ReloadDeviceControl() {
    if (set_ && set_->DeviceControlOpen) set_->LoadValues();
}

void SecondaryWindows::CloseAll() {
    if (effect_) effect_->close();
    if (rec_) rec_->close();
    if (password_) password_->close();
    if (set_) set_->close();
}

} // namespace orv
