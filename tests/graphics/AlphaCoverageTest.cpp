#include "graphics/drawing/AlphaCoverage.h"
#include <array>
#include <gtest/gtest.h>

using graphics::coveredPixel;

namespace {

using Bgra = std::array<std::uint8_t, 4>;

TEST(AlphaCoverage, TouchedPixelsGainTheAlphaOfTheirColour) {
    struct Case {
        const char* what;
        Bgra before, drawn;
        int touched, weighted;
        Bgra after;
    };
    for (const Case& c : {
             Case{"opaque red on nothing", {0, 0, 0, 0}, {0, 0, 255, 0}, 255, 255, {0, 0, 255, 255}},
             Case{"black on nothing", {0, 0, 0, 0}, {0, 0, 0, 0}, 255, 255, {0, 0, 0, 255}},
             Case{"anti-aliased edge", {0, 0, 0, 0}, {0, 0, 128, 0}, 128, 128, {0, 0, 128, 128}},
             Case{"transparent pen", {10, 20, 30, 40}, {0, 0, 255, 0}, 255, 0, {10, 20, 30, 40}},
             Case{"half red over white", {255, 255, 255, 255}, {0, 0, 255, 0}, 255, 128, {127, 127, 255, 255}},
             Case{"or over half alpha", {50, 50, 50, 50}, {255, 255, 255, 0}, 255, 128, {153, 153, 153, 153}},
             Case{"untouched", {1, 2, 3, 4}, {1, 2, 3, 4}, 0, 0, {1, 2, 3, 4}},
         }) {
        Bgra pixel = c.drawn;
        coveredPixel(c.before.data(), pixel.data(), c.touched, c.weighted);
        EXPECT_EQ(pixel, c.after) << c.what;
    }
}

} // namespace
