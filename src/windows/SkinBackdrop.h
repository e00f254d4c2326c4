#pragma once

#include <QWidget>

namespace orv {

// A window's background: one skin picture at the window's size, drawn from its double-size painting
// on a display of 150 % and more so that the captions it carries stay sharp. The window's controls
// sit on it and take their background snapshots from it.
class SkinBackdrop : public QWidget {
public:
    SkinBackdrop(int pictureId, QSize size, QWidget* parent);

    int PictureId() const { return pictureId_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int pictureId_;
};

} // namespace orv
