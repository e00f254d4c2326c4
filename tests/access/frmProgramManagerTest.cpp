/*
 * Drives frmProgramManager, and frmExitSave once, over a LinkRig whose simulated device records
 * every packet. PasswordRig connects or stays offline, then opens the window. Its helpers read
 * back the recorded password and write packets and search the link for leftover digits. The tests
 * cover the order, messages and focus of the input checks, the layout built from kPasswordRows,
 * and field masking. They also cover which controls each proven password enables, password changes
 * and option writes. The rest check guest refusal in the save dialog, sign-off on close, and that
 * digits appear nowhere but in the packets.
 */
#include "LinkRig.h"
#include "frmExitSave.h"
#include "frmProgramManager.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

// The password window over the real link and the simulated device, which knows the passwords
// 123456 (administrator) and 1234 (keyboard lock).
struct PasswordRig {
    LinkRig link;
    std::unique_ptr<frmProgramManager> w;

    // An offline rig skips Connect, so the link never comes online; the offline test cases rely on
    // this.
    explicit PasswordRig(bool online = true) {
        if (online) {
            EXPECT_TRUE(link.Connect());
        }
        // Recording starts here with an empty record, so the connect exchange is not counted among
        // the packets.
        link.device.keepPackets = true;
        link.device.packets.clear();
        w = std::make_unique<frmProgramManager>(link.model, link.link, link.ui);
        w->Open();
    }
    // The destructor body runs before the members are destroyed, and w, declared after link, is
    // destroyed first, so the window is torn down with Closing already set.
    ~PasswordRig() { link.link.Closing = true; }

    // The password packets the device received, as (kind, form).
    std::vector<std::pair<int, int>> PasswordPackets() const {
        std::vector<std::pair<int, int>> out;
        // Byte 1 of a recorded packet is its command; for a password packet, bytes 3 and 4 form
        // the returned pair.
        for (const auto& p : link.device.packets)
            if (p[1] == PasswordCommand) out.emplace_back(p[3], p[4]);
        return out;
    }
    std::vector<int> Written() const {
        std::vector<int> out;
        for (const auto& p : link.device.packets)
            if (p[1] == WriteParam) out.push_back(p[3] * kPageSize + p[4]);
        return out;
    }
    // PasswordDigits holds anything but zeros, or the transmit buffer still holds these digits.
    bool DigitsLeftInTheLink(const char* digits = "") const {
        // Any nonzero byte left in PasswordDigits counts as a leftover, whatever digits are
        // passed.
        const auto& pd = link.link.PasswordDigits;
        if (std::any_of(pd.begin(), pd.end(), [](auto b) { return b != 0; })) return true;
        std::vector<std::uint8_t> seq;
        // Each character becomes its digit value, so "4321" is searched as bytes 4, 3, 2, 1; an
        // empty string searches nothing and leaves only the PasswordDigits check.
        for (const char* c = digits; *c; ++c) seq.push_back(static_cast<std::uint8_t>(*c - '0'));
        const auto& tx = link.link.TxBuffer;
        return !seq.empty() && std::search(tx.begin(), tx.end(), seq.begin(), seq.end()) != tx.end();
    }
    // Clicks through the button, so the signal connection is exercised too; Text9 goes with
    // Command5, and any other field with Command4.
    void Prove(QLineEdit* field, const char* digits) {
        field->setText(QString::fromLatin1(digits));
        (field == w->Text9 ? w->Command5 : w->Command4)->click();
    }
    void Fill(QLineEdit* old, QLineEdit* fresh, QLineEdit* confirm, const char* o, const char* n, const char* c) {
        old->setText(QString::fromLatin1(o));
        fresh->setText(QString::fromLatin1(n));
        confirm->setText(QString::fromLatin1(c));
    }
    // These are the ten controls that a proven administrator password enables: the rights options
    // and both change groups.
    std::vector<QWidget*> AdministratorControls() const {
        return {w->Option2[0], w->Option2[1], w->Text2, w->Text3, w->Text4, w->Command6, w->Text5, w->Text6, w->Text7, w->Command7};
    }
    bool AllEnabled(const std::vector<QWidget*>& ws) const {
        return std::all_of(ws.begin(), ws.end(), [](QWidget* x) { return x->isEnabled(); });
    }
    bool NoneEnabled(const std::vector<QWidget*>& ws) const {
        return std::none_of(ws.begin(), ws.end(), [](QWidget* x) { return x->isEnabled(); });
    }
};

