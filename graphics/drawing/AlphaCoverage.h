#pragma once
#include <cstddef>
#include <cstdint>

namespace graphics {

/// Rows of 4-byte blue, green, red, alpha pixels: row y at top + y * stride.
struct PixelRows {
    std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    std::uint8_t* row(int y) const { return top + y * stride; }
};

/// The coverage colour of a drawing colour with alpha a: red 255 marks what the geometry touched, green
/// carries a, so that anti-aliased edges scale both alike.
constexpr std::uint8_t coverageRed = 255;

/// Gives alpha to what GDI drew over a premultiplied picture. `coverage` holds the same drawing made in
/// coverage colours on black; `before` the picture as it was. A touched pixel's alpha grows by the coverage
/// of an opaque colour (so an opaque pen, brush, text or picture leaves it opaque), a colour with less alpha
/// blends with what was there, and every colour is kept within its alpha. Untouched pixels stay as they
/// are; the coverage rows are cleared for the next drawing.
void applyCoverage(PixelRows target, PixelRows coverage, PixelRows before, int width, int height);

} // namespace graphics
