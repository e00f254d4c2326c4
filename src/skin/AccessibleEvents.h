#pragma once

class QAccessibleEvent;

namespace orv {

// Where the skinned controls and the graph send the changes they announce to assistive technology:
// Qt's accessibility layer, while something listens there. A test installs a sink of its own (the
// offscreen platform has no accessibility layer to listen).

// True while change events reach anyone: Qt's layer is active or a sink is installed.
bool AccessibilityListening();
// Passes the event on to the sink, else to Qt's layer.
void Announce(QAccessibleEvent& event);
// nullptr: back to Qt's layer.
void SetAccessibleEventSink(void (*sink)(QAccessibleEvent& event));

} // namespace orv
