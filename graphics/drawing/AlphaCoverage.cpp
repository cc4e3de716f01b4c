#include "graphics/drawing/AlphaCoverage.h"
#include <algorithm>
#include <cstring>
#include <emmintrin.h>

namespace graphics {

namespace {

constexpr int bytesPerPixel = 4;
constexpr int blue = 0, green = 1, red = 2, alpha = 3;
constexpr int opaque = 255;
constexpr int pixelsPerBlock = 4; // one SSE2 register

// Rounds to the nearest integer, halves away from zero, for either sign.
int divide255(int value) {
    return value >= 0 ? (value + 127) / 255 : -((127 - value) / 255);
}

bool blockIsClear(const std::uint8_t* pixels) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())) == 0xFFFF;
}

} // namespace

void coveredPixel(const std::uint8_t before[4], std::uint8_t drawn[4], int touched, int weighted) {
    if (touched <= 0)
        return;
    weighted = std::min(weighted, touched);
    const int colourAlpha = weighted * opaque / touched;
    const int newAlpha = before[alpha] + divide255((opaque - before[alpha]) * weighted);
    for (int channel : {blue, green, red}) {
        const int blended = before[channel] + divide255((drawn[channel] - before[channel]) * colourAlpha);
        drawn[channel] = static_cast<std::uint8_t>(std::clamp(blended, 0, newAlpha));
    }
    drawn[alpha] = static_cast<std::uint8_t>(newAlpha);
}

void collectTouched(PixelRows picture, PixelRows coverage, int left, int top, int width, int height,
                    std::vector<TouchedPixel>& touched) {
    touched.clear();
    for (int y = top; y < top + height; ++y) {
        std::uint8_t* cover = coverage.row(y) + left * bytesPerPixel;
        const std::uint8_t* pixel = picture.row(y) + left * bytesPerPixel;
        int x = 0;
        while (x < width) {
            if (x + pixelsPerBlock <= width && blockIsClear(cover + x * bytesPerPixel)) {
                x += pixelsPerBlock;
                continue;
            }
            std::uint8_t* c = cover + x * bytesPerPixel;
            if (c[red] != 0) {
                TouchedPixel entry{left + x, y, {}, c[red], c[green]};
                std::memcpy(entry.before, pixel + x * bytesPerPixel, bytesPerPixel);
                touched.push_back(entry);
            }
            std::memset(c, 0, bytesPerPixel);
            ++x;
        }
    }
}

void applyCoverage(PixelRows picture, const std::vector<TouchedPixel>& touched) {
    for (const TouchedPixel& entry : touched)
        coveredPixel(entry.before, picture.row(entry.y) + entry.x * bytesPerPixel, entry.touched, entry.weighted);
}

} // namespace graphics
