/*
 * Tests the dialog that stores the current settings to a device preset and/or saves them as a
 * file. It covers name validation through NameProblem, the dialog's starting state, and how each
 * Command1_Click ends for every mix of user rights, link state, ticked parts and name. DialogRig
 * builds the dialog over a LinkRig and a temporary preset folder and keeps the device's packets,
 * so the presets the dialog asked the device to store can be read back. The scripted UI answers
 * overwrite questions, and each test checks the messages shown, the packets sent, the file on disk
 * and whether the dialog closed.
 */
#include "C_ProgressBar.h"
#include "LinkRig.h"
#include "PresetFile.h"
#include "frmExitSave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Each name expects exactly one message, with an empty string for a name that is valid; a name
// holding a colon and an extension shows that the path check runs before the extension check.
TEST(frmExitSave, ANameIsABareNameWithoutFolderDriveOrExtension) {
    const std::vector<std::pair<QString, std::string>> names = {
        {QString(), kNameMissingText},
        {QStringLiteral("a\\b"), kNotAPathText},
        {QStringLiteral("c:tune"), kNotAPathText},
        {QStringLiteral("dir/tune"), kNotAPathText},
        {QStringLiteral("/"), kNotAPathText},
        {QStringLiteral("tune.orv02"), kNoExtensionText},
        {QStringLiteral("c:tune.orv02"), kNotAPathText}, // the colon is found first
        {QStringLiteral("晚会 2"), ""},
    };
    for (const auto& [name, message] : names) EXPECT_EQ(frmExitSave::NameProblem(name), message) << name.toStdString();
}

// The dialog over a link and a preset folder of its own; the user's rights are set as asked.
struct DialogRig {
    LinkRig link;
    QTemporaryDir folder;
    std::unique_ptr<frmExitSave> dialog;

    // The rig connects only when online; rights are written straight into row 0's UserRights value
    // (1 for administrator, 0 for guest).
    explicit DialogRig(bool administrator, bool online) {
        if (online) {
            EXPECT_TRUE(link.Connect());
        }
        link.model.ParamTable.at(0, SystemAddr::UserRights).Value = administrator ? 1 : 0;
        link.device.keepPackets = true;
        // Packets are cleared after connecting, so StoredPresets sees only what the dialog itself
        // sends.
        link.device.packets.clear();
        // The dialog is given the temporary folder, so every PathFor result, and so every saved
        // file, lands inside it.
        dialog = std::make_unique<frmExitSave>(link.model, link.link, link.ui, folder.path().toStdString());
        dialog->show();
    }
    void Fill(bool preset, bool file, const QString& name = QString(), int presetIndex = 0) {
        dialog->Check1->setChecked(preset);
        dialog->Check2->setChecked(file);
        dialog->Combo1->setCurrentIndex(presetIndex);
        dialog->Text1->setText(name);
    }
    // A missing file has size 0 and a file with other content, such as the 3-byte "old", has the
    // wrong size, so only a complete preset file counts as saved.
    bool Saved(const QString& name) const { return QFileInfo(dialog->PathFor(name)).size() == qint64(kPresetFileBytes); }
    std::vector<int> StoredPresets() const {
        std::vector<int> out;
        // Byte 1 of a packet is its command and byte 2 the preset number for a StorePreset
        // command.
        for (const auto& p : link.device.packets)
            if (p[1] == StorePreset) out.push_back(p[2]);
        return out;
    }
    // A dialog counts as closed only when its result is Accepted and it is hidden; a hidden but
    // rejected dialog does not count.
    bool Closed() const { return dialog->result() == QDialog::Accepted && !dialog->isVisible(); }
};

TEST(frmExitSave, StartsWithThePresetPartTickedAndTheFilePartOff) {
    DialogRig rig(true, false);
    EXPECT_TRUE(rig.dialog->Check1->isChecked());
    EXPECT_TRUE(rig.dialog->Combo1->isEnabled());
    EXPECT_EQ(rig.dialog->Combo1->currentText(), QStringLiteral("P01"));
    // Seven preset entries are offered, starting at P01.
    EXPECT_EQ(rig.dialog->Combo1->count(), 7);
    EXPECT_FALSE(rig.dialog->Check2->isChecked());
    EXPECT_FALSE(rig.dialog->Text1->isEnabled());
    rig.dialog->Check2->setChecked(true);
    EXPECT_TRUE(rig.dialog->Text1->isEnabled());
    rig.dialog->Check1->setChecked(false);
    EXPECT_FALSE(rig.dialog->Combo1->isEnabled());
    // PathFor joins the folder and the name and appends ".orv02".
    EXPECT_EQ(rig.dialog->PathFor(QStringLiteral("x")), rig.folder.path() + QStringLiteral("/x.orv02"));
}

