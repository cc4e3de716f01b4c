#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include <gtest/gtest.h>

namespace {

/// These tests delete, move and overwrite: they run only where no drive but C: is mapped, so that a
/// fault cannot reach a file of the machine that runs Wine (which maps its root as Z:).
class OnlyDriveC : public ::testing::Environment {
public:
    void SetUp() override {
        constexpr DWORD driveC = 1u << 2;
        DWORD drives = ::GetLogicalDrives();
        if (drives != driveC) {
            std::fprintf(stderr, "files_tests: drives other than C: are mapped (mask %#lx); not run\n",
                         static_cast<unsigned long>(drives));
            std::exit(EXIT_FAILURE);
        }
    }
};

const auto* const guard = ::testing::AddGlobalTestEnvironment(new OnlyDriveC);

} // namespace
