/*
 * Builds the password window from the kPasswordRows table and runs the device's password exchange
 * through the link. Proving a password stores its digits in the link and sends a Prove packet.
 * When byte 1 of the reply is 'S', the controls that password guards are enabled. Changing a
 * password checks three fields, stores the old digits and then the new ones, and sends a Change
 * packet. The radio options write 0 or 1 into the singing slot of the parameter table and send
 * that value when online. busy_, closeAfterSend_ and unloading_ hold back a close that arrives
 * while a packet is out; closing the open window clears every field and signs off the
 * keyboard-lock password, then the administrator password.
 */
#include "frmProgramManager.h"

#include "Communications.h"
#include "ParamModel.h"
#include "SecureWipe.h"
#include "UserInterface.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cstring>
#include <map>
#include <span>

namespace orv {

namespace {

// The verdict byte Accepted compares with byte 1 of the last reply; any other byte counts as a
// refusal.
constexpr std::uint8_t kAccepted = 'S';

// A caption without its closing colon and spaces: "权限管理： " -> "权限管理".
QString BareCaption(const char* text) {
    QString t = QString::fromUtf8(text).trimmed();
    while (t.endsWith(QChar(0xFF1A)) || t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

// The three checks every password field passes, in this order, with the message of each; the
// prefix names the field ("" for a proving field, "原始", "新", "确认" for the change fields).
std::string FieldProblem(const QString& text, int digits, const std::string& prefix, bool& empty) {
    // `empty` is set before any check so a caller can tell an empty field apart from a message: a
    // proving field (empty prefix) gets no message when empty, and Prove refuses it silently.
    empty = text.isEmpty();
    if (empty) return prefix.empty() ? std::string() : prefix + "密码请输入!";
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return prefix + "密码只能输入数字0~9";
    // Example: digits 6, prefix "新" and text "1234" give "新密码请输入6位!".
    if (text.size() != digits) return prefix + "密码请输入" + std::to_string(digits) + "位!";
    return {};
}

// maxLength stops typing at `digits` characters, and the validator refuses any non-digit
// keystroke. The validator is parented to the field, so it is deleted along with the field.
void SetUp(QLineEdit* field, int digits) {
    field->setEchoMode(QLineEdit::Password);
    // "*" for every digit typed, as the device's own panel shows a password.
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    field->setMaxLength(digits);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    // The hints ask on-screen keyboards for digits only, with no prediction or learning of what is
    // typed.
    field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData |
                               Qt::ImhNoPredictiveText);
    // Without the context menu there is no copy or paste menu on a password field.
    field->setContextMenuPolicy(Qt::NoContextMenu);
}

} // namespace

// The Qt::Dialog flag makes the window a top-level window of its own while it keeps its parent,
// from which Form_Load takes the icon.
frmProgramManager::frmProgramManager(ParamModel& model, Communications& link, UserInterface& ui,
                                     QWidget* parent)
    : QWidget(parent, Qt::Dialog), model_(model), link_(link), ui_(ui) {
    setObjectName(QStringLiteral("frmProgramManager"));
    setWindowTitle(QString::fromUtf8(kProgramManagerTitle));
    setFixedSize(kProgramManagerWidth, kProgramManagerHeight);
    // Build fills every control pointer that the other members dereference, so it runs before
    // anything else can be called.
    Build();
}

void frmProgramManager::Build() {
    // Rows name their group by the group row's name, so a group row must come before its members
    // in kPasswordRows; otherwise groups.at throws std::out_of_range.
    std::map<std::string, QGroupBox*> groups;
    // These map a row name to the member that receives its widget; a Field or Button row with a
    // name missing from them makes .at throw.
    std::map<std::string, QLineEdit**> fields = {{"Text9", &Text9}, {"Text8", &Text8}, {"Text2", &Text2},
                                                 {"Text3", &Text3}, {"Text4", &Text4}, {"Text5", &Text5},
                                                 {"Text6", &Text6}, {"Text7", &Text7}};
    std::map<std::string, QPushButton**> buttons = {
        {"Command5", &Command5}, {"Command4", &Command4}, {"Command6", &Command6}, {"Command7", &Command7}};
    // What assistive technology calls a field or a button: the heading it stands under (its group's
    // title, or a column's heading) and the label before it or its own text ("权限管理：旧密码",
    // "自动键盘锁：确认"); a label followed by anything but a field is a heading.
    const std::span<const PasswordControlRow> rows(kPasswordRows);
    std::map<std::string, QString> names;
    QString heading;
    // First pass: it works out only names. Example: group "A", label "B:", field gives "A：B". A
    // label "C" followed by a button "D" first makes "C" the heading, and the button is named
    // "C：D".
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PasswordControlRow& row = rows[i];
        const bool labelsField = row.kind == PasswordControlKind::Label && i + 1 < rows.size() &&
                                 rows[i + 1].kind == PasswordControlKind::Field;
        if (row.kind == PasswordControlKind::Group || (row.kind == PasswordControlKind::Label && !labelsField))
            heading = BareCaption(row.text);
        if (row.kind == PasswordControlKind::Field) {
            const bool labelled = i > 0 && rows[i - 1].kind == PasswordControlKind::Label;
            // A field with no label right before it is named after the heading alone.
            names[row.name] = labelled ? heading + QStringLiteral("：") + BareCaption(rows[i - 1].text) : heading;
        }
        if (row.kind == PasswordControlKind::Button)
            names[row.name] = heading + QStringLiteral("：") + BareCaption(row.text);
    }
    // Second pass: it creates the widgets in table order, so each group already exists when its
    // members are parented to it.
    for (const PasswordControlRow& row : kPasswordRows) {
        const QRect at(row.x, row.y, row.w, row.h);
        const QString text = QString::fromUtf8(row.text);
        // A row without a group sits directly on the window.
        QWidget* parent = row.group ? static_cast<QWidget*>(groups.at(row.group)) : this;
        QWidget* w = nullptr;
        switch (row.kind) {
        case PasswordControlKind::Group:
            w = groups[row.name] = new QGroupBox(text, parent);
            break;
        case PasswordControlKind::Label:
            w = new QLabel(text, parent);
            break;
        case PasswordControlKind::Field: {
            auto* f = new QLineEdit(parent);
            SetUp(f, row.maxLength);
            *fields.at(row.name) = f;
            w = f;
            break;
        }
        case PasswordControlKind::Button:
            w = *buttons.at(row.name) = new QPushButton(text, parent);
            break;
        case PasswordControlKind::Option: {
            auto* o = new QRadioButton(text, parent);
            // Any Option row whose name is not "Option1" goes into Option2.
            auto& group = std::strcmp(row.name, "Option1") == 0 ? Option1 : Option2;
            // array::at throws if a row's index is outside 0..1.
            group.at(static_cast<std::size_t>(row.index)) = o;
            w = o;
            break;
        }
        }
        // A row with an index gets names like "Option1(0)"; the others keep their table name.
        w->setObjectName(row.index >= 0 ? QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(row.index)
                                        : QString::fromLatin1(row.name));
        w->setGeometry(at);
        // Only fields and buttons got names in the first pass; groups, labels and options keep no
        // accessible name.
        if (const auto name = names.find(row.name); name != names.end()) w->setAccessibleName(name->second);
    }
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the button turned off as well, so only the newly checked one calls its
        // handler, and a switch produces one write.
        connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option1_Click(i);
        });
        connect(Option2[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option2_Click(i);
        });
    }
}

