#include "PngDecodeProbe.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {
std::atomic<int> decodes{0};
} // namespace

// libpng's read set-up, declared with plain pointers so that no libpng header is needed. Defined in
// the executable, it takes precedence over libpng's definition for every shared library that calls
// it, Qt's PNG reader included.
using PngMessageFn = void (*)(void*, const char*);
extern "C" void* png_create_read_struct(const char* version, void* errorPtr, PngMessageFn errorFn,
                                        PngMessageFn warnFn) {
    using Fn = void* (*)(const char*, void*, PngMessageFn, PngMessageFn);
    static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "png_create_read_struct"));
    if (!real) {
        std::fputs("PngDecodeProbe: libpng's png_create_read_struct not found\n", stderr);
        std::abort();
    }
    ++decodes;
    return real(version, errorPtr, errorFn, warnFn);
}

namespace orv::test {

int PngDecodes() { return decodes.load(); }

} // namespace orv::test
