#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace orv {

// The skinned controls as assistive technology (screen readers, test tools, scripts on the
// accessibility bus) sees them. Qt knows nothing of a hand-drawn control, so each one gets an
// interface of its own:
//   MScrollBar      a slider: its name, its readout with the unit as value text, the readout's number
//                   as its value, Increase and Decrease (and Toggle for the band switch or the offset
//                   button);
//   MBtnFlag        a button, a check box (a toggle or a two-position switch), an option, a page tab
//                   or a display by its ButtonKind, checked as its look shows; Press operates it as a
//                   click does;
//   MComboBox       a combo box named after its parameter, its item as value; its list of items
//                   (the popup) is its child, each item pressable;
//   C_ProgressBar   a progress bar with its value and its text;
//   and a window made of a plain QWidget is a frame or a dialog by its window type.
// States follow the looks: a control that takes no input as it looks now (greyed, disabled, hidden
// by the device, its band switched off) is unavailable. Every action runs the control's own input
// path, so it raises exactly the events a click or a key would.

// Installs the interfaces' factory; the first skinned control made calls it, later calls do nothing.
void InstallControlAccessibility();

// The interface of a skinned control, or nullptr for any other object (the factory itself).
QAccessibleInterface* ControlAccessibleFactory(const QString& className, QObject* object);

} // namespace orv
