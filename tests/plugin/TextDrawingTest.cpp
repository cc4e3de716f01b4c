// Texts drawn through the real DLL, as a host drives it: turned, mirrored and fitted texts compared with the same
// text drawn plainly. Set ROLLCAST_FRAMES_PNG to a folder to keep the frames as pictures.
#include "tests/plugin/RollcastDll.h"

#include "tests/graphics/RichTextTesting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

using graphics::testing::richTextAttachment;

constexpr int frameWidth = 400, frameHeight = 200; // 4 pixels a unit
constexpr double duration = 10.0;

std::string utf8(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

/// A text element of one run at the page's centre, with further attributes (rotation, mirror flags).
std::string textXml(const wxString& text, const wxString& attributes, double width = 60, double height = 14) {
    const wxString run = R"(fontface="Arial" fontsize="20" textcolor="#000000")";
    return utf8(
        graphics::testing::elementXml("text", 50, 25, width, height, attributes, richTextAttachment({{text, run, 2}})));
}

int inkCount(const Frame& frame) {
    int count = 0;
    for (std::uint32_t pixel : frame.pixels)
        count += (pixel >> 24) >= 64;
    return count;
}

class TextDrawing : public RollcastDll {
protected:
    /// The one page of a paged roll of the elements, read at its middle.
    Frame page(const std::string& elements, const std::string& name) {
        CFilter filter(library());
        filter.set("width", std::to_string(frameWidth));
        filter.set("height", std::to_string(frameHeight));
        filter.set("duration", "10");
        filter.set("type", "ct_paged");
        filter.set("backgroundtype", "bt_transparent");
        EXPECT_EQ(filter.set("plugindata", pluginData(documentXml(0, 0, 100, 50, elements))), 0) << filter.lastError();
        EXPECT_EQ(filter.open(), 0) << filter.lastError();
        Frame frame = filter.read(duration / 2);
        keepFramePicture(name, frame.width, frame.height, frame.pixels);
        return frame;
    }
};

TEST_F(TextDrawing, SoftHyphensAreNeitherDrawnNorMeasured) {
    const wxString hyphen(wxUniChar(0x00AD));
    auto label = [](const wxString& text) {
        return utf8(graphics::testing::elementXml("label", 50, 40, 60, 8, "text=\"" + text + "\"", ""));
    };
    for (auto [with, without] : {std::pair{"Cred" + hyphen + "its roll" + hyphen + "ing", wxString("Credits rolling")},
                                 {hyphen + "Cast" + hyphen + hyphen, wxString("Cast")}}) {
        const Frame plain = page(textXml(without, "") + label(without), "soft hyphens without");
        const Frame hyphened = page(textXml(with, "") + label(with), "soft hyphens with");
        ASSERT_FALSE(plain.pixels.empty());
        EXPECT_GT(inkCount(plain), 100);
        int differing = 0;
        for (std::size_t i = 0; i < plain.pixels.size() && i < hyphened.pixels.size(); ++i)
            differing += plain.pixels[i] != hyphened.pixels[i];
        EXPECT_EQ(differing, 0) << utf8(without);
    }
}

} // namespace
} // namespace rollcast::hosttest
