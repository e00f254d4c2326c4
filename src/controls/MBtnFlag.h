#pragma once

#include "BoundControl.h"

#include <QString>
#include <QStringList>

namespace orv {

// What a flag button is to its user, for assistive technology. ByAction takes it from the
// ActionType: a toggle (0), a button (1), one of an option group (2), a two-position switch (3, 4).
enum class ButtonKind { ByAction, Button, Toggle, Radio, CheckBox, PageTab, Display };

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

    // A press and release where a user presses to operate the button: on a two-position switch the
    // half that turns it over, elsewhere its middle. The same checks and events as the mouse.
    void Operate();
    ButtonKind Kind() const;
    // Display buttons only show (the preset number): the keyboard passes them by.
    void SetKind(ButtonKind k);
    AccessibleLook Look() const override;
    // The text painted on the picture shown, when the pictures of its states carry different texts
    // (a state display such as the connection lamp); else empty.
    QString StateText() const;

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
    void keyPressEvent(QKeyEvent* e) override;
    // The text painted on the first picture.
    QString OwnLabel() const override;

private:
    int EntryId(int index) const;
    void FitToFirstImage();
    void Press(int button, int shift, float x, float y);
    void Release();

    QString pngIndexStr_;
    QStringList images_;
    int stateIndex_ = 0;
    int actionType_ = 3;
    bool hovering_ = false;
    bool fitting_ = false;
    int drawnImage_ = 0;
    ButtonKind kind_ = ButtonKind::ByAction;
};

} // namespace orv
