// The bulk read and write of whole presets, block by block.
#include "Communications.h"

#include "LinkHost.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "UserInterface.h"

namespace orv {

// Reads the singing pages into slot 0 under the preset, and the dance pages into slot 1 under
// preset + kDancePresetOffset. It then reads the global pages under the plain preset into the
// singing slot. It stops at the first failure, with result set and part and page left where it
// stopped, so that the caller's fault message can name them.
bool Communications::ReadBlocks(int preset, int readCmd, int& part, int& page, ReadResult& result) {
    auto readPage = [&](int cmd, int presetByte, int slot) {
        const PageRange range{model_.PageFirstAddr[page], model_.PageLastAddr[page]};
        // BuildPacket puts a nonzero PendingModeNo in the header instead of arg, and then clears
        // it. This way pages from RecordL on carry the preset even where arg is zeroed for global
        // addresses.
        if (page >= RecordL) PendingModeNo = preset;
        if (!SendCommand(cmd, presetByte, range.first)) {
            result = ReadResult::NotConfirmed;
            return false;
        }
        // A page whose length does not match is left as it was rather than half decoded.
        if (!DecodeBlock(Payload(), model_.ParamTable, model_.ParamTable, slot, range, page)) {
            ui_.Tell(kCountMismatchText, MessageIcon::Exclamation);
            result = ReadResult::BadLength;
            return false;
        }
        return true;
    };
    for (part = 0; part < 2; ++part) {
        const std::span<const int> pages = part == 0 ? std::span<const int>(kSingingPages) : std::span<const int>(kDancePages);
        for (int pg : pages) {
            page = pg;
            if (!readPage(readCmd, preset + kDancePresetOffset * part, part)) return false;
        }
    }
    // Part is reset, so a failure on a global page reports part 0.
    part = 0;
    for (int pg : kGlobalPages) {
        page = pg;
        if (!readPage(readCmd, preset, kSingingSlot)) return false;
    }
    return true;
}

void Communications::ShowReadFault(int part, int page, int item) {
    ui_.Tell(std::string(kReadFaultText) + "\n" + "错误信息如下: 模式号=" + std::to_string(part) +
                 ",菜单种类号=" + std::to_string(page) + ",菜单地址=" + std::to_string(item),
             MessageIcon::Critical);
}

ReadResult Communications::ReadPreset(int preset, bool whole, int readCmd) {
    // A nonzero bulkDepth_ holds off BaseTick's automatic read while this runs. Events are
    // processed once, so that the disabled window and the progress bar show before the first wait.
    ++bulkDepth_;
    window_.SetMainWindowEnabled(false);
    window_.ShowProgress(true);
    window_.CloseRecordingWindow();
    host_.ProcessEvents();

    ReadResult result = ReadResult::Complete;
    int part = 0;
    int page = 0;
    bool fault = false;
    // Each failure returns early from the lambda to the single cleanup below. That cleanup always
    // re-enables the window and undoes bulkDepth_.
    [&] {
        if (readCmd != ReadBlock && readCmd != ReadBackBlock) {
            fault = true;
            return;
        }
        if (whole) {
            // A whole read asks the device for its current preset, which replaces the argument. It
            // then fetches the menu visibility of each of the first kPageCount - 1 kinds before
            // rebuilding the address table.
            if (!SendCommand(ReadPresetNo, 0, 0)) {
                result = ReadResult::NotConfirmed;
                return;
            }
            auto reply = Payload();
            if (reply.size() < 2 || reply[1] >= kPresetCount) { // not a preset the device can have
                fault = true;
                return;
            }
            preset = reply[1];
            model_.CurrentPreset = preset;
            for (int kind = 0; kind < kPageCount - 1; ++kind) {
                if (!SendCommand(ReadMenuVisibility, 0, kind)) {
                    result = ReadResult::NotConfirmed;
                    return;
                }
                auto flags = Payload();
                visibility_.StoreItemFlags(kind, flags.data(), flags.size());
            }
            visibility_.RebuildAddressTable();
        }
        // This check also covers a preset passed in by the caller when the read is not whole.
        if (preset < 0 || preset >= kPresetCount) {
            fault = true;
            return;
        }
        window_.ShowPreset(preset);
        // A failed block read skips the level maxima and the mirroring. It has already set result,
        // and for a length mismatch it has already told the user.
        if (!ReadBlocks(preset, readCmd, part, page, result)) return;
        for (int i = 0; i < 3; ++i)
            window_.SetCommonLevelMax(i, model_.ParamTable.at(kSingingSlot, SystemAddr::CommonLevelMax0 + i).Value);
        MirrorSharedParams(model_);
    }();
    // A fault covers an unknown read command, or a preset out of range from the device or the
    // caller. The message always gives item 0.
    if (fault) {
        result = ReadResult::Fault;
        ShowReadFault(part, page, 0);
    }

    // Only the two values the device can mean are taken; anything else reads as the first.
    model_.CurrentMode = model_.ParamTable.at(kSingingSlot, SystemAddr::CurrentMode).Value == 1 ? 1 : 0;
    model_.AutoModeControl = model_.ParamTable.at(kSingingSlot, SystemAddr::AutoModeControl).Value == 1 ? 1 : 0;
    // The mode buttons are refreshed even after a failed read, from whatever values the table now
    // holds.
    ApplyModeButtons();

    window_.SetMainWindowEnabled(true);
    window_.RefreshPage();
    window_.ShowProgress(false);
    // The table may have changed wholesale, so earlier undo steps are dropped.
    window_.ClearUndoHistory();
    --bulkDepth_;
    return result;
}

void Communications::ApplyModeButtons() {
    ModeButtonStates s;
    // With a = 1, autoControl2 becomes {0, 1} and the current mode's button 0. With a = 0,
    // autoControl2 becomes {1, 0} and the current mode's button 1. The other mode's entry keeps
    // its default.
    const int a = model_.AutoModeControl;
    s.autoControl = a;
    s.autoControl2 = {1 - a, a};
    s.mode[model_.CurrentMode] = a == 1 ? 0 : 1;
    window_.ShowModeButtons(s);
}

// Builds every block's packet from the staging table in the same order as WritePreset, so that a
// bad value refuses the whole write before any block goes out. It returns the first problem, or an
// empty string when every block encodes.
std::string Communications::StagedPresetProblem(int preset) {
    if (preset < 0 || preset >= kPresetCount) return "预置号 " + std::to_string(preset) + " 无效";
    // Each block is laid out exactly as it would be sent, without sending it.
    std::string problem;
    auto fits = [&](int presetByte, int page) {
        if (page >= RecordL) PendingModeNo = preset;
        return BuildPacket(WriteBlock, presetByte, model_.PageFirstAddr[page], problem) != 0;
    };
    for (int page : kSingingPages)
        if (!fits(preset, page)) return problem;
    for (int page : kDancePages)
        if (!fits(preset + kDancePresetOffset, page)) return problem;
    for (int page : kGlobalPages)
        if (!fits(preset, page)) return problem;
    return {};
}

bool Communications::WritePreset(int preset) {
    ++bulkDepth_;
    window_.SetMainWindowEnabled(false);
    window_.ShowProgress(true);
    host_.ProcessEvents();

    // A staging problem leaves ok false, so neither loop sends anything.
    std::string refusal = StagedPresetProblem(preset);
    bool ok = refusal.empty();
    for (int part = 0; ok && part < 2; ++part) {
        const std::span<const int> pages = part == 0 ? std::span<const int>(kSingingPages) : std::span<const int>(kDancePages);
        for (int page : pages) {
            // On an encoding failure, Send writes its reason into refusal instead of showing a
            // message. A failed wait only returns false.
            ok = Send(WriteBlock, preset + kDancePresetOffset * part, model_.PageFirstAddr[page], &refusal);
            if (!ok) break;
        }
    }
    for (int page : kGlobalPages) {
        if (!ok) break;
        // BuildPacket clears PendingModeNo for each packet, so it is set again before every global
        // page.
        PendingModeNo = preset;
        ok = Send(WriteBlock, preset, model_.PageFirstAddr[page], &refusal);
    }
    // Only an encoding refusal fills the text. A time-out ends the write with ok false and no
    // message here.
    if (!refusal.empty()) ui_.Tell(std::string(kWriteFaultText) + "\n" + refusal, MessageIcon::Critical);

    window_.ShowProgress(false);
    window_.SetMainWindowEnabled(true);
    window_.ClearUndoHistory();
    --bulkDepth_;
    return ok;
}

} // namespace orv