// Every check of the four actions, in its order: the message it shows (none for an empty proving
// field), where it puts the keyboard focus, and that nothing reaches the device.
struct CheckCase {
    const char* name;
    bool online;
    std::function<void(frmProgramManager&)> act;
    std::string message;
    std::function<QLineEdit*(frmProgramManager&)> focus; // nullptr: the focus stays where it was
};

using PM = frmProgramManager;
// Unlike Prove, these helpers call the click handlers directly rather than going through the
// buttons.
void ProveAdmin(PM& w, const char* text) {
    w.Text9->setText(QString::fromLatin1(text));
    w.Command5_Click();
}
void ProveLock(PM& w, const char* text) {
    w.Text8->setText(QString::fromLatin1(text));
    w.Command4_Click();
}
void ChangeAdmin(PM& w, const char* o, const char* n, const char* c) {
    w.Text2->setText(QString::fromLatin1(o));
    w.Text3->setText(QString::fromLatin1(n));
    w.Text4->setText(QString::fromLatin1(c));
    w.Command6_Click();
}
void ChangeLock(PM& w, const char* o, const char* n, const char* c) {
    w.Text5->setText(QString::fromLatin1(o));
    w.Text6->setText(QString::fromLatin1(n));
    w.Text7->setText(QString::fromLatin1(c));
    w.Command7_Click();
}
// Turns a member pointer into a function that returns that field of a given window, so a case can
// name its focus field before any window exists.
template <QLineEdit* PM::*field>
QLineEdit* At(PM& w) {
    return w.*field;
}

