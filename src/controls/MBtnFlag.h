#pragma once

#include "BoundControl.h"

#include <QString>
#include <QStringList>

namespace orv {

// The skinned image button: shows one skin picture per state and reacts to a press by its
// ActionType (toggle, momentary, push, two-zone switch), raising Click to its window. A bound button
// shows its hidden face and ignores the mouse while the device hides its parameter.
class MBtnFlag : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(QString PNGIndexStr READ PNGIndexStr WRITE SetPNGIndexStr)
    Q_PROPERTY(int ActionType READ ActionType WRITE SetActionType)

public:
    explicit MBtnFlag(QWidget* parent = nullptr);
    ~MBtnFlag() override;

    QString PNGIndexStr() const { return pngIndexStr_; }
    void SetPNGIndexStr(const QString& s);
    int Value() const;
    void SetValue(int v);
    int ActionType() const { return actionType_; }
    void SetActionType(int t) { actionType_ = t; }
    // With SpecialFeature "DisabledRefresh" the new look shows at once.
    void SetEnabled(bool e) override;

    void Refresh() override;

    // State the owner and the tests read.
    int StateIndex() const { return stateIndex_; }
    bool Hovering() const { return hovering_; }
    // The skin picture the last redraw drew, 0 for none.
    int DrawnImage() const { return drawnImage_; }
    // The picture the current state shows, after the hidden and disabled substitutions (0 for none).
    int FaceImage() const;

signals:
    void Click();
    void Scroll(bool forward);
    void MouseIn();
    void MouseLeave();
    void MouseDown(int button, int shift, float x, float y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int EntryId(int index) const;
    void FitToFirstImage();
    void Press(QMouseEvent* e);

    QString pngIndexStr_;
    QStringList images_;
    int stateIndex_ = 0;
    int actionType_ = 3;
    bool hovering_ = false;
    bool fitting_ = false;
    int drawnImage_ = 0;
};

} // namespace orv
