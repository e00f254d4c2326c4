#pragma once

#include "BoundControl.h"
#include "ParamRecord.h"
#include "SliderLayout.h"

#include <QRectF>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <utility>
#include <vector>

class QLineEdit;

namespace orv {

// Design data of one slider, applied in the order the window definition is read.
struct MScrollBarDesign {
    int ScrollBarType = 0;
    bool TVisible = true;
    int LabelID = 105;
    int EQNormalStyle = 0;
    int HScrollSize = 0;
    int MuteRAMindex = 0;
    int MaxValue = 80;
    int ValueType = 0;
    bool Enabled = true;
    int QType = 0;
    int Freq = -1; // -1: the index of 100 Hz
    int q = 70;
    int sQ = 60;

    // A slider of form `type` with the other design values at their defaults; the equaliser fader
    // (type 1) without a label.
    static MScrollBarDesign Of(int type, int valueType, int maxValue, int hScrollSize, int eqNormalStyle = 0);
};

// The skinned slider: equaliser fader, level fader, horizontal slider or knob, by ScrollBarType. It
// keeps an integer position, maps it to the parameter's raw Value, and raises Scroll on every user
// change; the owning window writes and sends the value.
class MScrollBar : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(float Value READ Value WRITE SetValue)

public:
    // Which value the entry box edits.
    enum class EntryField { Gain = 0, Frequency = 1, Q = 2 };
    enum class Step { Up, Down };

    explicit MScrollBar(QWidget* parent = nullptr);
    ~MScrollBar() override;

    void ApplyDesign(const MScrollBarDesign& d);

    // Properties.
    int ScrollBarType() const { return scrollBarType_; }
    void SetScrollBarType(int t);
    int ValueType() const { return valueType_; }
    void SetValueType(int t);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int m);
    int HScrollSize() const { return hScrollSize_; }
    void SetHScrollSize(int h);
    bool TVisible() const { return tVisible_; }
    void SetTVisible(bool v);
    int LabelID() const { return labelId_; }
    void SetLabelID(int id);
    int EQNormalStyle() const { return eqNormalStyle_; }
    void SetEQNormalStyle(int s);
    int QType() const { return qType_; }
    void SetQType(int t) { qType_ = t; }
    int Freq() const { return freq_; }
    void SetFreq(int f) { freq_ = f; }
    int q() const { return q_; }
    void Setq(int v) { q_ = v; }
    int sQ() const { return sQ_; }
    void SetsQ(int v) { sQ_ = v; }
    bool EQdisabled() const { return eqDisabled_; }
    void SetEQdisabled(bool d) { eqDisabled_ = d; }
    bool ForceShowFocus() const { return forceShowFocus_; }
    void SetForceShowFocus(bool f);
    int MuteRAMindex() const { return muteRamIndex_; }
    void SetMuteRAMindex(int a) { muteRamIndex_ = a; }
    float Value() const;
    void SetValue(float v);

    // Methods.
    void Refresh() override;
    void RaiseEventScroll() { emit Scroll(); }

    // State the owner and the tests read.
    int Position() const { return position_; }
    bool OffsetFlag() const { return offsetFlag_ != 0; }
    bool Greyed() const { return greyed_; }
    bool Dragging() const { return dragging_; }
    bool PointerInside() const { return pointerInside_; }
    float ThumbCoordinate() const { return thumbCoord_; }
    bool EntryBoxVisible() const;
    EntryField CurrentEntryField() const { return entryField_; }
    QLineEdit* EntryBox() const { return entryBox_; }
    const SliderLayout& Layout() const { return layout_; }
    QString ReadoutText() const;
    // The skin pictures the last Refresh drew, in order.
    const std::vector<int>& DrawnImages() const { return drawn_; }
    // The texts the last Refresh drew, in order, each with the place and field width it was drawn at
    // (DrawSkinText's arguments).
    struct DrawnText {
        QString text;
        float x = 0, y = 0;
        int widthChars = 0;
    };
    const std::vector<DrawnText>& DrawnTexts() const { return drawnTexts_; }
    // Where the background shows the readout's window (empty for the equaliser fader, whose readouts
    // stand in its panel).
    QRectF ReadoutWindowRect() const;
    // Runs one auto-repeat tick now (the 50 ms timer calls it).
    void RepeatTick();

    // Operating the slider without the pointer, as assistive technology and the keyboard do. Each
    // takes the input checks of the mouse, raises Scroll once for a change and redraws.
    // One position up or down, as an arrow key over the slider.
    bool StepPosition(Step step);
    // To a position, as a drag that ends there.
    bool MoveToPosition(int position);
    // The band switch of an equaliser fader, as a press on it.
    bool PressBandSwitch();
    // The offset button, as a press and release on it.
    bool PressOffsetButton();
    bool HasOffsetButton() const { return hScrollSize_ == 3 || scrollBarType_ == 0; }
    // Takes no input as it looks now: shows nothing, disabled, greyed or its band switched off.
    bool Unavailable() const { return !AcceptsInput(); }
    // The readout with its unit ("−16.7 dB", "1210 Hz", "80%"), and the number it shows.
    QString ValueText() const;
    double ReadoutNumber(int position) const;
    AccessibleLook Look() const override;

