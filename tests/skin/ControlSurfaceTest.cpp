/*
 * Tests ControlSurface, which snapshots what a window shows behind a control and composes frames
 * on a back buffer. The Backdrop is red left of x 50 and blue right of it at width 100. The Probe
 * paints green unless its surface is capturing, so a red or blue pixel in the snapshot shows the
 * control itself was left out. The last test checks capture and release counts, and checks that
 * each BeginCompose starts again from the snapshot.
 */
#include "ControlSurface.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace orv {
namespace {

// A window painted half red, half blue, with a control over the boundary.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

class Probe : public QWidget {
public:
    using QWidget::QWidget;
    ControlSurface surface;

protected:
    void paintEvent(QPaintEvent*) override {
        // Skipping the paint while capturing keeps the control's own green out of its background.
        if (surface.Capturing()) return;
        QPainter p(this);
        p.fillRect(rect(), Qt::green); // never part of its own background
    }
};

TEST(ControlSurface, CapturesWhatTheWindowShowsBehindTheControl) {
    Backdrop window;
    window.resize(100, 40);
    // The window owns the probe as its Qt parent and deletes it.
    auto* probe = new Probe(&window);
    // The probe spans x 40 to 60, across the colour boundary at 50, so pixel 0 lies on red and
    // pixel 19 on blue.
    probe->setGeometry(40, 10, 20, 10);
    for (ShowHide mode : {ShowHide::Keep, ShowHide::Hide}) {
        probe->surface.CaptureBackground(*probe, mode);
        const QImage& bg = probe->surface.Background();
        ASSERT_EQ(bg.size(), QSize(20, 10));
        EXPECT_EQ(QColor(bg.pixel(0, 5)), QColor(Qt::red));
        EXPECT_EQ(QColor(bg.pixel(19, 5)), QColor(Qt::blue));
    }
}

TEST(ControlSurface, SeesThroughATransparentPanelToTheWindow) {
    Backdrop window;
    window.resize(100, 40);
    auto* panel = new QWidget(&window); // paints nothing of its own
    panel->setGeometry(30, 0, 60, 40);
    auto* probe = new Probe(panel);
    probe->setGeometry(10, 10, 20, 10); // x 40..60 in the window
    probe->surface.CaptureBackground(*probe, ShowHide::Keep);
    EXPECT_EQ(QColor(probe->surface.Background().pixel(0, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(probe->surface.Background().pixel(19, 5)), QColor(Qt::blue));
}

TEST(ControlSurface, ASecondCaptureReleasesTheFirstAndComposeStartsFromTheSnapshot) {
    Backdrop window;
    window.resize(100, 40);
    auto* probe = new Probe(&window);
    probe->setGeometry(0, 0, 10, 10);
    probe->surface.CaptureBackground(*probe, ShowHide::Keep);
    EXPECT_EQ(probe->surface.ReleaseCount(), 0);
    probe->surface.CaptureBackground(*probe, ShowHide::Keep);
    EXPECT_EQ(probe->surface.CaptureCount(), 2);
    EXPECT_EQ(probe->surface.ReleaseCount(), 1);

    probe->surface.CreateBackBuffer(*probe);
    QPainter& p = probe->surface.BeginCompose();
    p.fillRect(QRect(0, 0, 2, 2), Qt::yellow);
    // The second BeginCompose starts again from the snapshot, so the yellow square is gone and the
    // red background shows at (0, 0).
    QPainter& again = probe->surface.BeginCompose(); // a new frame forgets the last one
    (void)again;
    EXPECT_EQ(QColor(probe->surface.BackBuffer().pixel(0, 0)), QColor(Qt::red));
    // Release drops both the snapshot and the back buffer.
    probe->surface.Release();
    EXPECT_FALSE(probe->surface.HasBackground());
    EXPECT_FALSE(probe->surface.HasBackBuffer());
}

} // namespace
} // namespace orv
