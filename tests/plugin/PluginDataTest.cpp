/*
 * Checks how a plugin parameter's name picks its document slot and how its value turns into bytes.
 * The base64 is decoded without regard to padding, and white space is cut from the end of a value,
 * not from its start.
 */
#include "plugin/PluginData.h"

#include "graphics/document/Base64Unpadded.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <string>

namespace rollcast {
namespace {

// A failed decode reads as the none marker, so a comparison tells it from a decode that gave no
// bytes.
std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

TEST(PluginData, AddressesSlotsByTheNumberAfterTheUnderscore) {
    // The number counts if it takes up the whole rest of the name: "3x" and "1_2" fall back to
    // slot 0, as does a number too large for a long. A leading blank or a sign is accepted, so
    // slot -1 can come out.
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
    // Three characters carry 18 bits, of which two bytes use 16; two characters carry 12 bits and
    // give one byte.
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

} // namespace
} // namespace rollcast