void frmProgramManager::Open() {
    // When the window is already open, it is only brought forward: typed digits and enabled
    // controls stay as they are, and Form_Load is not run again.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Form_Load();
    show();
}

void frmProgramManager::Form_Load() {
    // It is cleared before setChecked below, whose toggled signals would otherwise reach
    // SelectOption and write the loaded value back to the device.
    optionsLoaded_ = false;
    closeAfterSend_ = false;
    for (QLineEdit* f : {Text9, Text8, Text2, Text3, Text4, Text5, Text6, Text7})
        f->clear();
    // Every opening starts with the guarded controls disabled, so each password must be proved
    // again.
    SetAdministratorControlsEnabled(false);
    SetKeyboardLockOptionsEnabled(false);
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    // The option values are read from kSingingSlot, the same records SelectOption writes.
    const auto value = [&](int addr) { return model_.ParamTable.at(kSingingSlot, addr).Value; };
    // A nonzero value checks option 1, and zero checks option 0.
    Option1[value(SystemAddr::AutoKeyLock) != 0 ? 1 : 0]->setChecked(true);
    Option2[value(SystemAddr::UserRights) != 0 ? 1 : 0]->setChecked(true);
    optionsLoaded_ = true;
    Text9->setFocus();
}

void frmProgramManager::SetAdministratorControlsEnabled(bool enabled) {
    // The keyboard-lock change fields and their button sit behind the administrator password, not
    // behind the keyboard-lock one; Text9, Text8, Command5 and Command4 stay enabled throughout.
    const std::array<QWidget*, 10> guarded = {Option2[0], Option2[1], Text2, Text3, Text4,
                                              Command6,   Text5,      Text6, Text7, Command7};
    for (QWidget* w : guarded)
        w->setEnabled(enabled);
}

