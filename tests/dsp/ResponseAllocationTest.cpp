// The response routines take memory only when the grid changes size.
#include "ParamModel.h"
#include "ResponseModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of the program; the pair below is the whole replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete" // free() matches the malloc() above
#endif
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace orv {
namespace {

TEST(ResponseAllocation, RecomputationAndBandUpdatesAllocateNothing) {
    auto model = std::make_unique<ParamModel>();
    InitParamTable(*model);
    model->CurrentPage = SubOut;
    NullBandListHost host;
    ResponseModel response(*model, nullptr, host);
    response.PrepareGraph(1920, 600);
    response.RecomputeAllBands(false); // the first fill of the grid tables

    const long before = allocations.load();
    for (int k = 0; k < 3; ++k) {
        response.RecomputeAllBands(false);
        response.Bands()[1].GainOrType = 300 + k;
        response.SelectAndUpdateBand(1);
        response.SelectAndUpdateBand(5);
        response.MarkSelectedFader();
    }
    EXPECT_EQ(allocations.load(), before);

    response.PrepareGraph(2500, 600);
    response.RecomputeAllBands(false);
    EXPECT_GT(allocations.load(), before); // a wider grid does take memory
}

} // namespace
} // namespace orv
