#include "EditorRig.h"

#include "MScrollBar.h"
#include "frmExitSave.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// The question comes on every close; "No" closes at once and stops the link and the timers.
TEST(Closing, AnsweringNoClosesWithoutTheDialog) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.ui.answers = {MessageAnswer::No};
    bool dialogShown = false;
    QTimer::singleShot(0, [&] { dialogShown = QApplication::activeModalWidget() != nullptr; });
    rig.w().close();
    EXPECT_EQ(rig.ui.Texts(), std::vector<std::string>{kSaveOnExitQuestion});
    EXPECT_EQ(rig.ui.Last().buttons, MessageButtons::YesNo);
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(rig.link().Closing);
    EXPECT_TRUE(rig.w().Unloaded());
    EXPECT_FALSE(rig.w().isVisible());
    EXPECT_FALSE(rig.w().Activated());
    Connection& c = rig.w().ConnectionPart();
    for (QTimer* t : {&c.Timer1, &c.tmrMoveTimeout, &c.Timer7, &rig.w().Graph().tmrDrawWave(), &rig.w().Graph().tmrNoOper(),
                      &rig.w().Graph().tmrGradient()})
        EXPECT_FALSE(t->isActive());
}

// "Yes" shows the save dialog; whatever it does, the close goes on after it.
TEST(Closing, AnsweringYesShowsTheSaveDialogFirst) {
    EditorRig rig;
    rig.w().show();
    rig.ui.answers = {MessageAnswer::Yes};
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<frmExitSave*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("MV520"));
        dialog->Check1->setChecked(false);
        dialog->Check2->setChecked(true);
        dialog->Text1->setText(QStringLiteral("evening"));
        dialog->Command1_Click();
    });
    rig.w().close();
    EXPECT_TRUE(QFileInfo::exists(rig.w().PresetFolder() + QStringLiteral("/evening.orv02")));
    EXPECT_EQ(rig.ui.Texts(), (std::vector<std::string>{kSaveOnExitQuestion, kSavedText}));
    EXPECT_TRUE(rig.w().Unloaded());
}

// A close that comes while a packet waits for its reply says so; the wait ends at its next turn and
// the close timer finishes the close afterwards. The window is never taken down inside the wait.
TEST(Closing, ACloseDuringAReplyWaitIsFinishedByTheCloseTimer) {
    EditorRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.device.settings.faults.deaf = true;
    rig.w().cmdPage_Click(4);
    rig.ui.answers = {MessageAnswer::No};
    bool closedInsideTheWait = false;
    bool unloadedInsideTheWait = true;
    rig.loop.afterEvents = [&] {
        if (closedInsideTheWait || !rig.link().Waiting) return;
        closedInsideTheWait = true;
        rig.w().close();
        unloadedInsideTheWait = rig.w().Unloaded();
    };
    MScrollBar* s = rig.controls().SliderAt(1042);
    s->SetValue(250);
    s->RaiseEventScroll();
    rig.loop.afterEvents = nullptr;
    ASSERT_TRUE(closedInsideTheWait);
    EXPECT_FALSE(unloadedInsideTheWait);
    EXPECT_EQ(rig.ui.Texts(), (std::vector<std::string>{kSaveOnExitQuestion, kStoppingText}));
    EXPECT_EQ(rig.ui.Last().icon, MessageIcon::Warning);
    EXPECT_FALSE(rig.link().Waiting);
    EXPECT_TRUE(s->Enabled());
    EXPECT_FALSE(rig.w().Unloaded());
    EXPECT_TRUE(rig.w().ConnectionPart().Timer5.isActive());
    EXPECT_EQ(rig.w().ConnectionPart().Timer5.interval(), 700);
    rig.w().Timer5_Timer();
    EXPECT_TRUE(rig.w().Unloaded());
    EXPECT_FALSE(rig.w().ConnectionPart().Timer5.isActive());
    EXPECT_EQ(rig.ui.messages.size(), 2u); // the question is not asked again
}

} // namespace
} // namespace orv::test
