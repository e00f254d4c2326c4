/*
 * Keeps the process-wide default context as a plain pointer that SetDefaultControlContext
 * replaces.
 */
#include "ControlContext.h"


namespace orv {

namespace {
ControlContext* gDefaultContext = nullptr;
}

ControlContext* DefaultControlContext() { return gDefaultContext; }
void SetDefaultControlContext(ControlContext* context) { gDefaultContext = context; }

} // namespace orv
