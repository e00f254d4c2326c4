#pragma once

namespace orv {

// Ties the running editor to its desktop entry, so the desktop shows the entry's name and icon for
// its windows, and gives every window the application icon the editor carries.
void ApplyDesktopIdentity();

} // namespace orv
