#pragma once

#include "ControlSurface.h"
#include "MenuVisibility.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace orv {

class ControlContext;

// What assistive technology reads of a control besides its name: the value as the user reads it,
// the number behind it (sliders), whether it takes input as it looks now, whether it shows as on,
// and a note on why it looks as it does. A change of any of it is announced.
struct AccessibleLook {
    QString value;
    QVariant number;
    bool unavailable = false;
    bool checked = false;
    QString description;

    bool operator==(const AccessibleLook&) const = default;
};

// What every skinned control that stands for one device parameter shares: the binding (Addr,
// EQindex, SpecialFeature), Enabled, the editor state it reads through its context, the hidden rule
// of menu visibility, and the two off-screen surfaces it composes on. A window treats the sliders,
// flag buttons and selectors of a page as one list of these: hide them, take their backgrounds,
// show them, refresh them.
class BoundControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Addr READ Addr WRITE SetAddr)
    Q_PROPERTY(QString EQindex READ EQindex WRITE SetEQindex)
    Q_PROPERTY(QString SpecialFeature READ SpecialFeature WRITE SetSpecialFeature)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    ~BoundControl() override;

    // The editor state this control reads; without one it reads DefaultControlContext().
    void SetContext(ControlContext* context) { context_ = context; }
    ControlContext* Context() const;

    // Binding. Writing these stores the value and draws nothing.
    int Addr() const { return addr_; }
    void SetAddr(int a) { addr_ = a; }
    QString EQindex() const { return eqIndex_; }
    void SetEQindex(const QString& s) { eqIndex_ = s; }
    QString SpecialFeature() const { return specialFeature_; }
    void SetSpecialFeature(const QString& s) { specialFeature_ = s; }
    bool Enabled() const { return enabled_; }
    // Stores the value; a control whose look must follow at once redraws.
    virtual void SetEnabled(bool e) { enabled_ = e; }

    // Takes the snapshot of the window behind the control and makes the back buffer, lets the
    // control lay its static pictures onto the snapshot, then redraws. Nothing while the window closes.
    void BkGround_Init(ShowHide showHide = ShowHide::Keep);
    // Composes the control's face on the back buffer from the snapshot and shows it.
    virtual void Refresh() = 0;

    // The device hides the bound parameter (as of the last UpdateHidden).
    bool Hidden() const { return hidden_; }
    // BkGround_Init has run: from then on Refresh draws.
    bool BackgroundReady() const { return backgroundReady_; }
    const ControlSurface& Surface() const { return surface_; }

    // What assistive technology reads of the control (ControlAccessibility.h gives it to Qt).
    virtual AccessibleLook Look() const = 0;
    // Its name for assistive technology: the window's name for it, else the menu catalogue's name of
    // the bound parameter, else what the control shows as its own label.
    QString AccessibleName() const;
    // Focus that came from the keyboard (Tab, Shift+Tab): the control draws its focus mark and takes
    // the keys a keyboard user operates it with. A mouse press ends it.
    bool KeyboardFocus() const { return hasFocus() && keyboardFocus_; }

protected:
    explicit BoundControl(QWidget* parent, QString specialFeature);

    // Recomputes Hidden: bound to an address in the parameter table that the device hides.
    void UpdateHidden();
    // Draws what never moves onto the fresh snapshot (BkGround_Init); nothing by default.
    virtual void DrawStaticBackground() {}
    // Copies the last composed face to the screen, and the focus mark over it.
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Ends keyboard focus: the mouse is in use.
    void EndKeyboardFocus();
    // The label the control shows itself, when neither the window nor the catalogue names it.
    virtual QString OwnLabel() const { return {}; }
    // Announces a change of Look() since the last call; each redraw calls it. Nothing while no
    // assistive technology listens.
    void NotifyAccessibility();

    ControlSurface surface_;
    bool backgroundReady_ = false;
    bool enabled_ = true;
    bool hidden_ = false;

private:
    ControlContext* context_ = nullptr;
    int addr_ = -1;
    QString eqIndex_;
    QString specialFeature_;
    bool keyboardFocus_ = false;
    bool lookAnnounced_ = false;
    AccessibleLook announced_;
};

} // namespace orv
