#pragma once

#include "ModelControlContext.h"
#include "SecondaryWindowTables.h"
#include "SkinBackdrop.h"

#include <QPointer>
#include <QString>

#include <vector>

class QWidget;

namespace orv {

struct ParamModel;
class Communications;
class MComboBox;
class MScrollBar;
class MenuVisibility;
class UserInterface;

// Which mode slots a slider window writes below address 2048: the effect window's parameters are
// shared by both modes, so it keeps both slots equal.
enum class ModeSlots { SlotZero, BothModes };

// The controls of a window built from its design table: the background, the sliders MyScrollBar and
// the selectors by index, and the editor state they read. Also the one edit every slider of such a
// window makes.
class DesignedControls {
public:
    DesignedControls(const WindowDesign& design, ParamModel& model, Communications& link,
                     const MenuVisibility* visibility);
    // The controls go before the context they read.
    ~DesignedControls();
    DesignedControls(const DesignedControls&) = delete;
    DesignedControls& operator=(const DesignedControls&) = delete;

    // Makes the background and every control of the table on `window`, in one pass, then binds the
    // tags; a tag that binds nothing is told as a design error.
    void Build(QWidget& window, UserInterface& ui);

    const WindowDesign& Design() const { return design_; }
    // By index; an index the table does not use is nullptr.
    const std::vector<MScrollBar*>& Sliders() const { return sliders_; }
    const std::vector<MComboBox*>& Selectors() const { return selectors_; }

    // Every slider's Value := Value of its Addr in slot 0.
    void LoadSliders();
    // BkGround_Init on every control.
    void PrepareBackgrounds();

    // Slider `index` changed by the user: StoreSlider, then SendSlider.
    void WriteSlider(int index, ModeSlots modes);
    // Its rounded Value into slot 0 of its address (and slot 1 with BothModes below 2048).
    void StoreSlider(int index, ModeSlots modes);
    // Its address's packet, sent while the device is online, with the slider disabled while the packet
    // is in flight.
    void SendSlider(int index);
    // Value := `value` at `addr` in slot 0, then the packet while the device is online.
    void WriteValue(int addr, int value);

private:
    const WindowDesign& design_;
    ParamModel& model_;
    Communications& link_;
    ModelControlContext context_;
    QPointer<SkinBackdrop> backdrop_;
    std::vector<MScrollBar*> sliders_;
    std::vector<MComboBox*> selectors_;
};

// The object name of a control of a designed window: "MyScrollBar(3)", "MComboBox1(0)".
QString DesignedControlName(const WindowControlRow& row);
// What assistive technology calls it: its caption, with the title of its group when another
// control of the window has the same caption ("音量上限：音乐"); empty without a caption.
QString DesignedAccessibleName(const WindowDesign& design, const WindowControlRow& row);

} // namespace orv
