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

std::string labelXml(const wxString& text) {
    return utf8(graphics::testing::elementXml("label", 50, 40, 60, 8, "text=\"" + text + "\"", ""));
}

int differingPixels(const Frame& one, const Frame& other) {
    int differing = 0;
    for (std::size_t i = 0; i < one.pixels.size() && i < other.pixels.size(); ++i)
        differing += one.pixels[i] != other.pixels[i];
    return differing;
}

TEST_F(TextDrawing, SoftHyphensAreNeitherDrawnNorMeasured) {
    const wxString hyphen(wxUniChar(0x00AD));
    for (auto [with, without] : {std::pair{"Cred" + hyphen + "its roll" + hyphen + "ing", wxString("Credits rolling")},
                                 {hyphen + "Cast" + hyphen + hyphen, wxString("Cast")}}) {
        const Frame plain = page(textXml(without, "") + labelXml(without), "soft hyphens without");
        const Frame hyphened = page(textXml(with, "") + labelXml(with), "soft hyphens with");
        ASSERT_FALSE(plain.pixels.empty());
        EXPECT_GT(inkCount(plain), 100);
        EXPECT_EQ(differingPixels(plain, hyphened), 0) << utf8(without);
    }
}

// The font has neither U+1F600 nor U+4E00, and this platform's GDI+ and GDI give each half of a pair a glyph of
// its own: the pair must take one missing-glyph cell, as the BMP character does, not two.
TEST_F(TextDrawing, ACharacterBeyondTheFirstPlaneTakesOneCell) {
    const wxString pair = wxString::FromUTF8("\xF0\x9F\x98\x80");
    const wxString lacking(wxUniChar(0x4E00));
    for (const wxString& around : {wxString("Cast %s roll"), wxString("%s"), wxString("%s%s end")}) {
        wxString withPair = around, withLacking = around;
        withPair.Replace("%s", pair);
        withLacking.Replace("%s", lacking);
        const Frame bmp = page(textXml(withLacking, "") + labelXml(withLacking), "plane one lacking");
        const Frame astral = page(textXml(withPair, "") + labelXml(withPair), "plane one pair");
        ASSERT_FALSE(bmp.pixels.empty());
        EXPECT_GT(inkCount(bmp), 50);
        EXPECT_EQ(differingPixels(bmp, astral), 0) << utf8(around);
    }
}

std::string sizedLabelXml(const wxString& text, double points) {
    const wxString font =
        wxString::Format(R"(<font name="Arial" pointsize="%.0f" style="90" weight="90" underlined="false"/>)", points);
    return utf8(graphics::testing::elementXml("label", 50, 25, 60, 8, "text=\"" + text + "\"",
                                              font + R"(<color red="0" green="0" blue="0" alpha="255"/>)"));
}

// A label is made smaller until it fits its box: from a size a little too large and from the largest sizes a
// document can hold, it comes to the same fitted text, never to a mark of a few pixels.
TEST_F(TextDrawing, ALabelOfAnySizeShrinksToTheSameFittedText) {
    const Frame fitted = page(sizedLabelXml("Credits", 40), "label fitted");
    ASSERT_FALSE(fitted.pixels.empty());
    EXPECT_GT(inkCount(fitted), 200);
    for (double points : {400.0, 20000.0, 100000.0, 1e6, 2147483647.0}) {
        const Frame huge = page(sizedLabelXml("Credits", points), "label huge");
        EXPECT_EQ(differingPixels(fitted, huge), 0) << points << " points";
    }
}

// Turned and mirrored texts show the whole line: with room in its box, every pose inks about what the plain
// text inks (under Wine's GDI+ mirrored glyphs stay upright, so only their amount and place are compared).
TEST_F(TextDrawing, TurnedAndMirroredTextsKeepTheirInk) {
    const Frame plain = page(textXml("Credits roll", "", 60, 24), "pose plain");
    const int ink = inkCount(plain);
    ASSERT_GT(ink, 200);
    for (const char* pose :
         {R"(mirror-x="true")", R"(mirror-y="true")", R"(mirror-x="true" mirror-y="true")", R"(rotation="30")",
          R"(rotation="45")", R"(rotation="60")", R"(rotation="90")", R"(rotation="180")"}) {
        const Frame posed = page(textXml("Credits roll", pose, 60, 24), std::string("pose ") + pose);
        const int posedInk = inkCount(posed);
        EXPECT_NEAR(posedInk, ink, ink * 0.2) << pose;
    }
}

} // namespace
} // namespace rollcast::hosttest
