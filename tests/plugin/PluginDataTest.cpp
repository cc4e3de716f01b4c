#include "plugin/PluginData.h"

#include "graphics/document/Base64Unpadded.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <string>

namespace rollcast {
namespace {

std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

TEST(PluginData, AddressesSlotsByTheNumberAfterTheUnderscore) {
    for (auto [name, index] : {std::pair{"plugindata", 0L},
                               {"plugindata_0", 0L},
                               {"plugindata_2", 2L},
                               {"plugindata_x", 0L},
                               {"plugindata_3x", 0L},
                               {"plugindataX", 0L},
                               {"plugindata_ 3", 3L},
                               {"plugindata_-1", -1L},
                               {"plugindata_+4", 4L},
                               {"plugindata_99999999999999999999", 0L},
                               {"plugindata_1_2", 0L}})
        EXPECT_EQ(documentIndex(wxString::FromUTF8(name)), index) << name;
}

TEST(PluginData, DecodesUnpaddedBase64) {
    for (auto [encoded, decoded] : {std::pair{"", ""},
                                    {"TWFu", "Man"},
                                    {"TWE", "Ma"},
                                    {"TQ", "M"},
                                    {"PHg+PC94Pg", "<x></x>"},
                                    {"PD94bWwgdmVyc2lvbj0iMS4wIj8+", "<?xml version=\"1.0\"?>"}})
        EXPECT_EQ(text(graphics::base64DecodeUnpadded(encoded)), decoded) << encoded;
}

TEST(PluginData, CountsBytesFromTheTextLengthAlone) {
    // 4k + 2 characters give 3k + 1 bytes, 4k + 1 give 3k; "=" is data, not padding.
    for (auto [encoded, count] : {std::pair{"TWFuTW", 4u}, {"TWFuT", 3u}, {"TQ==", 3u}, {"T", 0u}})
        EXPECT_EQ(graphics::base64DecodeUnpadded(encoded)->size(), count) << encoded;
}

TEST(PluginData, CutsWhiteSpaceFromTheEndOnly) {
    EXPECT_EQ(text(decodePluginData("TWFu\r\n")), "Man");
    EXPECT_EQ(text(decodePluginData("TWFu \t")), "Man");
    EXPECT_EQ(text(decodePluginData("   ")), "");
    EXPECT_EQ(text(decodePluginData("")), "");
    EXPECT_NE(text(decodePluginData(" TWFu")), "Man") << "leading blanks are decoded as data";
}

TEST(PluginData, MeasuresNestingWithoutBuildingATree) {
    auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    struct Case {
        std::string xml;
        bool within; // a limit of 3
    };
    for (const auto& [xml, within] : {
             Case{"<a><b><c/></b></a>", true},
             {"<a><b><c></c></b></a>", true},
             {"<a><b><c><d/></c></b></a>", false},
             {"<a><b/><b/><b/><b/></a>", true},
             {"<?xml version=\"1.0\"?><!-- <x><x><x><x> --><a><![CDATA[<x><x><x><x>]]></a>", true},
             {"<a t=\"/>\"><b u='>'><c/></b></a>", true},
             {"<a t=\"/\"><b><c><d></d></c></b></a>", false},
             {"<!DOCTYPE a [<!ENTITY e \"<x/>\">]><a>&e;</a>", false},
             {"<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", true},
             {"<a><b><c>", true}, // unfinished: the parser decides
         })
        EXPECT_EQ(nestsWithin(bytes(xml), 3), within) << xml;
    // The same in UTF-16 of both byte orders, with and without a byte-order mark.
    std::string deep = "<a><b><c><d/></c></b></a>", flat = "<a><b/></a>";
    for (bool bigEndian : {false, true})
        for (bool mark : {false, true}) {
            auto wide = [&](const std::string& text) {
                std::vector<std::uint8_t> out;
                if (mark)
                    out = bigEndian ? std::vector<std::uint8_t>{0xFE, 0xFF} : std::vector<std::uint8_t>{0xFF, 0xFE};
                for (char c : text) {
                    out.push_back(bigEndian ? 0 : static_cast<std::uint8_t>(c));
                    out.push_back(bigEndian ? static_cast<std::uint8_t>(c) : 0);
                }
                return out;
            };
            EXPECT_FALSE(nestsWithin(wide(deep), 3)) << bigEndian << mark;
            EXPECT_TRUE(nestsWithin(wide(flat), 3)) << bigEndian << mark;
        }
}

} // namespace
} // namespace rollcast
