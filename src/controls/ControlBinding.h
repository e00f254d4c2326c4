#pragma once

#include "BindingTag.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace orv {

// Sets the "Addr" property of every control under `window` (in creation order) whose "Tag" property
// is not empty. Returns a message for each malformed tag, for the window to report.
QStringList BindWindowControls(QWidget& window);

} // namespace orv
