/*
 * Sends announced accessibility events to one process-wide sink function when one is installed,
 * and otherwise to Qt's accessibility layer.
 */
#include "AccessibleEvents.h"

#include <QAccessible>

namespace orv {
namespace {
void (*g_sink)(QAccessibleEvent&) = nullptr;
} // namespace

bool AccessibilityListening() { return g_sink != nullptr || QAccessible::isActive(); }

void Announce(QAccessibleEvent& event) {
    if (g_sink) g_sink(event);
    else QAccessible::updateAccessibility(&event);
}

void SetAccessibleEventSink(void (*sink)(QAccessibleEvent& event)) { g_sink = sink; }

} // namespace orv
