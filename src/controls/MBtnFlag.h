#pragma once

#include "ControlSurface.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace orv {

class ControlContext;

// The skinned image button: shows one skin picture per state and reacts to a press by its
// ActionType (toggle, momentary, push, two-zone switch), raising Click to its window. A bound button
// shows its hidden face and ignores the mouse while the device hides its parameter.
class MBtnFlag : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Addr READ Addr WRITE SetAddr)
    Q_PROPERTY(QString EQindex READ EQindex WRITE SetEQindex)
    Q_PROPERTY(QString SpecialFeature READ SpecialFeature WRITE SetSpecialFeature)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString PNGIndexStr READ PNGIndexStr WRITE SetPNGIndexStr)
    Q_PROPERTY(int ActionType READ ActionType WRITE SetActionType)

public:
    explicit MBtnFlag(QWidget* parent = nullptr);
    ~MBtnFlag() override;

    void SetContext(ControlContext* context) { context_ = context; }

    QString PNGIndexStr() const { return pngIndexStr_; }
    void SetPNGIndexStr(const QString& s);
    int Value() const;
    void SetValue(int v);
    int ActionType() const { return actionType_; }
    void SetActionType(int t) { actionType_ = t; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    QString SpecialFeature() const { return specialFeature_; }
    void SetSpecialFeature(const QString& s) { specialFeature_ = s; }
    int Addr() const { return addr_; }
    void SetAddr(int a) { addr_ = a; }
    QString EQindex() const { return eqIndex_; }
    void SetEQindex(const QString& s) { eqIndex_ = s; }

    void BkGround_Init(ShowHide showHide = ShowHide::Keep);
    void Refresh();

    // State the owner and the tests read.
    int StateIndex() const { return stateIndex_; }
    bool Hidden() const { return hidden_; }
    bool Hovering() const { return hovering_; }
    bool BackgroundReady() const { return backgroundReady_; }
    // The skin picture the last redraw drew, 0 for none.
    int DrawnImage() const { return drawnImage_; }
    // The picture the current state shows, after the hidden and disabled substitutions (0 for none).
    int FaceImage() const;
    const ControlSurface& Surface() const { return surface_; }

signals:
    void Click();
    void Scroll(bool forward);
    void MouseIn();
    void MouseLeave();
    void MouseDown(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    ControlContext* Context() const;
    void UpdateHidden();
    int EntryId(int index) const;
    void FitToFirstImage();
    void Press(QMouseEvent* e);

    ControlContext* context_ = nullptr;
    ControlSurface surface_;
    QString pngIndexStr_;
    QStringList images_;
    int stateIndex_ = 0;
    int actionType_ = 3;
    bool enabled_ = true;
    QString specialFeature_ = QStringLiteral("0");
    int addr_ = -1;
    QString eqIndex_;
    bool hidden_ = false;
    bool hovering_ = false;
    bool backgroundReady_ = false;
    bool fitting_ = false;
    int drawnImage_ = 0;
};

} // namespace orv
