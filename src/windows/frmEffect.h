#pragma once

#include "SliderWindow.h"

namespace orv {

// "专业设置": nine details of the reverb on the Effect page. Its parameters are shared by both modes,
// so every change goes into both mode slots and the packet carries it in either mode.
class frmEffect : public SliderWindow {
public:
    frmEffect(ParamModel& model, Communications& link, const MenuVisibility* visibility, UserInterface& ui,
              QWidget* parent = nullptr);
};

} // namespace orv