TEST(frmProgramManager, EveryCheckInItsOrderWithItsMessageAndFocus) {
    const std::string offline = kNotOnlineText;
    // Each case fails one check and passes the checks before it; offline cases carry valid input,
    // so only the offline check can refuse them. A mismatched confirmation puts the focus on the
    // new password field, not on the confirmation.
    const CheckCase cases[] = {
        {"administrator, offline", false, [](PM& w) { ProveAdmin(w, "123456"); }, offline, nullptr},
        {"administrator, empty", true, [](PM& w) { ProveAdmin(w, ""); }, "", At<&PM::Text9>},
        {"administrator, a letter", true, [](PM& w) { ProveAdmin(w, "12a456"); }, "密码只能输入数字0~9", At<&PM::Text9>},
        {"administrator, a space", true, [](PM& w) { ProveAdmin(w, "12 456"); }, "密码只能输入数字0~9", At<&PM::Text9>},
        {"administrator, a sign", true, [](PM& w) { ProveAdmin(w, "+23456"); }, "密码只能输入数字0~9", At<&PM::Text9>},
        {"administrator, a decimal point", true, [](PM& w) { ProveAdmin(w, "1234.5"); }, "密码只能输入数字0~9", At<&PM::Text9>},
        {"administrator, five digits", true, [](PM& w) { ProveAdmin(w, "12345"); }, "密码请输入6位!", At<&PM::Text9>},
        {"keyboard lock, offline", false, [](PM& w) { ProveLock(w, "1234"); }, offline, nullptr},
        {"keyboard lock, empty", true, [](PM& w) { ProveLock(w, ""); }, "", At<&PM::Text8>},
        {"keyboard lock, a letter", true, [](PM& w) { ProveLock(w, "12b4"); }, "密码只能输入数字0~9", At<&PM::Text8>},
        {"keyboard lock, three digits", true, [](PM& w) { ProveLock(w, "123"); }, "密码请输入4位!", At<&PM::Text8>},
        {"change administrator, offline", false, [](PM& w) { ChangeAdmin(w, "123456", "654321", "654321"); }, offline, nullptr},
        {"change administrator, old empty", true, [](PM& w) { ChangeAdmin(w, "", "654321", "654321"); }, "原始密码请输入!", At<&PM::Text2>},
        {"change administrator, old not digits", true, [](PM& w) { ChangeAdmin(w, "12345x", "", ""); }, "原始密码只能输入数字0~9", At<&PM::Text2>},
        {"change administrator, old short", true, [](PM& w) { ChangeAdmin(w, "12345", "", ""); }, "原始密码请输入6位!", At<&PM::Text2>},
        {"change administrator, new empty", true, [](PM& w) { ChangeAdmin(w, "123456", "", "654321"); }, "新密码请输入!", At<&PM::Text3>},
        {"change administrator, new not digits", true, [](PM& w) { ChangeAdmin(w, "123456", "6543.1", ""); }, "新密码只能输入数字0~9", At<&PM::Text3>},
        {"change administrator, new short", true, [](PM& w) { ChangeAdmin(w, "123456", "6543", ""); }, "新密码请输入6位!", At<&PM::Text3>},
        {"change administrator, confirmation empty", true, [](PM& w) { ChangeAdmin(w, "123456", "654321", ""); }, "确认密码请输入!", At<&PM::Text4>},
        {"change administrator, confirmation not digits", true, [](PM& w) { ChangeAdmin(w, "123456", "654321", "65432-"); }, "确认密码只能输入数字0~9", At<&PM::Text4>},
        {"change administrator, confirmation short", true, [](PM& w) { ChangeAdmin(w, "123456", "654321", "65432"); }, "确认密码请输入6位!", At<&PM::Text4>},
        {"change administrator, last digit differs", true, [](PM& w) { ChangeAdmin(w, "123456", "654321", "654320"); }, kPasswordsDifferText, At<&PM::Text3>},
        {"change keyboard lock, offline", false, [](PM& w) { ChangeLock(w, "1234", "9876", "9876"); }, offline, nullptr},
        {"change keyboard lock, old empty", true, [](PM& w) { ChangeLock(w, "", "9876", "9876"); }, "原始密码请输入!", At<&PM::Text5>},
        {"change keyboard lock, old short", true, [](PM& w) { ChangeLock(w, "123", "9876", "9876"); }, "原始密码请输入4位!", At<&PM::Text5>},
        {"change keyboard lock, new not digits", true, [](PM& w) { ChangeLock(w, "1234", "98z6", "9876"); }, "新密码只能输入数字0~9", At<&PM::Text6>},
        {"change keyboard lock, new short", true, [](PM& w) { ChangeLock(w, "1234", "98", "9876"); }, "新密码请输入4位!", At<&PM::Text6>},
        {"change keyboard lock, confirmation short", true, [](PM& w) { ChangeLock(w, "1234", "9876", "9"); }, "确认密码请输入4位!", At<&PM::Text7>},
        {"change keyboard lock, confirmation differs", true, [](PM& w) { ChangeLock(w, "1234", "9876", "9875"); }, kPasswordsDifferText, At<&PM::Text6>},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, so no message, packet or focus carries over from one case to
        // the next.
        PasswordRig rig(c.online);
        // The change fields take input once the administrator password has been proven (offline: before
        // the link went down).
        if (c.online) {
            // Proving first makes the change fields usable; the field is then cleared and the
            // record emptied, so only the case's own action is checked.
            rig.Prove(rig.w->Text9, "123456");
            rig.w->Text9->clear();
            rig.link.device.packets.clear();
        } else {
            // Offline, nothing can be proven, so the controls are enabled by hand to reach the
            // offline check of the change actions.
            for (QWidget* x : rig.AdministratorControls()) x->setEnabled(true);
        }
        rig.w->Command5->setFocus(); // a focus no check puts anywhere
        c.act(*rig.w);
        EXPECT_EQ(rig.link.ui.Texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        if (!c.message.empty()) {
            EXPECT_EQ(rig.link.ui.Last().icon, MessageIcon::Warning);
        }
        // The expected focus field is looked up only now, on the live window.
        EXPECT_EQ(rig.w->focusWidget(), c.focus ? static_cast<QWidget*>(c.focus(*rig.w)) : rig.w->Command5);
        EXPECT_TRUE(rig.PasswordPackets().empty());
        // With no digits given, this checks only that PasswordDigits has been cleared to zeros
        // after each refusal.
        EXPECT_FALSE(rig.DigitsLeftInTheLink());
    }
}

// The window is built from its table: every control where its row puts it, inside its group, no two
// overlapping, every text fitting in the window's own face.
TEST(frmProgramManager, BuiltFromItsTableWithoutOverlapsAndWithTextsThatFit) {
    PasswordRig rig(false);
    std::vector<std::pair<QWidget*, QRect>> placed;
    // Rows are checked in table order, each against those placed before it, so every pair with the
    // same parent is compared once.
    for (const PasswordControlRow& row : kPasswordRows) {
        // A row with an index names an array member, such as Option2(1); any other row uses its
        // plain name.
        const QString name = row.index >= 0 ? QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(row.index)
                                            : QString::fromLatin1(row.name);
        QWidget* w = rig.w->findChild<QWidget*>(name);
        SCOPED_TRACE(row.text);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->geometry(), QRect(row.x, row.y, row.w, row.h));
        // The geometry must lie inside the parent's rectangle, so no control is cut off by its
        // group or by the window.
        EXPECT_TRUE(QRect(QPoint(), w->parentWidget()->size()).contains(w->geometry()));
        const QFontMetrics m(w->font());
        const int text = m.horizontalAdvance(QString::fromUtf8(row.text));
        switch (row.kind) {
        case PasswordControlKind::Group: EXPECT_LE(text + 16, row.w); break;
        case PasswordControlKind::Label: EXPECT_LE(text, row.w); break;
        case PasswordControlKind::Button: EXPECT_LE(text + 16, row.w); break;
        // Options are measured by sizeHint, which covers the indicator as well as the text.
        case PasswordControlKind::Option: EXPECT_LE(w->sizeHint().width(), row.w); break;
        // Fields carry no text; their row gives the maximum length instead.
        case PasswordControlKind::Field: EXPECT_EQ(static_cast<QLineEdit*>(w)->maxLength(), row.maxLength); break;
        }
        for (const auto& [other, rect] : placed) {
            if (other->parentWidget() == w->parentWidget()) {
                EXPECT_FALSE(rect.intersects(w->geometry())) << other->objectName().toStdString();
            }
        }
        placed.emplace_back(w, w->geometry());
    }
    EXPECT_EQ(rig.w->size(), QSize(kProgramManagerWidth, kProgramManagerHeight));
    EXPECT_EQ(rig.w->windowTitle(), QStringLiteral("密码管理"));
}