signals:
    void Scroll();
    void MouseIn();
    void Click();

protected:
    void DrawStaticBackground() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool AcceptsInput() const { return tVisible_ && enabled_ && !greyed_ && !eqDisabled_; }
    void UpdateGreyed();
    void ApplyLayout();
    bool IsVertical() const { return layout_.orientation == SliderLayout::Orientation::Vertical; }
    bool IsKnob() const { return layout_.orientation == SliderLayout::Orientation::Rotary; }
    bool UsesOffset() const { return hScrollSize_ == 3 || scrollBarType_ == 0; }
    int LimitPosition(double p) const;
    int PositionAt(float x, float y) const;
    float ComputeThumbCoordinate() const;
    void ClickStep(float x, float y);
    void KeyStep(int keyCode);
    void StepFrequency(int delta);
    void StepQ(Step step);
    void ShowEntryBox(EntryField field);
    void CommitEntryBox();
    void HideEntryBox();
    bool InFrequencyField(float y) const;
    bool InQField(float y) const;
    // Drawing.
    void DrawImage(QPainter& p, int id, float x, float y, float angle = 0);
    void DrawText(QPainter& p, const QString& text, QColor colour, float x, float y, int widthChars);
    void DrawFillLower(QPainter& p, int id, float y0);
    void DrawFillLeft(QPainter& p, int id, float x1);
    void DrawPanelAtOwnSize(QPainter& p, int panel);
    int WidestReadoutChars() const;
    QRectF FitReadoutWindow(QRectF nominal) const;
    std::pair<int, QRectF> ReadoutWindow() const;
    void DrawMovingParts(QPainter& p);
    void DrawStaticImages(QPainter& p);
    void DrawEqFader(QPainter& p, QColor text);
    void DrawOffsetButton(QPainter& p, float x, float y);
    int HorizontalFill(bool perMode, bool muted) const;
    const ParamRecord* BoundRecord() const;
    bool MuteFlagSet() const;

    SliderLayout layout_;
    QTimer repeatTimer_;
    QLineEdit* entryBox_ = nullptr;

    int scrollBarType_ = 0;
    int valueType_ = 0;
    int maxValue_ = 80;
    int hScrollSize_ = 0;
    bool tVisible_ = true;
    int labelId_ = 105;
    int eqNormalStyle_ = 0;
    int qType_ = 0;
    int freq_ = 0;
    int q_ = 0;
    int sQ_ = 0;
    bool eqDisabled_ = false;
    bool forceShowFocus_ = false;
    int muteRamIndex_ = 0;

    int position_ = 40;
    std::uint8_t offsetFlag_ = 0;
    float thumbCoord_ = 0;
    bool greyed_ = false;
    bool dragging_ = false;
    float grabOffset_ = 0;
    int pressPosition_ = 0;
    float pressX_ = 0, pressY_ = 0;
    int lastReported_ = 0;
    int target_ = 0;
    int repeatDelay_ = 0;
    int repeatSteps_ = 0;
    bool offsetPressed_ = false;
    bool moved_ = false;
    bool pointerInside_ = false;
    float lastX_ = -1, lastY_ = -1;
    bool entryJustOpened_ = false;
    bool doubleClicked_ = false; // the next release ends a double click
    EntryField entryField_ = EntryField::Gain;
    std::vector<int> drawn_;
    std::vector<DrawnText> drawnTexts_;
};

} // namespace orv
