#include "BoundControl.h"

#include "ControlContext.h"
#include "ParamAddr.h"
#include "SkinImageCache.h"

#include <QPainter>

#include <utility>

namespace orv {

BoundControl::BoundControl(QWidget* parent, QString specialFeature)
    : QWidget(parent), specialFeature_(std::move(specialFeature)) {
    SkinImageCache::Instance().Load();
}

BoundControl::~BoundControl() {
    backgroundReady_ = false;
    surface_.Release();
}

ControlContext* BoundControl::Context() const { return context_ ? context_ : DefaultControlContext(); }

void BoundControl::UpdateHidden() {
    ControlContext* c = Context();
    hidden_ = c && IsValidAddr(addr_) && c->IsHidden(addr_);
}

void BoundControl::BkGround_Init(ShowHide showHide) {
    ControlContext* c = Context();
    if (c && c->Closing()) return;
    surface_.CaptureBackground(*this, showHide);
    surface_.CreateBackBuffer(*this);
    backgroundReady_ = true;
    DrawStaticBackground();
    Refresh();
}

void BoundControl::paintEvent(QPaintEvent*) {
    if (surface_.Capturing()) return;
    QPainter p(this);
    surface_.Present(p);
}

} // namespace orv
