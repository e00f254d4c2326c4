/*
 * Binds the effect design to SliderWindow, writing each slider change into both mode slots.
 */
#include "frmEffect.h"

namespace orv {

frmEffect::frmEffect(ParamModel& model, Communications& link, const MenuVisibility* visibility,
                     UserInterface& ui, QWidget* parent)
    : SliderWindow(kEffectDesign, ModeSlots::BothModes, model, link, visibility, ui, parent) {}

} // namespace orv
