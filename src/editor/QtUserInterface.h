#pragma once

#include "UserInterface.h"

#include <QPointer>
#include <QWidget>

namespace orv {

// Message boxes and file dialogs of the editor, as Qt windows over the window the user works in (the
// main window, or a window opened from it). The buttons carry Qt's own texts, which the program
// translates to Chinese at start.
class QtUserInterface final : public UserInterface {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
    std::string AskOpenPath(const FileDialogRequest& request) override;
    std::string AskSavePath(const FileDialogRequest& request) override;

private:
    // The active window of the program when there is one, else the main window.
    QWidget* Owner() const;

    QPointer<QWidget> parent_;
};

} // namespace orv
