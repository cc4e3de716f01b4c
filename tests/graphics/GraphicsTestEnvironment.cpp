// Starts the toolkit once for the graphics tests, with the picture formats that documents embed.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(wxInitialize());
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxUninitialize(); }
};

[[maybe_unused]] testing::Environment* const toolkit = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

} // namespace
