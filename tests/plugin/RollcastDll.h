#pragma once
#include "tests/plugin/RollcastLibrary.h"

#include <gtest/gtest.h>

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

} // namespace rollcast::hosttest
