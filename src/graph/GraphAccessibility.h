#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace orv {

class GraphWidget;
struct EqBand;

// The response graph as assistive technology sees it: a graphic whose children are the bands of the
// page on screen, each named with what its marker's readout shows ("EQ3: 1210 Hz, −16.7 dB, Q 21.0"),
// the selected one selected, a band switched off or hidden by the device unavailable. Press on a band
// selects it as a press on its marker does.

// Installs the graph's interface factory; the first graph made calls it, later calls do nothing.
void InstallGraphAccessibility();
QAccessibleInterface* GraphAccessibleFactory(const QString& className, QObject* object);

// What a band reads as: the catalogue's name of its parameter, then its frequency, gain and Q (a
// shelf's slope and shape), or a crossover's frequency or "OFF".
QString BandAccessibleName(const EqBand& band, int number);

// Announces what changed among the bands since the last call: the bands of another page, a band's
// values, the selection. The graph calls it on every redraw; nothing while no one listens.
void NotifyGraphAccessibility(GraphWidget& graph);

} // namespace orv
