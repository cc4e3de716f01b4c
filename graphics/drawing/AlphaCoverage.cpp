#include "graphics/drawing/AlphaCoverage.h"
#include <algorithm>
#include <cstring>

namespace graphics {

namespace {

constexpr int bytesPerPixel = 4;
constexpr int blue = 0, green = 1, red = 2, alpha = 3;
constexpr int opaque = 255;

// Rounds to the nearest integer, halves away from zero, for either sign.
int divide255(int value) {
    return value >= 0 ? (value + 127) / 255 : -((127 - value) / 255);
}

} // namespace

void applyCoverage(PixelRows target, PixelRows coverage, PixelRows before, int width, int height) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = target.row(y);
        std::uint8_t* cover = coverage.row(y);
        const std::uint8_t* old = before.row(y);
        for (int x = 0; x < width; ++x, out += bytesPerPixel, cover += bytesPerPixel, old += bytesPerPixel) {
            const int touched = cover[red];
            if (touched == 0)
                continue;
            const int weighted = std::min<int>(cover[green], touched);
            const int colourAlpha = weighted * opaque / touched;
            const int newAlpha = old[alpha] + divide255((opaque - old[alpha]) * weighted);
            for (int channel : {blue, green, red}) {
                const int blended = old[channel] + divide255((out[channel] - old[channel]) * colourAlpha);
                out[channel] = static_cast<std::uint8_t>(std::clamp(blended, 0, newAlpha));
            }
            out[alpha] = static_cast<std::uint8_t>(newAlpha);
            std::memset(cover, 0, bytesPerPixel);
        }
    }
}

} // namespace graphics
