#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

/// Rows of 4-byte blue, green, red, alpha pixels: row y at top + y * stride.
struct PixelRows {
    std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    std::uint8_t* row(int y) const { return top + y * stride; }
};

/// The red channel of a coverage colour marks what the geometry touched; green carries the drawing colour's
/// alpha, so anti-aliased edges scale both alike.
constexpr std::uint8_t coverageRed = 255;

/// A pixel that a drawing touches: where, what it held before, and its coverage.
struct TouchedPixel {
    std::int32_t x;
    std::int32_t y;
    std::uint8_t before[4];
    std::uint8_t touched;
    std::uint8_t weighted;
};

/// A pixel after GDI drew over it, premultiplied: its alpha grows by the weighted coverage (so an opaque pen,
/// brush, text or picture leaves it opaque), a colour with less alpha blends with what was there, and every
/// colour stays within its alpha. `drawn` is what GDI left, with the raster operation applied to the colours.
void coveredPixel(const std::uint8_t before[4], std::uint8_t drawn[4], int touched, int weighted);

/// Collects the pixels of the area that the coverage marks, with what the picture holds there now, and clears
/// the coverage for the next drawing.
void collectTouched(PixelRows picture, PixelRows coverage, int left, int top, int width, int height,
                    std::vector<TouchedPixel>& touched);

/// Gives the collected pixels their alpha once GDI has drawn.
void applyCoverage(PixelRows picture, const std::vector<TouchedPixel>& touched);

} // namespace graphics
