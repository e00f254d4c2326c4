#pragma once

#include "DesignedControls.h"

#include <QWidget>

#include <functional>

namespace orv {

struct ParamModel;
class Communications;
class MComboBox;
class MenuVisibility;
class MScrollBar;
class UserInterface;

// "设备控制": ten device-wide settings of the System page, six sliders and four selectors. It does not
// block the main window; one instance, brought forward when opened again. Three of its sliders set
// the largest positions of the main window's common level sliders.
class frmSet : public QWidget {
public:
    // Sets the largest position of the main window's common level slider 0, 1 or 2.
    using CommonLevelMax = std::function<void(int index, int max)>;

    frmSet(ParamModel& model, Communications& link, const MenuVisibility* visibility, UserInterface& ui,
           CommonLevelMax setCommonLevelMax, QWidget* parent = nullptr);

    MScrollBar* MyScrollBar(int index) const;
    MComboBox* MComboBox1(int index) const;
    const DesignedControls& Controls() const { return controls_; }

    // True from the window's opening until it closes; the page refresh then reloads it.
    bool DeviceControlOpen = false;

    // Opens the window, or brings it forward when it is open.
    void Open();
    // Copies the table into the controls, raising no change events.
    void LoadValues();
    // The address a selector's tag denotes.
    int SelectorAddress(int index) const;

    void MyScrollBar_Scroll(int index);
    void MComboBox1_ItemSelected(int index, int item);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Activate();

    ParamModel& model_;
    DesignedControls controls_;
    CommonLevelMax setCommonLevelMax_;
};

} // namespace orv