void frmProgramManager::SetKeyboardLockOptionsEnabled(bool enabled) {
    for (QRadioButton* o : Option1)
        o->setEnabled(enabled);
}

void frmProgramManager::Refuse(const std::string& message, QLineEdit* focus) {
    // An empty message shows no dialog, and a null field leaves the focus where it is.
    if (!message.empty()) ui_.Tell(message);
    if (focus) focus->setFocus();
}

bool frmProgramManager::StoreField(QLineEdit* field, int start) {
    // This std::string copy is wiped after the store whether or not StoreDigits succeeded.
    std::string digits = field->text().toStdString();
    const bool stored = link_.StoreDigits(digits, start);
    WipeText(digits);
    return stored;
}

bool frmProgramManager::SendPassword(Password kind, Form form, QPushButton* button) {
    // busy_ rises before sending, so a closeEvent that arrives while SendCommand runs is deferred
    // instead of signing off in the middle of the exchange.
    ++busy_;
    // The button is disabled so that a second click cannot send another packet while this one
    // waits.
    if (button) button->setEnabled(false);
    const bool answered = link_.SendCommand(PasswordCommand, static_cast<int>(kind), static_cast<int>(form));
    if (button) button->setEnabled(true);
    // A close asked for meanwhile follows once the action that sent this has ended.
    if (--busy_ == 0 && closeAfterSend_)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return answered;
}

bool frmProgramManager::Accepted() const {
    // Meaningful only right after SendPassword returned true, since RxPayload holds whatever reply
    // arrived last.
    return link_.RxPayload[1] == kAccepted;
}

void frmProgramManager::Prove(Password kind, QLineEdit* field, QPushButton* button) {
    if (!link_.Online) return Refuse(kNotOnlineText, nullptr);
    const int digits = kind == Password::Administrator ? kAdminDigits : kLockDigits;
    bool empty = false;
    // An empty proving field yields an empty problem, so Refuse shows nothing and only focuses the
    // field.
    if (std::string problem = FieldProblem(field->text(), digits, "", empty); empty || !problem.empty())
        return Refuse(problem, field);
    // The new digits start at offset 0 here, as a proving packet carries one password.
    if (!StoreField(field, 0)) return Refuse("", field);
    if (!SendPassword(kind, Form::Prove, button)) return; // the link has told the failure
    // On a refusal the guarded controls stay disabled.
    if (!Accepted()) return ui_.Tell(kWrongPasswordText);
    // The administrator password opens the rights and both password changes; the keyboard-lock
    // password its own options only.
    if (kind == Password::Administrator)
        SetAdministratorControlsEnabled(true);
    else
        SetKeyboardLockOptionsEnabled(true);
}

