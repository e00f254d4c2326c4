/*
 * Carries the graph's requests to the window's slider array. Sliders are matched to bands by
 * address, loaded from EqBand values and written back from them. Undo recording and page refresh
 * go on to the undo history and the window.
 */
#include "BandFaders.h"

#include "EditorCore.h"
#include "MScrollBar.h"
#include "MainControls.h"
#include "UndoHistory.h"

namespace orv {

// Tags the first slider with this address with band number n and returns its index; when none
// matches, nothing is tagged and 0 is returned.
int BandFaders::FindBandFader(int addr, int n) {
    for (std::size_t i = 0; i < controls_.MyScrollBar.size(); ++i) {
        MScrollBar* s = controls_.MyScrollBar[i];
        if (!s || s->Addr() != addr) continue;
        s->SetEQindex(QString::number(n));
        return static_cast<int>(i);
    }
    return 0;
}

void BandFaders::LoadBandFader(int faderIndex, const EqBand& b) {
    MScrollBar* s = controls_.MyScrollBar.at(static_cast<std::size_t>(faderIndex));
    s->SetFreq(b.FreqIndex);
    s->Setq(b.QIndex);
    s->SetsQ(b.AltQIndex);
    s->SetQType(b.BandType);
    s->SetEQdisabled(b.IsOff());
    s->SetValue(static_cast<float>(b.GainOrType));
}

void BandFaders::LoadFilterFader(int faderIndex, int freqIndex) {
    controls_.MyScrollBar.at(static_cast<std::size_t>(faderIndex))->SetValue(static_cast<float>(freqIndex));
}

void BandFaders::MarkSelectedFader(int firstAddr, int lastAddr, int selectedBand) {
    for (MScrollBar* s : controls_.MyScrollBar) {
        // Sliders outside firstAddr..lastAddr or without a band number keep their focus look; of
        // the rest, only the slider numbered selectedBand shows focus.
        if (s->Addr() < firstAddr || s->Addr() > lastAddr || s->EQindex().isEmpty()) continue;
        s->SetForceShowFocus(s->EQindex().toInt() == selectedBand);
    }
}

// Unlike LoadBandFader, a commit leaves the slider's band type and off state as they are.
void BandFaders::CommitBandFader(int faderIndex, const EqBand& b) {
    MScrollBar* s = controls_.MyScrollBar.at(static_cast<std::size_t>(faderIndex));
    s->SetFreq(b.FreqIndex);
    s->Setq(b.QIndex);
    s->SetsQ(b.AltQIndex);
    s->SetValue(static_cast<float>(b.GainOrType));
}

void BandFaders::CommitFilterFader(int faderIndex, int freqIndex) { LoadFilterFader(faderIndex, freqIndex); }

void BandFaders::RecordUndoBurst() { undo_.RecordUndoBurst(); }

void BandFaders::RecordUndoStep() { undo_.RecordUndoStep(); }

void BandFaders::RefreshPage() { window_.RefreshPage(); }

} // namespace orv
