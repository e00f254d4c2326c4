/*
 * Records what the link tells its window. Visible changes go into events as short lines in call
 * order. Setters overwrite their matching field, and counters tally progress steps and graph
 * redraws. Tests can then check both the order of notifications and the last state shown.
 */
#pragma once

#include "LinkWindow.h"

#include <array>

#include <string>
#include <vector>

namespace orv::test {

// Notes every notification of the link as a short line.
class RecordingLinkWindow final : public LinkWindow {
public:
    std::vector<std::string> events;
    ModeButtonStates modeButtons;
    std::string caption;
    int connectStatus = 0;
    bool enabled = true;
    int progressSteps = 0;
    int shownPreset = -1;
    int graphRedraws = 0;
    // -1 marks a level never set. at() throws for an index outside 0..2 instead of writing past
    // the array.
    std::array<int, 3> commonLevelMax{-1, -1, -1};

    // Any model other than Full is recorded as the reduced page set.
    void SetPageButtons(DeviceModel m) override { events.push_back(m == DeviceModel::Full ? "pages full" : "pages reduced"); }
    void SetConnectStatus(int s) override { connectStatus = s; }
    void SetCaption(const std::string& c) override { caption = c; }
    void SetMainWindowEnabled(bool e) override {
        enabled = e;
        events.push_back(e ? "enable" : "disable");
    }
    void ShowProgress(bool v) override { events.push_back(v ? "progress shown" : "progress hidden"); }
    void AdvanceProgress() override { ++progressSteps; }
    void ShowPreset(int p) override { shownPreset = p; }
    void ShowModeButtons(const ModeButtonStates& s) override { modeButtons = s; }
    void RefreshPage() override { events.push_back("refresh"); }
    void ClearUndoHistory() override { events.push_back("clear undo"); }
    void RedrawGraph() override { ++graphRedraws; }
    void SetCommonLevelMax(int i, int max) override { commonLevelMax.at(static_cast<std::size_t>(i)) = max; }
};

} // namespace orv::test