// The fields show a star for each digit, take digits only and no more than their length.
TEST(frmProgramManager, FieldsAreMaskedLimitedAndDigitsOnly) {
    PasswordRig rig(false);
    const std::pair<QLineEdit*, int> fields[] = {{rig.w->Text9, 6}, {rig.w->Text8, 4}, {rig.w->Text2, 6}, {rig.w->Text3, 6},
                                                 {rig.w->Text4, 6}, {rig.w->Text5, 4}, {rig.w->Text6, 4}, {rig.w->Text7, 4}};
    for (auto [field, digits] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setEnabled(true);
        // The typed keys mix letters, a space, a point and a sign with nine digits; only the
        // digits are kept, up to the field's length, so a six-digit field ends with "123456".
        QTest::keyClicks(field, QStringLiteral("1a2 3.4-56789"));
        EXPECT_EQ(field->text(), QStringLiteral("123456789").left(digits));
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->displayText(), QString(digits, QLatin1Char('*')));
    }
}

// Each proven password opens its own controls: the keyboard lock its options, the administrator
// password the rights and both password changes. A refused one changes nothing.
TEST(frmProgramManager, AProvenPasswordEnablesItsControlsAndARefusedOneNothing) {
    PasswordRig rig;
    const std::vector<QWidget*> lockOptions = {rig.w->Option1[0], rig.w->Option1[1]};
    EXPECT_TRUE(rig.NoneEnabled(rig.AdministratorControls()));
    EXPECT_TRUE(rig.NoneEnabled(lockOptions));

    rig.Prove(rig.w->Text9, "000000");
    rig.Prove(rig.w->Text8, "4321");
    EXPECT_EQ(rig.link.ui.Texts(), (std::vector<std::string>{kWrongPasswordText, kWrongPasswordText}));
    EXPECT_TRUE(rig.NoneEnabled(rig.AdministratorControls()));
    EXPECT_TRUE(rig.NoneEnabled(lockOptions));
    EXPECT_FALSE(rig.DigitsLeftInTheLink("4321"));

    rig.Prove(rig.w->Text8, "1234");
    EXPECT_TRUE(rig.link.device.lockProven);
    EXPECT_TRUE(rig.AllEnabled(lockOptions));
    EXPECT_TRUE(rig.NoneEnabled(rig.AdministratorControls())) << "the changes wait for the administrator password";
    EXPECT_FALSE(rig.DigitsLeftInTheLink("1234"));

    rig.Prove(rig.w->Text9, "123456");
    EXPECT_TRUE(rig.link.device.adminProven);
    EXPECT_TRUE(rig.AllEnabled(rig.AdministratorControls()));
    EXPECT_FALSE(rig.DigitsLeftInTheLink("123456"));
    EXPECT_EQ(rig.link.ui.messages.size(), 2u) << "a proven password shows no message";
    // In the recorded order, Text9 sends kind 2 and Text8 kind 0, each with form 0 for proving;
    // the two refused tries were sent as well, so the device does the comparing.
    EXPECT_EQ(rig.PasswordPackets(), (std::vector<std::pair<int, int>>{{2, 0}, {0, 0}, {0, 0}, {2, 0}}));
}

