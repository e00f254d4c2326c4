#pragma once

#include "DesignedControls.h"

#include <QDialog>

namespace orv {

struct ParamModel;
class Communications;
class MenuVisibility;
class MScrollBar;
class UserInterface;

// A modal window of sliders that extends the main window: it binds its sliders by their tags, loads
// them from slot 0 of the table when it opens, and writes every change into the table and to the
// device. frmEffect and frmRec differ only in their design and in the mode slots they write.
class SliderWindow : public QDialog {
public:
    // The sliders by index.
    MScrollBar* MyScrollBar(int index) const;
    const DesignedControls& Controls() const { return controls_; }

    // Slider `index` raised Scroll.
    void MyScrollBar_Scroll(int index);

protected:
    SliderWindow(const WindowDesign& design, ModeSlots modes, ParamModel& model, Communications& link,
                 const MenuVisibility* visibility, UserInterface& ui, QWidget* parent);

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Form_Load(UserInterface& ui);
    // Each time the window becomes active, the controls take fresh backgrounds.
    void Form_Activate();

    DesignedControls controls_;
    ModeSlots modes_;
};

} // namespace orv
