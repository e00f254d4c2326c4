/*
 * Creates a window's controls from its WindowDesign table and connects them to the parameter model
 * and the device link. Build must run first: it parents every control to one SkinBackdrop, files
 * sliders and selectors in vectors by row index, then binds the tags; the load, background and
 * write calls only walk or index those vectors. A slider write goes into the model's table first
 * and then, while online, to the device.
 */
#include "DesignedControls.h"

#include "Communications.h"
#include "ControlBinding.h"
#include "MComboBox.h"
#include "MScrollBar.h"
#include "ParamModel.h"
#include "SkinBackdrop.h"
#include "UserInterface.h"
#include "ValueScales.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace orv {

DesignedControls::DesignedControls(const WindowDesign& design, ParamModel& model, Communications& link,
                                   const MenuVisibility* visibility)
    : design_(design), model_(model), link_(link), context_(model, visibility, &link.Closing) {}

DesignedControls::~DesignedControls() {
    // Deleting the backdrop deletes the controls parented to it while context_, which they read,
    // still exists; if the window has already destroyed it, the QPointer is null and nothing is
    // deleted.
    delete backdrop_.data();
}

QString DesignedControlName(const WindowControlRow& row) {
    return QStringLiteral("%1(%2)")
        .arg(row.kind == WindowControlKind::Slider ? QStringLiteral("MyScrollBar")
                                                   : QStringLiteral("MComboBox1"))
        .arg(row.index);
}

QString DesignedAccessibleName(const WindowDesign& design, const WindowControlRow& row) {
    if (!row.HasCaption()) return {};
    const std::string_view caption = CaptionTextOf(row.caption);
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // The count includes the row itself, so fewer than two means the caption is unique in the
    // window.
    const auto twins = std::count_if(design.controls.begin(), design.controls.end(), [&](const WindowControlRow& r) {
        return r.HasCaption() && CaptionTextOf(r.caption) == caption;
    });
    if (twins < 2) return text;
    // The same caption in two groups ("音乐" of the limits and of the start-up levels): the group says which.
    for (const WindowWell& w : design.wells)
        if (*w.title && QRect(w.x, w.y, w.w, w.h).contains(row.x, row.y))
            return QString::fromUtf8(w.title) + QStringLiteral("：") + text;
    return text;
}

void DesignedControls::Build(QWidget& window, UserInterface& ui) {
    backdrop_ = new SkinBackdrop(design_.backdropId, QSize(design_.width, design_.height), &window);
    backdrop_->setObjectName(QStringLiteral("Backdrop"));
    for (const WindowControlRow& row : design_.controls) {
        QWidget* control = nullptr;
        const auto slot = static_cast<std::size_t>(row.index);
        if (row.kind == WindowControlKind::Slider) {
            auto* s = new MScrollBar(backdrop_);
            MScrollBarDesign d = MScrollBarDesign::Of(row.type, row.valueType, row.maxValue, row.hScrollSize);
            d.LabelID = row.labelId;
            d.TVisible = row.shown;
            s->ApplyDesign(d);
            s->SetContext(&context_);
            // Indexes that the table skips stay nullptr; a repeated index leaves the later control
            // in the slot.
            if (sliders_.size() <= slot) sliders_.resize(slot + 1, nullptr);
            sliders_[slot] = s;
            control = s;
        } else {
            auto* c = new MComboBox(backdrop_);
            c->ApplyDesign({row.type, row.shown, QStringLiteral("0")});
            c->SetContext(&context_);
            if (selectors_.size() <= slot) selectors_.resize(slot + 1, nullptr);
            selectors_[slot] = c;
            control = c;
        }
        control->setObjectName(DesignedControlName(row));
        control->setProperty("Tag", QString::fromLatin1(row.tag));
        control->setAccessibleName(DesignedAccessibleName(design_, row));
        control->move(row.x, row.y);
    }
    // Runs after the loop, so every control already carries its object name and Tag property.
    const QStringList problems = BindWindowControls(window);
    if (!problems.isEmpty())
        ui.Tell((QStringLiteral("控件的绑定标签有误：\n") + problems.join(QLatin1Char('\n'))).toStdString());
}

void DesignedControls::LoadSliders() {
    // Skips unused indexes and sliders whose address is not valid; values come from the singing
    // slot only.
    for (MScrollBar* s : sliders_)
        if (s && IsValidAddr(s->Addr()))
            s->SetValue(static_cast<float>(model_.ParamTable.at(kSingingSlot, s->Addr()).Value));
}

void DesignedControls::PrepareBackgrounds() {
    for (MScrollBar* s : sliders_)
        if (s) s->BkGround_Init();
    for (MComboBox* c : selectors_)
        if (c) c->BkGround_Init();
}

void DesignedControls::WriteSlider(int index, ModeSlots modes) {
    StoreSlider(index, modes);
    SendSlider(index);
}

void DesignedControls::StoreSlider(int index, ModeSlots modes) {
    const MScrollBar* s = sliders_.at(static_cast<std::size_t>(index));
    const int a = s->Addr();
    if (!IsValidAddr(a)) return;
    const int v = RoundHalfEven(s->Value());
    model_.ParamTable.at(kSingingSlot, a).Value = v;
    // Addresses that IsGlobalAddr accepts are written to slot 0 only, even with BothModes.
    if (modes == ModeSlots::BothModes && !IsGlobalAddr(a)) model_.ParamTable.at(kDanceSlot, a).Value = v;
}

void DesignedControls::SendSlider(int index) {
    MScrollBar* s = sliders_.at(static_cast<std::size_t>(index));
    if (!IsValidAddr(s->Addr())) return;
    // The slider takes no input while its packet waits for the device.
    s->SetEnabled(false);
    // Offline, the slider is still disabled and re-enabled, and the model keeps the value
    // StoreSlider put there.
    if (link_.Online) link_.SendCommand(WriteParam, 0, s->Addr());
    s->SetEnabled(true);
}

void DesignedControls::WriteValue(int addr, int value) {
    if (!IsValidAddr(addr)) return;
    // The model takes the value even offline; only the packet depends on Online.
    model_.ParamTable.at(kSingingSlot, addr).Value = value;
    if (link_.Online) link_.SendCommand(WriteParam, 0, addr);
}

} // namespace orv