TEST(frmProgramManager, AChangeTellsItsResultAndKeepsTheFields) {
    PasswordRig rig;
    rig.Prove(rig.w->Text9, "123456");
    rig.Fill(rig.w->Text2, rig.w->Text3, rig.w->Text4, "123456", "654321", "654321");
    rig.w->Command6->click();
    rig.Fill(rig.w->Text5, rig.w->Text6, rig.w->Text7, "1234", "9876", "9876");
    rig.w->Command7->click();
    EXPECT_EQ(rig.link.device.settings.adminPassword, "654321");
    EXPECT_EQ(rig.link.device.settings.lockPassword, "9876");
    EXPECT_FALSE(rig.DigitsLeftInTheLink("12349876"));

    rig.w->Command6->click(); // the old password no longer holds
    // Both changes succeed, and the repeat is refused; the refused change leaves its three fields
    // as they were typed.
    EXPECT_EQ(rig.link.ui.Texts(), (std::vector<std::string>{kPasswordChangedText, kPasswordChangedText, kPasswordNotChangedText}));
    EXPECT_EQ(rig.link.device.settings.adminPassword, "654321");
    EXPECT_EQ(rig.w->Text2->text(), QStringLiteral("123456"));
    EXPECT_EQ(rig.w->Text3->text(), QStringLiteral("654321"));
    EXPECT_EQ(rig.w->Text4->text(), QStringLiteral("654321"));
    // A refused change is still sent, as form 1 with the administrator kind.
    EXPECT_EQ(rig.PasswordPackets().back(), std::make_pair(2, 1));
    EXPECT_FALSE(rig.DigitsLeftInTheLink("123456654321"));
}

