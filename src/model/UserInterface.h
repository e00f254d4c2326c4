#pragma once

#include <string>

namespace orv {

enum class MessageIcon {
    Warning,     // the usual icon: most messages
    Exclamation, // "完成!", time-outs
    Critical,    // read and write faults
    Information,
    Question,
};

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// What a file dialog shows: its title, one filter entry and the folder it opens in.
struct FileDialogRequest {
    std::string title;
    std::string filterDescription; // e.g. "音响配置文件 (*.Orv02)"
    std::string filterPattern;     // e.g. "*.Orv02"
    std::string initialFolder;
};

// The one way the core reaches the user: message boxes and file dialogs. The window
// implements it with Qt, the command-line tool on the console, tests with scripted answers.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) = 0;
    // The selected path, or an empty text when the user cancels.
    virtual std::string AskOpenPath(const FileDialogRequest& request) = 0;
    // As above; the dialog asks before overwriting an existing file.
    virtual std::string AskSavePath(const FileDialogRequest& request) = 0;

    void Tell(const std::string& text, MessageIcon icon = MessageIcon::Warning) {
        ShowMessage(text, icon, MessageButtons::Ok);
    }
    bool Ask(const std::string& text) {
        return ShowMessage(text, MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
    }
};

} // namespace orv
