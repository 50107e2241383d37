// Sanitized test binaries look for leaks once every test has run, from gtest's last
// environment tear-down, rather than from LeakSanitizer's own exit handler. At exit the
// GL driver and SDL are tearing their threads and libraries down while the checker stops
// every thread to scan it; here every thread is still parked and the report is the same.
// Once this check has run, the exit handler does not check again.
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

namespace {

class LeakCheckBeforeExit : public ::testing::Environment {
public:
    void TearDown() override { __lsan_do_leak_check(); }
};

// gtest owns the environments it is given and deletes them at exit.
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

} // namespace
