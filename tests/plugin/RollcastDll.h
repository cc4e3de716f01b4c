#pragma once
#include "tests/plugin/RollcastLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace rollcast::hosttest {

/// Tests of one suite share rollcast.dll, loaded before the suite's first test and freed after its last.
class RollcastDll : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library_ = std::make_unique<CRollcastLibrary>(); }
    static void TearDownTestSuite() { library_.reset(); }
    void SetUp() override { ASSERT_TRUE(library_->loaded()) << "rollcast.dll with its eleven exports"; }
    static CRollcastLibrary& library() { return *library_; }

private:
    static inline std::unique_ptr<CRollcastLibrary> library_;
};

/// Each channel within one step of the expected one: scaling and blending may round either way.
inline ::testing::AssertionResult closeTo(std::uint32_t actual, std::uint32_t expected) {
    for (int shift : {0, 8, 16, 24}) {
        int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 1)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace rollcast::hosttest
