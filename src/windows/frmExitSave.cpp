/*
 * Builds the exit save dialog by hand in a grid and runs the save in Command1_Click. The two
 * checkboxes enable the preset combo and the file name field. A save first checks the file name,
 * then the guest rights and the device store, then the file itself. It stops at the first refusal
 * or failure and makes the dialog usable again; only a run through every chosen part tells success
 * and accepts.
 */
#include "frmExitSave.h"

#include "C_ProgressBar.h"
#include "Communications.h"
#include "ParamModel.h"
#include "PresetFile.h"
#include "UserInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

// Reads the user rights from the singing slot of the table; the value 0 counts as guest rights.
bool GuestRights(const ParamModel& model) { return model.ParamTable.at(kSingingSlot, SystemAddr::UserRights).Value == 0; }

frmExitSave::frmExitSave(ParamModel& model, Communications& link, UserInterface& ui, std::string presetFolder,
                         QWidget* parent)
    : QDialog(parent), model_(model), link_(link), ui_(ui), folder_(QString::fromStdString(presetFolder)) {
    setWindowTitle(QString::fromUtf8(kExitSaveTitle));
    if (parent) setWindowIcon(parent->windowIcon());
    setModal(true);

    Label1 = new QLabel(QStringLiteral("请选择一个预置："), this);
    Combo1 = new QComboBox(this);
    // Item i-1 shows Pi with two digits, P01 to P07; Command1_Click adds kFirstUserPreset to the
    // index, so P01 stores device preset 3 and P07 preset 9.
    for (int i = 1; i <= kUserPresetCount; ++i) Combo1->addItem(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
    Check1 = new QCheckBox(QStringLiteral("将当前设置保存到预置"), this);
    Check1->setChecked(true);
    Label2 = new QLabel(QStringLiteral("请输入文件名："), this);
    Text1 = new QLineEdit(this);
    Text1->setEnabled(false);
    Text1->setMaxLength(100);
    Check2 = new QCheckBox(QStringLiteral("将设备配置保存到设备文件"), this);
    C_ProgressBar1 = new C_ProgressBar(this);
    C_ProgressBar1->setFixedHeight(20);
    C_ProgressBar1->hide();
    Command1 = new QPushButton(QStringLiteral("保存"), this);
    Command2 = new QPushButton(QStringLiteral("取消"), this);
    Command1->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Check1, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Text1, 2, 1);
    grid->addWidget(Check2, 3, 0, 1, 2);
    grid->addWidget(C_ProgressBar1, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 5, 0, 1, 2);
    setMinimumWidth(340);

    connect(Check1, &QCheckBox::toggled, Combo1, &QWidget::setEnabled);
    connect(Check2, &QCheckBox::toggled, Text1, &QWidget::setEnabled);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

std::string frmExitSave::NameProblem(const QString& name) {
    // The checks run in order, so a name such as "a:b.c" gets the path message, not the extension
    // one.
    if (name.isEmpty()) return kNameMissingText;
    // "/" separates folders here as "\" and ":" do elsewhere: none of them belongs in a bare name.
    if (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('/')))
        return kNotAPathText;
    if (name.contains(QLatin1Char('.'))) return kNoExtensionText;
    return {};
}

// With folder_ "/x" and name "evening" this gives "/x/evening.orv02"; NameProblem has already
// refused names with separators or dots.
QString frmExitSave::PathFor(const QString& name) const { return folder_ + QLatin1Char('/') + name + QStringLiteral(".orv02"); }

void frmExitSave::Usable() {
    C_ProgressBar1->hide();
    setEnabled(true);
}

void frmExitSave::Command1_Click() {
    const bool toFile = Check2->isChecked();
    const bool toPreset = Check1->isChecked();
    const QString name = Text1->text();
    if (toFile) {
        if (std::string problem = NameProblem(name); !problem.empty()) {
            ui_.Tell(problem);
            return;
        }
    }
    if (toPreset) {
        // The guest check comes only when the preset part is chosen, and it refuses before any
        // packet goes out and before the file part.
        if (GuestRights(model_)) {
            ui_.Tell(kGuestRefusedText);
            return;
        }
        // Offline, the preset store is skipped without a message and the save goes on to the file
        // part.
        if (link_.Online) {
            setEnabled(false);
            C_ProgressBar1->show();
            // The dialog is disabled and the bar shown first, then events are processed, so both
            // are painted before SendCommand is called.
            QApplication::processEvents();
            // A store the device did not confirm has been told by the link (and the link is down): no
            // success, and the dialog is usable again.
            if (!link_.SendCommand(StorePreset, Combo1->currentIndex() + kFirstUserPreset, 0)) {
                Usable();
                return;
            }
        }
    }
    if (toFile) {
        const QString path = PathFor(name);
        // A preset store may already have gone to the device by now; declining the overwrite only
        // skips the file and leaves the dialog open.
        if (QFileInfo::exists(path) && !ui_.Ask(kOverwriteModeText)) {
            Usable();
            return;
        }
        // A file that could not be written is told by the writer; it is no success.
        if (!SavePresetFile(path.toStdString(), model_, ui_)) {
            Usable();
            return;
        }
    }
    ui_.Tell(kSavedText);
    Usable();
    accept();
}

void frmExitSave::Command2_Click() { reject(); }

} // namespace orv
