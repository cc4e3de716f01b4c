/*
 * Scans the whole code point range through the shared case tables and compares totals, then
 * spot-checks single mappings to lower, upper and title case. The second test feeds hand-made runs
 * to the two unpackers and a broken run to a table object of its own, so the failed set-up cannot
 * touch the shared tables.
 */
#include "core/text/CUnicodeTables.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(CUnicodeTables, HoldTheSimpleMappingsOfUnicode4) {
    const CUnicodeTables& tables = unicodeTables();
    int lower = 0;
    int upper = 0;
    CodePoint highest = 0;
    for (CodePoint c = 0; c <= 0x10FFFF; ++c) {
        lower += tables.toLower(c) != c;
        upper += tables.toUpper(c) != c;
        if (tables.toLower(c) != c || tables.toUpper(c) != c)
            highest = c;
    }
    EXPECT_EQ(lower, 754);
    EXPECT_EQ(upper, 763);
    EXPECT_EQ(highest, 0x1044Fu);
    EXPECT_EQ(tables.count(), 195102);
    struct Row {
        CodePoint c, lower, upper, title;
    };
    // A code point without a mapping comes back as itself, even 0xFFFFFFFF, far above the last
    // valid one. U+01C5 is its own title case but has separate lower and upper forms. U+023A,
    // U+2C00 and U+10A0 stay unchanged because their case partners came after Unicode 4.0.
    const Row rows[] = {{0x41, 0x61, 0x41, 0x41},
                        {0xB5, 0xB5, 0x39C, 0x39C},
                        {0xDF, 0xDF, 0xDF, 0xDF},
                        {0xFF, 0xFF, 0x178, 0x178},
                        {0x130, 0x69, 0x130, 0x130},
                        {0x131, 0x131, 0x49, 0x49},
                        {0x1C5, 0x1C6, 0x1C4, 0x1C5},
                        {0x3F7, 0x3F8, 0x3F7, 0x3F7},
                        {0x2126, 0x3C9, 0x2126, 0x2126},
                        {0x212A, 0x6B, 0x212A, 0x212A},
                        {0x10400, 0x10428, 0x10400, 0x10400},
                        {0x23A, 0x23A, 0x23A, 0x23A},
                        {0x2C00, 0x2C00, 0x2C00, 0x2C00},
                        {0x10A0, 0x10A0, 0x10A0, 0x10A0},
                        {0x2FA1E, 0x2FA1E, 0x2FA1E, 0x2FA1E},
                        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& [c, l, u, t] : rows) {
        EXPECT_EQ(tables.toLower(c), l) << std::hex << c;
        EXPECT_EQ(tables.toUpper(c), u) << std::hex << c;
        EXPECT_EQ(tables.toTitle(c), t) << std::hex << c;
    }
}

TEST(CUnicodeTables, UnpackingDemandsExactlyFullOutput) {
    const unsigned char one[] = {0xC0, 0x07};
    auto single = unpackRunLength8(one, 2, 1);
    ASSERT_TRUE(single);
    EXPECT_EQ(single[0], 7);
    const unsigned char longest[] = {0xBF, 0xFF, 0x12, 0x34};
    auto run = unpackRunLength16(longest, 4, 16448);
    ASSERT_TRUE(run);
    EXPECT_EQ(run[16447], 0x1234);
    // The run 0xC1 0x05 fills two entries: asking for three fails, and asking for two fails as
    // well once a byte is left over.
    const unsigned char shortInput[] = {0xC1, 0x05};
    EXPECT_FALSE(unpackRunLength8(shortInput, 2, 3));
    const unsigned char surplus[] = {0xC1, 0x05, 0x09};
    EXPECT_FALSE(unpackRunLength8(surplus, 3, 2));
    const unsigned char cut[] = {0x85};
    EXPECT_FALSE(unpackRunLength8(cut, 1, 70));

    // A failed init leaves the object usable but empty: 'A' maps to itself, not to 'a'.
    CUnicodeTables broken;
    const unsigned char index[] = {0x00};
    EXPECT_FALSE(broken.init(512, {index, 1}, {index, 1}, {index, 1}, {shortInput, 2}, 1));
    EXPECT_EQ(broken.count(), 0);
    EXPECT_EQ(broken.toLower('A'), CodePoint('A'));
}

} // namespace
} // namespace tavo
