#include "graphics/xml/XmlReader.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <string>
#include <vector>

using graphics::xml::maxXmlNesting;
using graphics::xml::readXml;
using graphics::xml::XmlReading;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

/// The text in UTF-16 of the byte order, without a byte-order mark; only ASCII and the few wide characters given
/// as escapes "\u" + 4 hex digits.
Bytes utf16(const std::string& text, bool bigEndian) {
    Bytes out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        if (text.compare(i, 2, "\\u") == 0) {
            unit = static_cast<unsigned>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
            i += 5;
        }
        out.push_back(static_cast<std::uint8_t>(bigEndian ? unit >> 8 : unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(bigEndian ? unit & 0xFF : unit >> 8));
    }
    return out;
}

/// The tree as text: every node's type, name, attributes and content, children indented under it.
std::string dump(const wxXmlNode* node, int level = 0) {
    std::string text;
    for (; node; node = node->GetNext()) {
        text += std::string(level, ' ') + std::to_string(node->GetType()) + " " + node->GetName().utf8_string();
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            text += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
        text += " [" + node->GetContent().utf8_string() + "]\n" + dump(node->GetChildren(), level + 1);
    }
    return text;
}

std::string toolkitTree(const Bytes& xml) {
    wxLogNull quiet;
    wxMemoryInputStream stream(xml.data(), xml.size());
    wxXmlDocument document;
    if (!document.Load(stream, "UTF-8", 0))
        return "<not read>";
    return dump(document.GetDocumentNode()) + document.GetFileEncoding().utf8_string() + " " +
           document.GetVersion().utf8_string() + " " + document.GetDoctype().GetRootName().utf8_string();
}

std::string ourTree(const Bytes& xml) {
    wxXmlDocument document;
    if (readXml(xml, document) != XmlReading::Read)
        return "<not read>";
    return dump(document.GetDocumentNode()) + document.GetFileEncoding().utf8_string() + " " +
           document.GetVersion().utf8_string() + " " + document.GetDoctype().GetRootName().utf8_string();
}

std::string nested(int depth, const std::string& close = "") {
    std::string open, end;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        end += "</e>";
    }
    return open + close + (close.empty() ? end : "");
}

TEST(XmlReader, BuildsTheTreeTheToolkitBuilds) {
    // The parser hands text over in pieces (a line break ends one); a piece of white space alone that would begin
    // a text node is dropped.
    const std::string acrossPieces = "<a>" + std::string(1000, 'x') + "<b>" + std::string(40, ' ') + "y\n z</b></a>";
    const std::vector<Bytes> documents{
        bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc a=\"1\" b='&lt;2&gt;'>text &amp; more<!-- note -->"
              "<?target data?><![CDATA[ <raw> ]]>after<e/>\n  <f>  </f>\n tail\n</doc>"),
        bytes("<doc>\n  <child>first\nsecond</child>\n  <![CDATA[\n]]>\n</doc>"),
        bytes(acrossPieces),
        bytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><doc t=\"\xE9\">caf\xE9</doc>"),
        bytes("<?xml version=\"1.0\" encoding=\"windows-1252\"?><doc>\x80 \x93quoted\x94</doc>"),
        bytes("\xEF\xBB\xBF<doc>\xC3\xA9</doc>"),
        bytes("<!DOCTYPE doc SYSTEM \"a[1].dtd\"><doc>&unknown;</doc>"),
        bytes("<!DOCTYPE doc PUBLIC \"-//x//y\" 'b].dtd'><doc/>"),
        utf16("\n<doc a=\"\\u2200\\u0122\">\\u223C text</doc>", false),
        utf16(" <doc a=\"\\u2200\\u0122\">\\u223C text</doc>", true),
        bytes("<doc>unclosed"),
        bytes("<doc a=\"1\" a=\"2\"/>"),
        bytes(""),
    };
    for (const Bytes& xml : documents)
        EXPECT_EQ(ourTree(xml), toolkitTree(xml)) << std::string(xml.begin(), xml.end());
}

TEST(XmlReader, BoundsTheNestingOfWhatTheParserReads) {
    struct Case {
        const char* name;
        Bytes xml;
        XmlReading reading;
    };
    std::string siblings = "<doc>";
    for (int i = 0; i < maxXmlNesting + 1; ++i)
        siblings += "<r/>";
    siblings += "</doc>";
    const std::vector<Case> cases{
        {"at the bound", bytes(nested(maxXmlNesting)), XmlReading::Read},
        {"one past the bound", bytes(nested(maxXmlNesting + 1)), XmlReading::TooDeep},
        {"an empty element past the bound", bytes(nested(maxXmlNesting, "<x/>")), XmlReading::TooDeep},
        {"deep and unclosed", bytes(nested(100000, "<open>")), XmlReading::TooDeep},
        {"deep in UTF-16 without a mark, after a line break, with quotes in wide characters",
         utf16("\n" + nested(5000, "<e a=\"\\u2200\\u0122\">\\u223C"), false), XmlReading::TooDeep},
        {"the same big-endian", utf16(" " + nested(5000, "<e a=\"\\u2200\\u0122\">"), true), XmlReading::TooDeep},
        {"siblings past the bound in UTF-16", utf16("\n" + siblings, false), XmlReading::Read},
        {"an internal subset", bytes("<!DOCTYPE doc [<!ENTITY e \"<x/>\">]><doc>&e;</doc>"),
         XmlReading::InternalSubset},
        {"an empty internal subset", bytes("<!DOCTYPE doc SYSTEM \"x.dtd\" []><doc/>"), XmlReading::InternalSubset},
        {"a bracket in a quoted literal", bytes("<!DOCTYPE document SYSTEM \"a[1].dtd\"><doc/>"), XmlReading::Read},
        {"not well-formed", bytes("<doc><e></doc>"), XmlReading::Malformed},
        {"nothing", bytes(""), XmlReading::Malformed},
    };
    for (const Case& c : cases) {
        wxXmlDocument document;
        EXPECT_EQ(readXml(c.xml, document), c.reading) << c.name;
        EXPECT_EQ(document.IsOk(), c.reading == XmlReading::Read) << c.name;
    }
}

TEST(XmlReader, GathersOneLargeTextNodeWhole) {
    std::string text(3'000'000, 'A');
    for (std::size_t i = 50; i < text.size(); i += 97)
        text[i] = '\n';
    for (const std::string& xml : {"<doc><![CDATA[" + text + "]]></doc>", "<doc>" + text + "</doc>"}) {
        wxXmlDocument document;
        ASSERT_EQ(readXml(bytes(xml), document), XmlReading::Read);
        const wxXmlNode* node = document.GetRoot()->GetChildren();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetNext(), nullptr);
        EXPECT_EQ(node->GetContent().utf8_string(), text);
    }
}

} // namespace