void frmProgramManager::Change(Password kind, ChangeFields f, QPushButton* button) {
    if (!link_.Online) return Refuse(kNotOnlineText, nullptr);
    const int digits = kind == Password::Administrator ? kAdminDigits : kLockDigits;
    // The fields are checked in this order, and the first one that fails is reported and focused.
    const std::pair<QLineEdit*, const char*> checks[] = {
        {f.old, "原始"}, {f.fresh, "新"}, {f.confirm, "确认"}};
    for (auto [field, prefix] : checks) {
        bool empty = false;
        // Here an empty field always has a message (e.g. "原始密码请输入!"), so `empty` is not needed.
        if (std::string problem = FieldProblem(field->text(), digits, prefix, empty); !problem.empty())
            return Refuse(problem, field);
    }
    // The comparison runs only after all three fields are well formed and of the same length.
    if (f.fresh->text() != f.confirm->text()) return Refuse(kPasswordsDifferText, f.fresh);
    // The new digits are stored right after the old ones, at offset `digits`; if the old store
    // fails, the new one is not attempted.
    if (!StoreField(f.old, 0) || !StoreField(f.fresh, digits)) return Refuse("", f.old);
    if (!SendPassword(kind, Form::Change, button)) return;
    ui_.Tell(Accepted() ? kPasswordChangedText : kPasswordNotChangedText);
}

void frmProgramManager::Command5_Click() {
    Prove(Password::Administrator, Text9, Command5);
}
void frmProgramManager::Command4_Click() {
    Prove(Password::KeyboardLock, Text8, Command4);
}
void frmProgramManager::Command6_Click() {
    Change(Password::Administrator, {Text2, Text3, Text4}, Command6);
}
void frmProgramManager::Command7_Click() {
    Change(Password::KeyboardLock, {Text5, Text6, Text7}, Command7);
}

void frmProgramManager::SelectOption(int index, int addr) {
    // Calls made while Form_Load sets the options, or after Form_Unload, change nothing.
    if (!optionsLoaded_) return;
    // The index is the stored value: 0 for option 0, 1 for option 1.
    model_.ParamTable.at(kSingingSlot, addr).Value = index;
    // When offline, only the model changes; nothing is sent later.
    if (link_.Online) link_.SendCommand(WriteParam, 0, addr);
}

void frmProgramManager::Option1_Click(int index) {
    SelectOption(index, SystemAddr::AutoKeyLock);
}
void frmProgramManager::Option2_Click(int index) {
    SelectOption(index, SystemAddr::UserRights);
}

void frmProgramManager::closeEvent(QCloseEvent* e) {
    // Closing a window that is not open (the main window closes every window it made) signs off nothing.
    if (!isVisible()) {
        // Such a close runs no Form_Unload and sends no sign-off.
        e->accept();
        return;
    }
    // The sign-offs of this close are on their way.
    if (unloading_) {
        // A second close arriving while Form_Unload's packets are out is refused; the first close
        // completes.
        e->ignore();
        return;
    }
    // A password packet of this window is still waiting for its verdict: the close follows it.
    if (busy_ > 0) {
        // SendPassword queues the close once busy_ returns to zero.
        closeAfterSend_ = true;
        e->ignore();
        return;
    }
    // Cleared so that the sign-off packets sent by Form_Unload below queue no further close.
    closeAfterSend_ = false;
    unloading_ = true;
    Form_Unload();
    unloading_ = false;
    // The close is accepted even when the sign-offs were not answered.
    e->accept();
}

void frmProgramManager::Form_Unload() {
    // The fields are cleared and the controls disabled before anything is sent, so this happens
    // even when offline.
    for (QLineEdit* f : {Text9, Text8, Text2, Text3, Text4, Text5, Text6, Text7})
        f->clear();
    SetAdministratorControlsEnabled(false);
    SetKeyboardLockOptionsEnabled(false);
    optionsLoaded_ = false;
    if (!link_.Online) return;
    if (link_.Closing) {
        // The program is ending: no reply is awaited any more, so each sign-off goes out once, the
        // second without knowing whether the first was answered. Both reach the device.
        link_.SendCommand(PasswordCommand, static_cast<int>(Password::KeyboardLock),
                          static_cast<int>(Form::SignOff));
        link_.SendCommand(PasswordCommand, static_cast<int>(Password::Administrator),
                          static_cast<int>(Form::SignOff));
        return;
    }
    // The keyboard lock signs off first; the administrator sign-off goes out only if the first one
    // was answered.
    if (SendPassword(Password::KeyboardLock, Form::SignOff, nullptr))
        SendPassword(Password::Administrator, Form::SignOff, nullptr);
}

} // namespace orv
