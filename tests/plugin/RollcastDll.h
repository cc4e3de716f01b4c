#pragma once
#include "tests/plugin/RollcastLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace rollcast::hosttest {

/// Tests of one suite share rollcast.dll, loaded before the suite's first test and freed after its last.
class RollcastDll : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library_ = std::make_unique<CRollcastLibrary>(); }
    static void TearDownTestSuite() { library_.reset(); }
    void SetUp() override { ASSERT_TRUE(library_->loaded()) << "rollcast.dll with its eleven exports"; }
    static CRollcastLibrary& library() { return *library_; }

public:
    /// A filter of a frame of the size over the duration, opened on the document, over no background.
    static std::unique_ptr<CFilter> openedFilter(const std::string& xml, const char* type, int width, int height,
                                                 double seconds, const char* direction = "") {
        auto made = std::make_unique<CFilter>(library());
        made->set("width", std::to_string(width));
        made->set("height", std::to_string(height));
        made->set("duration", std::to_string(seconds));
        made->set("type", type);
        made->set("direction", direction);
        made->set("backgroundtype", "bt_transparent");
        EXPECT_EQ(made->set("plugindata", pluginData(xml)), 0) << made->lastError();
        EXPECT_EQ(made->open(), 0) << made->lastError();
        return made;
    }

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
