#pragma once

#include "SectionLevels.h"

namespace orv::test {

// The grid loops compiled with -O3 -march=native (only in builds where ORV_NATIVE_FLAGS_LEVELS is set).
const levels_build::Loops& NativeFlagsLoops();

} // namespace orv::test