// The options show the table when the window opens without sending anything; afterwards each choice
// writes its index into its parameter and sends it while online, and stays in the table offline.
TEST(frmProgramManager, TheOptionsWriteAndSendTheirParameters) {
    PasswordRig rig;
    rig.w->close();
    // Slot 0 is changed while the window is closed, so the check below shows that Open reads the
    // table again.
    rig.link.model.ParamTable.at(0, SystemAddr::AutoKeyLock).Value = 1;
    rig.link.device.packets.clear();
    rig.w->Open();
    EXPECT_TRUE(rig.w->OptionsLoaded());
    // Each group shows its stored value as the checked index, so AutoKeyLock 1 checks Option1[1].
    EXPECT_TRUE(rig.w->Option1[1]->isChecked());
    EXPECT_TRUE(rig.w->Option2[0]->isChecked());
    EXPECT_TRUE(rig.link.device.packets.empty());

    rig.Prove(rig.w->Text8, "1234");
    rig.Prove(rig.w->Text9, "123456");
    // Each click writes its index into its parameter, both in the table and, while online, in the
    // device's working copy.
    rig.w->Option1[0]->click();
    rig.w->Option2[1]->click();
    EXPECT_EQ(rig.link.model.ParamTable.at(0, SystemAddr::AutoKeyLock).Value, 0);
    EXPECT_EQ(rig.link.model.ParamTable.at(0, SystemAddr::UserRights).Value, 1);
    EXPECT_EQ(rig.link.device.Working().at(0, SystemAddr::AutoKeyLock).Value, 0);
    EXPECT_EQ(rig.link.device.Working().at(0, SystemAddr::UserRights).Value, 1);
    // Written gives each write packet's flat address, so the two writes appear in click order.
    EXPECT_EQ(rig.Written(), (std::vector<int>{SystemAddr::AutoKeyLock, SystemAddr::UserRights}));

    rig.link.link.Disconnect();
    rig.w->Option2[0]->click();
    EXPECT_EQ(rig.link.model.ParamTable.at(0, SystemAddr::UserRights).Value, 0);
    // Offline, the choice still reaches the table, but no third write is recorded and no message
    // is shown.
    EXPECT_EQ(rig.Written().size(), 2u);
    EXPECT_TRUE(rig.link.ui.messages.empty());
}

// A guest may not store presets: after "来宾" the save dialog refuses, the file part included.
TEST(frmProgramManager, AfterChoosingGuestTheSaveDialogRefuses) {
    PasswordRig rig;
    rig.Prove(rig.w->Text9, "123456");
    // Choosing rights option 1 and then 0 ends with UserRights 0, which GuestRights treats as a
    // guest.
    rig.w->Option2[1]->click();
    rig.w->Option2[0]->click();
    EXPECT_EQ(rig.link.device.Working().at(0, SystemAddr::UserRights).Value, 0);
    QTemporaryDir folder;
    // The dialog shares the rig's model, link and ui; Check1 starts checked, so the preset part is
    // chosen along with the file part set on the next lines.
    frmExitSave dialog(rig.link.model, rig.link.link, rig.link.ui, folder.path().toStdString());
    dialog.Check2->setChecked(true);
    dialog.Text1->setText(QStringLiteral("evening"));
    rig.link.device.packets.clear();
    dialog.Command1_Click();
    EXPECT_EQ(rig.link.ui.Last().text, kGuestRefusedText);
    EXPECT_TRUE(rig.link.device.packets.empty());
    // PathFor names the file that the refusal kept from being written.
    EXPECT_FALSE(QFileInfo::exists(dialog.PathFor(QStringLiteral("evening"))));
}

