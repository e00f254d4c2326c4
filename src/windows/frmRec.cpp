#include "frmRec.h"

namespace orv {

// The recording pages are global: every change goes into slot 0 alone.
frmRec::frmRec(ParamModel& model, Communications& link, const MenuVisibility* visibility, UserInterface& ui,
               QWidget* parent)
    : SliderWindow(kRecDesign, ModeSlots::SlotZero, model, link, visibility, ui, parent) {}

} // namespace orv
