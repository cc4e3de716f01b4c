// The examples of docs/document-format.md, read from the page itself and sent through the real DLL as a host
// sends a document: each opens and draws, or is left out or fails as the page says. Set ROLLCAST_FRAMES_PNG to a
// folder to keep each example's frame as a picture.
#include "tests/plugin/RollcastDll.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

constexpr int frameWidth = 320, frameHeight = 180;
constexpr const char* referencePath = "../docs/document-format.md";

/// A fenced block of the page whose language is "xml", with the words after it and the line it starts on.
struct Example {
    std::string words;
    std::string xml;
    int line = 0;
};

std::vector<Example> examplesOf(std::istream& page) {
    std::vector<Example> examples;
    std::string text;
    Example* open = nullptr;
    for (int line = 1; std::getline(page, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (open) {
            if (text.starts_with("```"))
                open = nullptr;
            else
                open->xml += text + "\n";
        } else if (text.starts_with("```xml")) {
            std::string words = text.substr(6);
            words.erase(0, words.find_first_not_of(' '));
            open = &examples.emplace_back(Example{words, "", line});
        } else if (text.starts_with("```")) {
            ADD_FAILURE() << referencePath << ":" << line << ": every example there is xml";
        }
    }
    return examples;
}

/// The root element's name, after a declaration and blanks.
std::string rootName(const std::string& xml) {
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string::npos &&
           (xml.compare(at, 2, "<?") == 0 || xml.compare(at, 4, "<!--") == 0))
        ++at;
    if (at == std::string::npos)
        return {};
    std::size_t end = xml.find_first_of(" \t\r\n/>", at + 1);
    return xml.substr(at + 1, end - at - 1);
}

/// The names of the elements directly under the root, and of those in nested documents, as the page writes them.
std::set<std::string> elementNames(const std::string& xml) {
    std::set<std::string> names;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        std::size_t end = xml.find_first_of(" \t\r\n/>", at + 1);
        names.insert(xml.substr(at + 1, end - at - 1));
    }
    return names;
}

/// Rich text shown on its own is drawn as the attachment of a text element.
std::string asDocument(const std::string& xml) {
    if (rootName(xml) != "richtext")
        return xml;
    return "<document><content-box x=\"0\" y=\"0\" width=\"100\" height=\"56\"/>"
           "<text><center x=\"50\" y=\"28\"/><size width=\"90\" height=\"50\"/><attachment-richtextbuffer><![CDATA[" +
           base64Unpadded(xml) + "]]></attachment-richtextbuffer></text></document>";
}

int inkPixels(const Frame& frame) {
    return static_cast<int>(
        std::count_if(frame.pixels.begin(), frame.pixels.end(), [](std::uint32_t pixel) { return (pixel >> 24) > 0; }));
}

void keep(const Frame& frame, int line) {
    keepFramePicture("document-format-" + std::to_string(line), frame.width, frame.height, frame.pixels);
}

/// Sends the example as the only page of a paged roll: it opens and draws, or fails, as its words say.
void checkExample(CRollcastLibrary& library, const Example& example) {
    ASSERT_TRUE(example.words.empty() || example.words == "left-out" || example.words == "fails") << example.words;
    CFilter filter(library);
    ASSERT_EQ(filter.set("width", std::to_string(frameWidth)), 0);
    ASSERT_EQ(filter.set("height", std::to_string(frameHeight)), 0);
    ASSERT_EQ(filter.set("duration", "10"), 0);
    ASSERT_EQ(filter.set("backgroundtype", "bt_transparent"), 0);
    ASSERT_EQ(filter.set("plugindata_0", pluginData(asDocument(example.xml))), 0) << filter.lastError();
    if (example.words == "fails") {
        EXPECT_EQ(filter.open(), -1);
        EXPECT_FALSE(filter.lastError().empty());
        return;
    }
    ASSERT_EQ(filter.open(), 0) << filter.lastError();
    if (example.words.empty()) {
        EXPECT_EQ(filter.lastError(), "");
    }
    const Frame frame = filter.read(5.0);
    keep(frame, example.line);
    EXPECT_GT(inkPixels(frame), 0);
}

using DocumentFormat = RollcastDll;

// An example opens and draws; one marked "left-out" opens, draws what stays and may say what it left out; one
// marked "fails" makes the opening fail with a message.
TEST_F(DocumentFormat, EveryExampleOfTheReferenceOpensAndDrawsAsItSays) {
    std::ifstream page(referencePath, std::ios::binary);
    ASSERT_TRUE(page) << referencePath;
    const std::vector<Example> examples = examplesOf(page);
    ASSERT_FALSE(examples.empty());
    std::set<std::string> shown;
    for (const Example& example : examples) {
        SCOPED_TRACE(std::string(referencePath) + ":" + std::to_string(example.line));
        checkExample(library(), example);
        if (example.words.empty() && rootName(example.xml) != "richtext") {
            const std::set<std::string> names = elementNames(example.xml);
            shown.insert(names.begin(), names.end());
        }
    }
    // The reference shows every kind that a document can hold at work.
    for (const char* kind : {"paper", "image", "text", "text-circle", "table", "line", "point", "circle", "rectangle",
                             "shape", "arrow", "dimension", "dummy", "state-button", "mirror", "label"})
        EXPECT_TRUE(shown.count(kind)) << "no example shows a " << kind;
}

} // namespace
} // namespace rollcast::hosttest
