#pragma once

#include "UserInterface.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv::test {

// Records every message and dialog, and answers from a script. With no scripted
// answer left, questions get `defaultAnswer` and dialogs an empty (cancelled) path.
class ScriptedUserInterface : public UserInterface {
public:
    struct Message {
        std::string text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    std::vector<Message> messages;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::deque<MessageAnswer> answers;
    std::deque<std::string> paths;
    MessageAnswer defaultAnswer = MessageAnswer::No;
    // Called as each message shows, while the code that shows it waits: for what it sees meanwhile.
    std::function<void(const Message&)> onMessage;

    MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) override {
        messages.push_back({text, icon, buttons});
        if (onMessage) onMessage(messages.back());
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        if (answers.empty()) return defaultAnswer;
        MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string AskOpenPath(const FileDialogRequest& r) override {
        openRequests.push_back(r);
        return NextPath();
    }
    std::string AskSavePath(const FileDialogRequest& r) override {
        saveRequests.push_back(r);
        return NextPath();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (auto& m : messages)
            t.push_back(m.text);
        return t;
    }
    const Message& Last() const {
        if (messages.empty()) throw std::logic_error("no message was shown");
        return messages.back();
    }

private:
    std::string NextPath() {
        if (paths.empty()) return {};
        std::string p = paths.front();
        paths.pop_front();
        return p;
    }
};

} // namespace orv::test
