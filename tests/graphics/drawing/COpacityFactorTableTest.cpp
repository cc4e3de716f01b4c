#include "graphics/drawing/COpacityFactorTable.h"
#include <gtest/gtest.h>

using tavo::gui::COpacityFactorTable;

TEST(OpacityFactors, HoldOneSixteenDotSixteenStepAboveEachOpacity) {
    const COpacityFactorTable table;
    for (auto [opacity, factor] : {std::pair{0, 1u},
                                   {1, 258u},
                                   {2, 515u},
                                   {3, 772u},
                                   {127, 32640u},
                                   {128, 32897u},
                                   {254, 65279u},
                                   {255, 65537u}})
        EXPECT_EQ(table.factor(static_cast<std::uint8_t>(opacity)), factor) << opacity;
    for (unsigned a = 0; a < COpacityFactorTable::opacityCount; ++a)
        EXPECT_EQ(tavo::gui::opacityFactors.factor(static_cast<std::uint8_t>(a)) - 1, a * 65536 / 255) << a;
}
