#pragma once

#include "SliderWindow.h"

namespace orv {

// "录音调节": the mix levels of the two recording pages, a row of seven faders for each side with the
// side's channel level beside it. The last item of each page is loaded but never drawn.
class frmRec : public SliderWindow {
public:
    frmRec(ParamModel& model, Communications& link, const MenuVisibility* visibility, UserInterface& ui,
           QWidget* parent = nullptr);
};

} // namespace orv