TEST(frmExitSave, EachSaveAsItEnds) {
    struct Case {
        const char* what;
        bool administrator, online, preset, file;
        QString name;
        int presetIndex;
        std::vector<std::string> messages;
        std::vector<int> stored; // presets the device was told to store
        bool fileSaved;
        bool closed;
    };
    // The combo index is not the device's preset number: index 4 (P05) stores preset 7 and index 6
    // stores 9.
    const std::vector<Case> cases = {
        {"a bad name ends before anything", true, true, true, true, QStringLiteral("a.b"), 0, {kNoExtensionText}, {}, false, false},
        {"a guest may store nothing, not even the file", false, true, true, true, QStringLiteral("g"), 0, {kGuestRefusedText}, {}, false, false},
        {"a guest may save a file", false, true, false, true, QStringLiteral("g"), 0, {kSavedText}, {}, true, true},
        {"P05 is preset 7", true, true, true, false, QString(), 4, {kSavedText}, {7}, false, true},
        {"both, online", true, true, true, true, QStringLiteral("both"), 6, {kSavedText}, {9}, true, true},
        {"offline the preset part is left out", true, false, true, true, QStringLiteral("late"), 0, {kSavedText}, {}, true, true},
        {"nothing ticked", true, true, false, false, QString(), 0, {kSavedText}, {}, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DialogRig rig(k.administrator, k.online);
        rig.Fill(k.preset, k.file, k.name, k.presetIndex);
        rig.dialog->Command1_Click();
        EXPECT_EQ(rig.link.ui.Texts(), k.messages);
        // Every ending, success included, is shown with a warning icon.
        EXPECT_EQ(rig.link.ui.Last().icon, MessageIcon::Warning);
        EXPECT_EQ(rig.StoredPresets(), k.stored);
        EXPECT_EQ(rig.Saved(k.name), k.fileSaved);
        EXPECT_EQ(rig.Closed(), k.closed);
        // However the action ends, the dialog is enabled again afterwards.
        EXPECT_TRUE(rig.dialog->isEnabled());
    }
}

// An existing name asks first. "No" leaves the file and the dialog as they were, usable again even
// after the preset was stored; "Yes" overwrites.
TEST(frmExitSave, AnExistingNameAsksBeforeOverwriting) {
    DialogRig rig(true, true);
    QFile old(rig.dialog->PathFor(QStringLiteral("keep")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    rig.Fill(true, true, QStringLiteral("keep"));
    // The single scripted No answers the overwrite question before anything is written.
    rig.link.ui.answers = {MessageAnswer::No};
    rig.dialog->Command1_Click();
    EXPECT_EQ(rig.link.ui.Texts(), std::vector<std::string>{kOverwriteModeText});
    // Size 3 is the "old" content, so the file was left as it was.
    EXPECT_EQ(QFileInfo(old).size(), 3);
    EXPECT_FALSE(rig.Closed());
    EXPECT_TRUE(rig.dialog->isEnabled());
    EXPECT_FALSE(rig.dialog->C_ProgressBar1->isVisible());
    rig.link.ui.answers = {MessageAnswer::Yes};
    rig.dialog->Command1_Click();
    EXPECT_TRUE(rig.Saved(QStringLiteral("keep")));
    EXPECT_TRUE(rig.Closed());
}

// A file that cannot be written is no success: the writer's message, and the dialog stays.
TEST(frmExitSave, AFileThatCannotBeWrittenIsNotReportedAsSaved) {
    DialogRig rig(true, false);
    // A folder at the file's path makes the write fail; the path then exists, so the overwrite
    // question is asked and answered Yes.
    ASSERT_TRUE(QDir().mkpath(rig.dialog->PathFor(QStringLiteral("taken")))); // a folder of that name
    rig.Fill(false, true, QStringLiteral("taken"));
    rig.link.ui.answers = {MessageAnswer::Yes};
    rig.dialog->Command1_Click();
    // The first message is the overwrite question and the second comes from the writer; it must
    // not be the success text.
    ASSERT_EQ(rig.link.ui.messages.size(), 2u);
    EXPECT_EQ(rig.link.ui.messages[0].text, kOverwriteModeText);
    EXPECT_NE(rig.link.ui.messages[1].text, kSavedText);
    EXPECT_FALSE(rig.Closed());
    EXPECT_TRUE(rig.dialog->isEnabled());
}

// A store the device never confirms is no success either: the link has told the time-out, the
// action ends there and the dialog stays usable; the link is down, so a save of the file alone
// then goes through.
TEST(frmExitSave, AStoreTheDeviceDoesNotConfirmIsNotReportedAsSaved) {
    DialogRig rig(true, true);
    // The device is set to leave 100 requests unanswered, so the store packet goes out but is
    // never confirmed.
    rig.link.device.settings.faults.unanswered = 100;
    rig.Fill(true, true, QStringLiteral("late"));
    rig.dialog->Command1_Click();
    EXPECT_EQ(rig.link.ui.Texts(), std::vector<std::string>{kTimeoutText});
    EXPECT_FALSE(rig.StoredPresets().empty());
    EXPECT_FALSE(rig.link.link.Online);
    EXPECT_FALSE(rig.Saved(QStringLiteral("late")));
    EXPECT_FALSE(rig.Closed());
    EXPECT_TRUE(rig.dialog->isEnabled());
    EXPECT_FALSE(rig.dialog->C_ProgressBar1->isVisible());

    rig.dialog->Check1->setChecked(false);
    rig.dialog->Command1_Click();
    // Messages accumulate across clicks, so the time-out from the first click stays first.
    EXPECT_EQ(rig.link.ui.Texts(), (std::vector<std::string>{kTimeoutText, kSavedText}));
    EXPECT_TRUE(rig.Saved(QStringLiteral("late")));
    EXPECT_TRUE(rig.Closed());
}

TEST(frmExitSave, CancelClosesWithoutDoingAnything) {
    DialogRig rig(true, true);
    rig.Fill(true, true, QStringLiteral("x"));
    // Command2_Click rejects the dialog; no message and no store follow.
    rig.dialog->Command2_Click();
    EXPECT_EQ(rig.dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(rig.link.ui.messages.empty());
    EXPECT_TRUE(rig.StoredPresets().empty());
}

} // namespace
} // namespace orv::test
