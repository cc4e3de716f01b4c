// Starts the toolkit once for the graphics tests as the plug-in does in its host: with a GUI application
// object (which sets up the stock objects and the colour database), and the picture formats that documents embed.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class ToolkitEnvironment : public testing::Environment {
public:
    void SetUp() override {
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxInitialize());
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxUninitialize(); }
};

[[maybe_unused]] testing::Environment* const toolkit = testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

} // namespace