// Closing signs off the keyboard lock, then the administrator password only when the first sign-off
// was answered; offline nothing is sent. The fields are cleared, and the next opening starts over.
TEST(frmProgramManager, ClosingSignsOffOnlineAndSendsNothingOffline) {
    {
        PasswordRig rig;
        rig.Prove(rig.w->Text9, "123456");
        rig.Prove(rig.w->Text8, "1234");
        rig.w->Text2->setText(QStringLiteral("123456"));
        rig.w->close();
        // After the two proving packets, the lock sign-off (0,2) goes first and the administrator
        // sign-off (2,2) follows.
        EXPECT_EQ(rig.PasswordPackets(), (std::vector<std::pair<int, int>>{{2, 0}, {0, 0}, {0, 2}, {2, 2}}));
        EXPECT_FALSE(rig.link.device.adminProven);
        EXPECT_FALSE(rig.link.device.lockProven);
        for (QLineEdit* f : {rig.w->Text9, rig.w->Text8, rig.w->Text2}) EXPECT_TRUE(f->text().isEmpty());
        // After reopening, neither group is usable until a password is proven again.
        rig.w->Open();
        EXPECT_TRUE(rig.NoneEnabled(rig.AdministratorControls()));
        EXPECT_FALSE(rig.w->Option1[0]->isEnabled());
    }
    {
        PasswordRig rig;
        rig.link.device.settings.faults.unanswered = Communications::kAttempts; // the first sign-off is never answered
        rig.w->close();
        // Communications makes kAttempts tries of the lock sign-off and then shows one timeout
        // message; the administrator sign-off never follows.
        const std::vector<std::pair<int, int>> nineAttempts(Communications::kAttempts, {0, 2});
        EXPECT_EQ(rig.PasswordPackets(), nineAttempts);
        EXPECT_EQ(rig.link.ui.Texts(), std::vector<std::string>{kTimeoutText});
    }
    {
        PasswordRig rig(false);
        rig.w->close();
        EXPECT_TRUE(rig.link.device.packets.empty());
        EXPECT_TRUE(rig.link.ui.messages.empty());
    }
}

// No digit of a password leaves the window but in its packet: nothing on standard output or error,
// no copy in the link after the packet has gone, none in the device's packet record.
TEST(frmProgramManager, NoDigitIsWrittenAnywhereButTheDevice) {
    // Both streams are captured around the whole rig, so anything the window, the link or the
    // device prints is checked.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        PasswordRig rig;
        // A wrong password goes first, so the digits of a refused proof are checked as well.
        rig.Prove(rig.w->Text9, "583920");
        rig.Prove(rig.w->Text9, "123456");
        rig.Prove(rig.w->Text8, "1234");
        rig.Fill(rig.w->Text2, rig.w->Text3, rig.w->Text4, "123456", "741852", "741852");
        rig.w->Command6->click();
        rig.Fill(rig.w->Text5, rig.w->Text6, rig.w->Text7, "1234", "9630", "9630");
        rig.w->Command7->click();
        rig.w->close();
        EXPECT_EQ(rig.link.device.settings.adminPassword, "741852");
        // The lock change's old and new digits are searched as one eight-digit run.
        for (const char* digits : {"583920", "123456", "741852", "12349630"}) EXPECT_FALSE(rig.DigitsLeftInTheLink(digits));
        for (const auto& p : rig.link.device.packets) {
            if (p[1] == PasswordCommand) {
                // In the record, every byte from index 6 up to the one before the last is
                // kFillByte, so no digits are kept there.
                EXPECT_TRUE(std::all_of(p.begin() + 6, p.end() - 1, [](auto b) { return b == kFillByte; }));
            }
        }
    }
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // The search covers the four-digit lock passwords too, so a lock password printed on its own
    // would fail the test.
    for (const char* secret : {"583920", "123456", "741852", "1234", "9630"}) EXPECT_EQ(out.find(secret), std::string::npos) << secret;
}

} // namespace
} // namespace orv::test
