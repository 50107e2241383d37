// The libFuzzer entry of one loader; CMake builds one binary per corpus folder and
// names the loader with RUNNER_FUZZ_TARGET.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

#define RUNNER_FUZZ_STRING2(x) #x
#define RUNNER_FUZZ_STRING(x) RUNNER_FUZZ_STRING2(x)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target target = [] {
        auto it = fuzz::targets().find(RUNNER_FUZZ_STRING(RUNNER_FUZZ_TARGET));
        if (it == fuzz::targets().end()) {
            std::fprintf(stderr, "no fuzz target %s\n", RUNNER_FUZZ_STRING(RUNNER_FUZZ_TARGET));
            std::abort();
        }
        return it->second;
    }();
    target(data, size);
    return 0;
}
