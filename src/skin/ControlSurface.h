#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

class QWidget;

namespace orv {

// Whether a control hides itself while its background is captured.
enum class ShowHide { Keep, Hide };

// The two off-screen surfaces of a skinned control: a snapshot of what its window shows behind it,
// and the back buffer each redraw is composed on before it is copied to the screen in one step.
class ControlSurface {
public:
    ControlSurface() = default;
    ControlSurface(const ControlSurface&) = delete;
    ControlSurface& operator=(const ControlSurface&) = delete;
    ~ControlSurface();

    // (Re)creates the snapshot at the control's size and fills it from the parent window behind the
    // control. The control paints nothing while this runs (see Capturing).
    void CaptureBackground(QWidget& control, ShowHide showHide);
    // (Re)creates the back buffer at the control's size.
    void CreateBackBuffer(QWidget& control);
    void Release();

    bool HasBackground() const { return !background_.isNull(); }
    bool HasBackBuffer() const { return painter_ != nullptr; }
    // True while the background is being captured: the control's paint handler draws nothing then.
    bool Capturing() const { return capturing_; }

    // Copies the snapshot into the back buffer and returns the back buffer's drawing context.
    QPainter& BeginCompose();
    // The back buffer's drawing context, as the last composition left it.
    QPainter& BackPainter() { return *painter_; }
    // Copies the back buffer onto the control's visible surface (from its paint handler).
    void Present(QPainter& widgetPainter) const;

    const QImage& Background() const { return background_; }
    // The snapshot itself, for a control that lays its static pictures onto it once.
    QImage& MutableBackground() { return background_; }
    const QImage& BackBuffer() const { return backBuffer_; }
    // How many snapshots were taken and released: a second capture releases the first.
    int CaptureCount() const { return captures_; }
    int ReleaseCount() const { return releases_; }

private:
    QImage background_;
    QImage backBuffer_;
    std::unique_ptr<QPainter> painter_;
    bool capturing_ = false;
    int captures_ = 0;
    int releases_ = 0;
};

} // namespace orv
