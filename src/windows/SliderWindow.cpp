/*
 * Builds a modal slider dialog from a window design. The constructor runs Form_Load, which names
 * and sizes the window, lets controls_ build and load the sliders, and wires each slider's Scroll
 * signal to MyScrollBar_Scroll with that slider's index. A slider change goes to
 * controls_.WriteSlider with the window's mode slots. Each show and each activation calls
 * PrepareBackgrounds.
 */
#include "SliderWindow.h"

#include "MScrollBar.h"

#include <QEvent>

namespace orv {

SliderWindow::SliderWindow(const WindowDesign& design, ModeSlots modes, ParamModel& model,
                           Communications& link, const MenuVisibility* visibility, UserInterface& ui,
                           QWidget* parent)
    : QDialog(parent), controls_(design, model, link, visibility), modes_(modes) {
    Form_Load(ui);
}

void SliderWindow::Form_Load(UserInterface& ui) {
    const WindowDesign& d = controls_.Design();
    setObjectName(QString::fromLatin1(d.name));
    setWindowTitle(QString::fromUtf8(d.title));
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    setModal(true);
    setFixedSize(d.width, d.height);
    controls_.Build(*this, ui);
    controls_.LoadSliders();
    const auto& sliders = controls_.Sliders();
    // A null entry in the slider list gets no connection; the captured i is the slider's position,
    // so MyScrollBar_Scroll(i) matches Sliders()[i].
    for (int i = 0; i < static_cast<int>(sliders.size()); ++i)
        if (sliders[static_cast<std::size_t>(i)])
            connect(sliders[static_cast<std::size_t>(i)], &MScrollBar::Scroll, this,
                    [this, i] { MyScrollBar_Scroll(i); });
}

MScrollBar* SliderWindow::MyScrollBar(int index) const {
    return controls_.Sliders().at(static_cast<std::size_t>(index));
}

void SliderWindow::MyScrollBar_Scroll(int index) {
    controls_.WriteSlider(index, modes_);
}

void SliderWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void SliderWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void SliderWindow::Form_Activate() {
    controls_.PrepareBackgrounds();
}

} // namespace orv
