#pragma once

#include "ProgramManagerTable.h"

#include <QWidget>

#include <array>
#include <string>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

struct ParamModel;
class Communications;
class UserInterface;

inline constexpr const char* kProgramManagerTitle = "密码管理";
inline constexpr const char* kNotOnlineText = "未联机时，不可执行此操作！";
inline constexpr const char* kWrongPasswordText = "密码错误！";
inline constexpr const char* kPasswordsDifferText = "新密码和确认密码不一致！";
inline constexpr const char* kPasswordChangedText = "密码修改成功！";
inline constexpr const char* kPasswordNotChangedText = "密码修改失败！";

// The password window "密码管理": proves the administrator and keyboard-lock passwords to the device,
// then lets the operator switch the user rights and the automatic keyboard lock, or change either
// password. The device alone knows the passwords: the window sends the digits and reads the verdict.
// It does not block the main window; one instance, brought forward when opened again.
//
// Secrets: the fields are masked, take digits only and no more than their length, and are cleared
// when the window closes; the digits go to the link for one packet and are wiped there.
class frmProgramManager : public QWidget {
public:
    frmProgramManager(ParamModel& model, Communications& link, UserInterface& ui, QWidget* parent = nullptr);

    // The controls by their names in code.
    QLineEdit* Text9 = nullptr; // administrator password
    QLineEdit* Text8 = nullptr; // keyboard-lock password
    QLineEdit* Text2 = nullptr; // administrator: old, new, confirmation
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr; // keyboard lock: old, new, confirmation
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* Command5 = nullptr;        // prove the administrator password
    QPushButton* Command4 = nullptr;        // prove the keyboard-lock password
    QPushButton* Command6 = nullptr;        // change the administrator password
    QPushButton* Command7 = nullptr;        // change the keyboard-lock password
    std::array<QRadioButton*, 2> Option1{}; // keyboard lock: 0 "禁用", 1 "启用"
    std::array<QRadioButton*, 2> Option2{}; // user rights: 0 "来宾", 1 "管理员"

    // Opens the window with everything guarded disabled, or brings it forward when it is open.
    void Open();
    bool OptionsLoaded() const { return optionsLoaded_; }

    void Command5_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Option1_Click(int index);
    void Option2_Click(int index);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    enum class Password { KeyboardLock = 0, Administrator = 2 };
    enum class Form { Prove = 0, Change = 1, SignOff = 2 };
    struct ChangeFields {
        QLineEdit* old;
        QLineEdit* fresh;
        QLineEdit* confirm;
    };

    void Build();
    void Form_Load();
    void Form_Unload();
    void Prove(Password kind, QLineEdit* field, QPushButton* button);
    void Change(Password kind, ChangeFields fields, QPushButton* button);
    // The field's digits into PasswordDigits from `start`; the copies made on the way are wiped.
    bool StoreField(QLineEdit* field, int start);
    // Sends the password packet with `button` disabled; true when the device answered.
    bool SendPassword(Password kind, Form form, QPushButton* button);
    bool Accepted() const;
    void SelectOption(int index, int addr);
    void SetAdministratorControlsEnabled(bool enabled);
    void SetKeyboardLockOptionsEnabled(bool enabled);
    void Refuse(const std::string& message, QLineEdit* focus);

    ParamModel& model_;
    Communications& link_;
    UserInterface& ui_;
    bool optionsLoaded_ = false;
    int busy_ = 0; // password packets of this window in flight
    bool closeAfterSend_ = false;
    bool unloading_ = false;
};

} // namespace orv
