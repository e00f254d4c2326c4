#pragma once

#include "Communications.h"
#include "LinkHost.h"
#include "LinkTransport.h"
#include "MenuVisibility.h"
#include "ParamModel.h"
#include "UserInterface.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace orv::fuzz {

// Messages are dropped and questions answered OK: a fuzz target has no one to ask.
class QuietUserInterface final : public UserInterface {
public:
    MessageAnswer ShowMessage(const std::string&, MessageIcon, MessageButtons) override { return MessageAnswer::Ok; }
    std::string AskOpenPath(const FileDialogRequest&) override { return {}; }
    std::string AskSavePath(const FileDialogRequest&) override { return {}; }
};

// A link that is never online: enough to lay out every packet of a preset without sending any.
struct PacketChecker : LinkTransport, LinkHost {
    ParamModel model;
    MenuVisibility visibility;
    QuietUserInterface ui;
    NullLinkWindow window;
    Communications link{model, visibility, *this, *this, ui, window};

    PacketChecker() { InitParamTable(model); }
    bool SendData(std::span<const std::uint8_t>) override { return true; }
    void ProcessEvents() override {}
    void StartReplyTimer(int) override {}
    void StopReplyTimer() override {}

    // Why `table` could not be written to a device preset; empty when every block can be sent.
    std::string WriteProblem(const RecordTable& table) {
        model.StagingTable = table;
        return link.StagedPresetProblem(0);
    }
};

// A property the input broke: reported like a crash, so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "property broken: %s\n", what.c_str());
    std::abort();
}

} // namespace orv::fuzz
