#pragma once

#include "EditorCore.h"

#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <optional>

class QWheelEvent;

namespace orv {

struct EqBand;

// The keys the graph takes, by their key codes.
namespace GraphKey {
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
} // namespace GraphKey

// The graph's key code of a Qt key, 0 for a key the graph does not take.
int GraphKeyCode(int qtKey);

// One notch of the wheel over the graph.
struct WheelNotch {
    bool forward = false; // away from the user
    bool withCtrl = false;
    friend bool operator==(const WheelNotch&, const WheelNotch&) = default;
};
// A wheel event counts only as a whole notch (an angle of exactly 120 on the vertical wheel), with
// no key held or Ctrl alone, and no mouse button down. A finer step, a tilt, Shift or a held button
// count for nothing.
std::optional<WheelNotch> WheelNotchOf(const QWheelEvent& event);
// The graph key a notch stands for: Ctrl turns the wheel into Home and End, else Up and Down.
int GraphKeyOf(WheelNotch notch);

// What the input needs of the main window as a window on the desktop. The window manager moves and
// resizes it; a platform without one (the offscreen one of the tests) refuses.
class WindowFrame {
public:
    virtual ~WindowFrame() = default;
    // The window's outer rectangle and the pointer, in screen coordinates.
    virtual QRect FrameOnScreen() const = 0;
    virtual QPoint PointerOnScreen() const = 0;
    virtual void ShowResizePointer(bool shown) = 0;
    virtual void StartMove() = 0;
    virtual void StartResizeFromBottom() = 0;
    virtual void Minimize() = 0;
};

// Where the pointer is against the window's bottom edge.
enum class HitZone { Move, Down };

// The keyboard and the mouse on the main window: the typed letters that step the common levels,
// the graph's keys (gain, Q, neighbour band, held arrows stepping the frequency), the wheel over
// the graph, and moving, resizing and minimising the frameless window.
class WindowInput {
public:
    WindowInput(EditorCore& core, WindowFrame& frame, QTimer& tmrLongPress, QTimer& timer7);

    void Form_KeyPress(int character);
    void Picture1_KeyDown(int keyCode);
    void Picture1_KeyUp(int keyCode);
    // A graph key as the keyboard delivers it. A held key repeats as a release and a press with the
    // same time stamp, and not every platform marks them as repeats: a release of an arrow counts
    // only once no such press has followed it within kRepeatGraceMs.
    void GraphKeyPress(int keyCode, std::uint64_t timestamp, bool autoRepeat);
    void GraphKeyRelease(int keyCode, std::uint64_t timestamp, bool autoRepeat);
    // The arrow's release counts now (the grace timer's tick).
    void TakeArrowRelease();
    static constexpr int kRepeatGraceMs = 20;
    // The graph lost the keyboard while an arrow was held: its release will never come here.
    void Picture1_FocusOut();
    void Picture1_Wheel(WheelNotch notch);
    void tmrLongPress_Timer();
    void Timer7_Timer();

    void Picture2_MouseDown(Qt::MouseButton button);
    void Form_MouseDown(Qt::MouseButton button);
    void tmrMoveWindow_Timer();
    void cmdMinForm_Click();

    // The pointer's zone: the resize arrow shows in the band 5 to 10 pixels above the bottom edge.
    static HitZone ZoneOf(const QRect& frame, QPoint pointer);

    HitZone Zone() const { return zone_; }
    bool ArrowHeld() const { return arrowHeld_; }
    bool ArrowReleasePending() const { return pendingRelease_ != 0; }
    void SetFrame(WindowFrame& frame) { frame_ = &frame; }

private:
    // The selected band when the graph takes keys for it; null when locked, off, hidden or absent.
    EqBand* KeyBand();
    void SendSelectedBand();
    // The neighbour a short press of an arrow selects, or -1 when no band qualifies.
    int NeighbourBand(bool next) const;

    EditorCore& core_;
    WindowFrame* frame_;
    QTimer& tmrLongPress_;
    QTimer& timer7_;

    bool arrowHeld_ = false;
    bool arrowLeft_ = false;
    int longPressCount_ = 0;
    int pendingRelease_ = 0; // the arrow whose release waits for its grace
    std::uint64_t pendingReleaseTime_ = 0;
    QTimer releaseGrace_;
    WheelNotch wheel_;
    HitZone zone_ = HitZone::Move;
};

} // namespace orv
