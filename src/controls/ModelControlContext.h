/*
 * Declares a ControlContext over a parameter model held by reference and optional visibility and
 * closing objects held by pointer; the model and any visibility object or flag given must outlive
 * the context.
 */
#pragma once

#include "ControlContext.h"

namespace orv {

struct ParamModel;
class MenuVisibility;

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
    // Without a closing flag the context never reports closing.
    bool Closing() const override { return closing_ && *closing_; }

private:
    const ParamModel& model_;
    const MenuVisibility* visibility_;
    const bool* closing_;
};

} // namespace orv
