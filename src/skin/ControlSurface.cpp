/*
 * Holds a skinned control's captured background and its back buffer. CaptureBackground renders the
 * window area behind the control into the snapshot, and CreateBackBuffer makes the image and
 * painter that each redraw uses. BeginCompose starts a redraw by copying the snapshot in, and
 * Present draws the result. CreateBackBuffer must run before BeginCompose or BackPainter, since
 * both dereference the painter.
 */
#include "ControlSurface.h"

#include <QApplication>
#include <QWidget>

namespace orv {

ControlSurface::~ControlSurface() { Release(); }

void ControlSurface::CaptureBackground(QWidget& control, ShowHide showHide) {
    if (!background_.isNull()) {
        background_ = QImage();
        ++releases_;
    }
    // The size is at least 1x1, because a QImage of zero size is null.
    const QSize size = control.size().expandedTo(QSize(1, 1));
    background_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    ++captures_;
    QWidget* parent = control.parentWidget();
    if (!parent) {
        background_.fill(control.palette().window().color());
        return;
    }
    const bool wasVisible = control.isVisible();
    if (showHide == ShowHide::Hide && wasVisible) {
        control.hide();
        // Lets the hide take effect before rendering, so the control's own pixels are not
        // captured.
        QApplication::processEvents();
    }
    // Render from the top-level window, so that every ancestor's background shows through.
    QWidget* window = control.window();
    const QRect area(control.mapTo(window, QPoint(0, 0)), control.size());
    capturing_ = true;
    // Filling first means any area the render leaves untouched shows the window colour.
    background_.fill(window->palette().window().color());
    {
        QPainter p(&background_);
        window->render(&p, QPoint(), QRegion(area), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    capturing_ = false;
    if (showHide == ShowHide::Hide && wasVisible) control.show();
}

void ControlSurface::CreateBackBuffer(QWidget& control) {
    // The old painter ends before the image it draws on is replaced.
    painter_.reset();
    const QSize size = control.size().expandedTo(QSize(1, 1));
    backBuffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    backBuffer_.fill(Qt::transparent);
    painter_ = std::make_unique<QPainter>(&backBuffer_);
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->setRenderHint(QPainter::TextAntialiasing);
}

void ControlSurface::Release() {
    painter_.reset();
    backBuffer_ = QImage();
    if (!background_.isNull()) {
        background_ = QImage();
        ++releases_;
    }
}

QPainter& ControlSurface::BeginCompose() {
    // Source mode replaces every pixel, alpha included, so nothing of the last redraw remains.
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(QPoint(0, 0), background_);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return *painter_;
}

void ControlSurface::Present(QPainter& widgetPainter) const {
    if (!backBuffer_.isNull()) widgetPainter.drawImage(QPoint(0, 0), backBuffer_);
}

} // namespace orv
