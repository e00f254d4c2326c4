#pragma once

#include "GraphWindowHost.h"

namespace orv {

struct MainControls;
class EditorWindow;
class UndoHistory;

// The window's side of the band list and the graph: finds the slider of each band, loads it from
// the band list, gives the selected band's slider its focus look, and takes a band dragged on the
// graph back into its slider.
class BandFaders final : public GraphWindowHost {
public:
    BandFaders(MainControls& controls, UndoHistory& undo, EditorWindow& window)
        : controls_(controls), undo_(undo), window_(window) {}

    int FindBandFader(int addr, int n) override;
    void LoadBandFader(int faderIndex, const EqBand& band) override;
    void LoadFilterFader(int faderIndex, int freqIndex) override;
    void MarkSelectedFader(int firstAddr, int lastAddr, int selectedBand) override;
    void CommitBandFader(int faderIndex, const EqBand& band) override;
    void CommitFilterFader(int faderIndex, int freqIndex) override;
    void RecordUndoBurst() override;
    void RecordUndoStep() override;
    void RefreshPage() override;

private:
    MainControls& controls_;
    UndoHistory& undo_;
    EditorWindow& window_;
};

} // namespace orv
