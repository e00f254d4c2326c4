/*
 * Routes announced accessibility events to an installed sink or to Qt's layer. It also tracks an
 * interface's lazily made leaf children as registered ids, where id 0 marks a child that has not
 * been made yet.
 */
#include "SkinAccessibility.h"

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

LeafChildren::~LeafChildren() {
    // Each child that was made is unregistered and deleted along with its owner.
    for (QAccessible::Id id : std::as_const(ids_))
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* LeafChildren::Made(int index) const {
    return index >= 0 && index < ids_.size() && ids_[index] != 0 ? QAccessible::accessibleInterface(ids_[index]) : nullptr;
}

int LeafChildren::IndexOf(const QAccessibleInterface* child) const {
    for (int i = 0; i < ids_.size(); ++i)
        if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child) return i;
    return -1;
}

} // namespace orv
