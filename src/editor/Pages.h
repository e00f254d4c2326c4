#pragma once

#include "EditorCore.h"

#include <vector>

namespace orv {

class BoundControl;

// The pages of the main window: which panel shows, the backgrounds of the page's controls, their
// values from the parameter table, the EQ group of the Effect page and the page buttons a reduced
// device has no use for. No device traffic happens here.
class Pages {
public:
    Pages(EditorCore& core, EditorWindow& window) : core_(core), window_(window) {}

    void cmdPage_Click(int index);
    void cmdPage_Init0() { cmdPage_Click(0); }
    void ChangePage();
    void StartPageInit();
    void RefreshPage();
    void Command3_Click(int index);
    void ApplyDeviceModel(bool reduced);

    // How many times the page switch ran (tests, benchmarks).
    int ChangeCount() const { return changes_; }

private:
    void LayOutBandGroup();
    // The three common levels of the top strip, from the table (slot 0).
    void ShowCommonLevels();
    // Hides the controls, lets the bare panel paint, takes the controls' backgrounds from it, shows them.
    void RenewBackgrounds(int page, const std::vector<BoundControl*>& controls);
    std::vector<BoundControl*> EffectEqFaders() const;

    EditorCore& core_;
    EditorWindow& window_;
    int changes_ = 0;
};

} // namespace orv
