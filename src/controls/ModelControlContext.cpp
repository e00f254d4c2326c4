/*
 * Answers the controls' questions from the parameter model and the menu visibility; an address
 * that fails IsValidAddr yields a null record or 0.
 */
#include "ModelControlContext.h"

#include "MenuVisibility.h"
#include "ParamModel.h"

namespace orv {

// Without a visibility object nothing is hidden.
bool ModelControlContext::IsHidden(int addr) const { return visibility_ && visibility_->IsHidden(addr); }

const ParamRecord* ModelControlContext::Record(int addr) const {
    if (!IsValidAddr(addr)) return nullptr;
    return &model_.Current(addr);
}

int ModelControlContext::SlotZeroValue(int addr) const {
    if (!IsValidAddr(addr)) return 0;
    // Reads the table entry at kSingingSlot, not the current record that Record returns.
    return model_.ParamTable.at(kSingingSlot, addr).Value;
}

int ModelControlContext::CurrentMode() const { return model_.CurrentMode; }
int ModelControlContext::AutoModeControl() const { return model_.AutoModeControl; }

} // namespace orv
