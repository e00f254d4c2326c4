// The grid loops built once more with -O3 -march=native, as a packager might build the program, for
// the test that holds every build to the same bits.
#include "NativeFlagsLevels.h"

#include "SectionLevelsKernel.h"

namespace orv::test {

const levels_build::Loops& NativeFlagsLoops() {
    static const levels_build::Loops loops{
        [](const float* phi, float* level, int points, const SectionFactors& f) {
            return levels_kernel::SectionLevels(phi, level, points, f);
        },
        [](float* curve, const float* level, int points, float times) {
            levels_kernel::AddScaledLevels(curve, level, points, times);
        },
        [](float* total, const float* const* curves, int count, int points) {
            levels_kernel::SumCurves(total, curves, count, points);
        }};
    return loops;
}

} // namespace orv::test
