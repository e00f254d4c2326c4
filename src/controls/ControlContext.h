#pragma once

#include "ParamRecord.h"

namespace orv {

struct ParamModel;
class MenuVisibility;

// What a bound control reads about the editor's state: menu visibility, the record it stands for,
// the mode being edited and whether the window is closing. Windows hand one to their controls, so a
// control never reaches up into a window or the link.
class ControlContext {
public:
    virtual ~ControlContext() = default;
    // The device hides the menu item of this address.
    virtual bool IsHidden(int addr) const = 0;
    // The record a control bound to addr shows (slot CurrentMode below 2048, else slot 0), or nullptr.
    virtual const ParamRecord* Record(int addr) const = 0;
    // Value of addr in slot 0 (mute flags), 0 for an address outside the table.
    virtual int SlotZeroValue(int addr) const = 0;
    virtual int CurrentMode() const = 0;
    virtual int AutoModeControl() const = 0;
    // The main window is closing: no new background snapshots, no redraw after a release.
    virtual bool Closing() const = 0;
};

// Reads the parameter model and the menu visibility of the running editor.
class ModelControlContext : public ControlContext {
public:
    ModelControlContext(const ParamModel& model, const MenuVisibility* visibility, const bool* closing = nullptr)
        : model_(model), visibility_(visibility), closing_(closing) {}

    bool IsHidden(int addr) const override;
    const ParamRecord* Record(int addr) const override;
    int SlotZeroValue(int addr) const override;
    int CurrentMode() const override;
    int AutoModeControl() const override;
    bool Closing() const override { return closing_ && *closing_; }

private:
    const ParamModel& model_;
    const MenuVisibility* visibility_;
    const bool* closing_;
};

// The context controls use when their window gave them none; nullptr until a window sets one.
ControlContext* DefaultControlContext();
void SetDefaultControlContext(ControlContext* context);

} // namespace orv
