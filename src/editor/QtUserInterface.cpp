/*
 * Shows the editor's message boxes and open and save dialogs as Qt windows, each owned by the
 * program's active window or, when no window is active, by the widget given to SetParent. Answers
 * come back as MessageAnswer and chosen paths as std::string, which is empty when the user cancels
 * a file dialog.
 */
#include "QtUserInterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace orv {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    // Exclamation has no Qt icon of its own and shares the warning icon.
    case MessageIcon::Warning:
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::Warning;
}

QString Filter(const FileDialogRequest& r) {
    // The pattern is matched without regard to letter case, so "x.orv02" shows under "*.Orv02".
    return QString::fromStdString(r.filterDescription);
}

} // namespace

QWidget* QtUserInterface::Owner() const {
    QWidget* active = QApplication::activeWindow();
    // The QPointer reads null once the parent widget is destroyed, and the dialog then has no
    // owner.
    return active ? active : parent_.data();
}

MessageAnswer QtUserInterface::ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) {
    const QMessageBox::StandardButtons standard =
        buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QMessageBox box(IconOf(icon), QStringLiteral("Orvanta"), QString::fromStdString(text), standard, Owner());
    if (buttons == MessageButtons::YesNo) box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    // An Ok box answers Ok however it was closed; in a Yes/No box any result other than Yes counts
    // as No.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::string QtUserInterface::AskOpenPath(const FileDialogRequest& r) {
    return QFileDialog::getOpenFileName(Owner(), QString::fromStdString(r.title), QString::fromStdString(r.initialFolder),
                                        Filter(r))
        .toStdString();
}

std::string QtUserInterface::AskSavePath(const FileDialogRequest& r) {
    return QFileDialog::getSaveFileName(Owner(), QString::fromStdString(r.title), QString::fromStdString(r.initialFolder),
                                        Filter(r))
        .toStdString();
}

} // namespace orv
