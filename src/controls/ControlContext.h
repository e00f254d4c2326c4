#pragma once

#include "ParamRecord.h"

namespace orv {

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

// The context controls use when their window gave them none; nullptr until a window sets one.
ControlContext* DefaultControlContext();
void SetDefaultControlContext(ControlContext* context);

} // namespace orv
