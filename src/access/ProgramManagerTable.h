#pragma once

#include <span>

namespace orv {

// The design of the password window frmProgramManager: its three groups and every label, password
// field, button and option in them, with their places, texts and lengths. The window is built from
// these rows in one loop; a test walks them for overlaps and texts that do not fit. Groups are placed
// in the window, everything else in its group.

enum class PasswordControlKind : unsigned char { Group, Label, Field, Button, Option };

struct PasswordControlRow {
    PasswordControlKind kind;
    const char* name; // the control's name in code; an option's group name ("Option1")
    int index;        // an option's index, else -1
    const char* text; // caption, title or option text; "" for a field
    const char* group; // the group it sits in; nullptr for a group
    short x, y, w, h;
    int maxLength; // a field's number of digits
};

inline constexpr int kAdminDigits = 6;
inline constexpr int kLockDigits = 4;
inline constexpr int kProgramManagerWidth = 540;
inline constexpr int kProgramManagerHeight = 334;

namespace passwordrows {
using K = PasswordControlKind;
constexpr PasswordControlRow Group(const char* name, const char* title, int x, int y, int w, int h) {
    return {K::Group, name, -1, title, nullptr, short(x), short(y), short(w), short(h), 0};
}
constexpr PasswordControlRow Label(const char* group, const char* name, const char* text, int x, int y, int w) {
    return {K::Label, name, -1, text, group, short(x), short(y), short(w), 24, 0};
}
constexpr PasswordControlRow Field(const char* group, const char* name, int digits, int x, int y) {
    return {K::Field, name, -1, "", group, short(x), short(y), 140, 24, digits};
}
constexpr PasswordControlRow Button(const char* group, const char* name, const char* text, int x, int y) {
    return {K::Button, name, -1, text, group, short(x), short(y), 72, 26, 0};
}
constexpr PasswordControlRow Option(const char* group, const char* name, int index, const char* text, int x, int y) {
    return {K::Option, name, index, text, group, short(x), short(y), 96, 24, 0};
}

// The change fields of one column of "密码修改： ".
#define ORV_CHANGE_COLUMN(x, heading, labels, old, fresh, confirm, digits, button)                                   \
    Label("Frame3", labels[0], heading, x, 22, 200), Label("Frame3", labels[1], "旧密码：", x, 54, 76),             \
        Field("Frame3", old, digits, x + 82, 54), Label("Frame3", labels[2], "新密码：", x, 86, 76),                 \
        Field("Frame3", fresh, digits, x + 82, 86), Label("Frame3", labels[3], "确认密码：", x, 118, 76),            \
        Field("Frame3", confirm, digits, x + 82, 118), Button("Frame3", button, "修改", x + 150, 154)

constexpr const char* kAdminLabels[] = {"Label1", "Label2", "Label3", "Label4"};
constexpr const char* kLockLabels[] = {"Label5", "Label6", "Label7", "Label8"};

inline constexpr PasswordControlRow kRows[] = {
    Group("Frame1", "权限管理： ", 12, 10, 252, 108),
    Field("Frame1", "Text9", kAdminDigits, 16, 32),
    Button("Frame1", "Command5", "确认", 166, 31),
    Option("Frame1", "Option2", 1, "管理员", 16, 70),
    Option("Frame1", "Option2", 0, "来宾", 128, 70),
    Group("Frame2", "自动键盘锁：", 276, 10, 252, 108),
    Field("Frame2", "Text8", kLockDigits, 16, 32),
    Button("Frame2", "Command4", "确认", 166, 31),
    Option("Frame2", "Option1", 1, "启用", 16, 70),
    Option("Frame2", "Option1", 0, "禁用", 128, 70),
    Group("Frame3", "密码修改： ", 12, 128, 516, 194),
    ORV_CHANGE_COLUMN(16, "权限管理：", kAdminLabels, "Text2", "Text3", "Text4", kAdminDigits, "Command6"),
    ORV_CHANGE_COLUMN(276, "自动键盘锁：", kLockLabels, "Text5", "Text6", "Text7", kLockDigits, "Command7"),
};
#undef ORV_CHANGE_COLUMN
} // namespace passwordrows

inline constexpr std::span<const PasswordControlRow> kPasswordRows = passwordrows::kRows;

} // namespace orv
