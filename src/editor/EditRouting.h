#pragma once

#include "EditorCore.h"

#include <array>

namespace orv {

class MBtnFlag;

// Every edit on the main window's controls, one handler per family, in one order: the undo step,
// the table write (both mode slots for a shared parameter, slot 0 from 2048 on), the band update,
// then exactly one packet: the edited control's own address, and only while the device is online.
class EditRouting {
public:
    EditRouting(EditorCore& core, EditorWindow& window) : core_(core), window_(window) {}

    void MyScrollBar_Scroll(int index);
    void MyComboBox_ItemSelected(int index, int item);
    void MyBTN_Click(int index);
    void MyMute_Click(int index);
    void SingleMute_Click(int index);
    void OptionFBX_Click(int index);
    void OptionFBX2_Click(int index);
    void OptionInput_Click(int index);
    void cmdByPass_Click();
    void MBtnFlag2_Click();

    // The reverb room presets of the type selector: low cut, time, pre-delay and the high cut in hertz.
    struct ReverbPreset {
        int lowCut;
        int time;
        int preDelay;
        float highCutHz;
    };
    static const std::array<ReverbPreset, 4> kReverbPresets;
    // The high cut a preset stores: the frequency's index, kept within the high-cut slider's range.
    static int ReverbHighCutIndex(float hz);

private:
    // Writes a plain value: slot CurrentMode and, for a shared parameter, the other mode's slot;
    // slot 0 from 2048 on.
    void WriteValue(int addr, int value);
    void Send(int addr);
    template <std::size_t N>
    void Option(std::array<MBtnFlag*, N>& group, int index, int addr);
    void LoadReverbPreset(int item);

    EditorCore& core_;
    EditorWindow& window_;
};

} // namespace orv
