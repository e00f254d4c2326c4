#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

struct ParamModel;
class C_ProgressBar;
class Communications;
class UserInterface;

inline constexpr const char* kExitSaveTitle = "MV520";
inline constexpr const char* kNameMissingText = "请输入文件名！";
inline constexpr const char* kNotAPathText = "只需要输入名称即可，不是文件路径！";
inline constexpr const char* kNoExtensionText = "只需要输入名称即可，不需要扩展名！";
inline constexpr const char* kGuestRefusedText = "来宾用户没有保存权限!";
inline constexpr const char* kOverwriteModeText = "已存在同名称的模式，要覆盖吗？";
inline constexpr const char* kSavedText = "操作成功完成！";

// The presets a user stores into, "P01".."P07": device presets 3..9.
inline constexpr int kFirstUserPreset = 3;
inline constexpr int kUserPresetCount = 7;
// The table's user rights are a guest's, who may store no preset.
bool GuestRights(const ParamModel& model);

// The save dialog of the close request: store the device's settings into a user preset, save the
// table as a preset file in the preset folder, or both. Modal; it closes after a save or on "取消".
class frmExitSave : public QDialog {
public:
    frmExitSave(ParamModel& model, Communications& link, UserInterface& ui, std::string presetFolder,
                QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* Combo1;
    QCheckBox* Check1;
    QLabel* Label2;
    QLineEdit* Text1;
    QCheckBox* Check2;
    C_ProgressBar* C_ProgressBar1;
    QPushButton* Command1;
    QPushButton* Command2;

    void Command1_Click();
    void Command2_Click();

    // The message for a file name the dialog refuses, or "" for a good one. The name is a bare name:
    // no folder, no drive, no extension.
    static std::string NameProblem(const QString& name);
    // Where a name is saved: the preset folder, the name, ".orv02".
    QString PathFor(const QString& name) const;

private:
    // Ends an action that did not save: the dialog is usable again.
    void Usable();

    ParamModel& model_;
    Communications& link_;
    UserInterface& ui_;
    QString folder_;
};

} // namespace orv
