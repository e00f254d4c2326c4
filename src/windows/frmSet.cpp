/*
 * Runs the modeless device control window. The constructor builds the set design's controls and
 * connects each slider and each selector to a handler by its index. Open either raises a window
 * that is already visible, or loads the table into the controls and shows the window. A slider
 * change is stored into slot 0, passed on to the common level limit callback, then sent. A
 * selector choice goes through WriteValue at the address named by the selector's Tag.
 * DeviceControlOpen is set by Open and cleared by closeEvent.
 */
#include "frmSet.h"

#include "ControlBinding.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "ParamModel.h"

#include <QCloseEvent>
#include <QEvent>
#include <QVariant>

namespace orv {

frmSet::frmSet(ParamModel& model, Communications& link, const MenuVisibility* visibility, UserInterface& ui,
               CommonLevelMax setCommonLevelMax, QWidget* parent)
    : QWidget(parent, Qt::Dialog), model_(model), controls_(kSetDesign, model, link, visibility),
      setCommonLevelMax_(std::move(setCommonLevelMax)) {
    setObjectName(QString::fromLatin1(kSetDesign.name));
    setWindowTitle(QString::fromUtf8(kSetDesign.title));
    setFixedSize(kSetDesign.width, kSetDesign.height);
    controls_.Build(*this, ui);
    for (int i = 0; i < static_cast<int>(controls_.Sliders().size()); ++i)
        connect(MyScrollBar(i), &MScrollBar::Scroll, this, [this, i] { MyScrollBar_Scroll(i); });
    for (int j = 0; j < static_cast<int>(controls_.Selectors().size()); ++j)
        connect(MComboBox1(j), &MComboBox::ItemSelected, this,
                [this, j](int item) { MComboBox1_ItemSelected(j, item); });
}

MScrollBar* frmSet::MyScrollBar(int index) const {
    return controls_.Sliders().at(static_cast<std::size_t>(index));
}
MComboBox* frmSet::MComboBox1(int index) const {
    return controls_.Selectors().at(static_cast<std::size_t>(index));
}

int frmSet::SelectorAddress(int index) const {
    // The tag is read from a Qt property named "Tag", and TagAddress maps its text to an address.
    return TagAddress(MComboBox1(index)->property("Tag").toString().toStdString());
}

void frmSet::Open() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    LoadValues();
    DeviceControlOpen = true;
    show();
}

void frmSet::LoadValues() {
    controls_.LoadSliders();
    for (int j = 0; j < static_cast<int>(controls_.Selectors().size()); ++j) {
        const int a = SelectorAddress(j);
        // A selector whose tag gives no valid address keeps whatever it showed before.
        if (IsValidAddr(a)) MComboBox1(j)->SetValue(model_.ParamTable.at(kSingingSlot, a).Value);
    }
}

void frmSet::MyScrollBar_Scroll(int index) {
    // The store runs before the table is read for the three limits, and all three are pushed on
    // every slider change; with no callback set the reads are skipped but SendSlider still runs
    // last.
    controls_.StoreSlider(index, ModeSlots::SlotZero);
    // The limits of the common levels follow every change of any of the six.
    for (int i = 0; i < 3; ++i)
        if (setCommonLevelMax_)
            setCommonLevelMax_(i, model_.ParamTable.at(kSingingSlot, SystemAddr::CommonLevelMax0 + i).Value);
    controls_.SendSlider(index);
}

void frmSet::MComboBox1_ItemSelected(int index, int item) {
    controls_.WriteValue(SelectorAddress(index), item);
}

void frmSet::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Form_Activate();
}

void frmSet::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmSet::Form_Activate() {
    controls_.PrepareBackgrounds();
}

void frmSet::closeEvent(QCloseEvent* e) {
    // Cleared on every close event before the base handler runs; the next Open sets it again.
    DeviceControlOpen = false;
    QWidget::closeEvent(e);
}

} // namespace orv
