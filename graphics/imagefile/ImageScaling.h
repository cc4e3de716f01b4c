#pragma once
#include <cstddef>
#include <cstdint>

namespace freeimage {

/// A block of 4-byte pixels: the first row at `base`, row k at base + k * stride (the stride may be negative).
struct PixelBlock {
    const std::uint8_t* base = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

/// Where scaled pixels go: rows row..row+height-1 of the buffer, columns x..x+width-1, of which only those
/// inside the buffer's own columns 0..bufferWidth-1 and rows 0..bufferHeight-1 are written.
struct PixelTarget {
    std::uint8_t* base = nullptr;
    int x = 0;
    int row = 0;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    int bufferWidth = 0;
    int bufferHeight = 0;
};

/// Nearest-neighbour copy in 16.16 fixed point; the first and last source pixels of each direction land on
/// the first and last target pixels, and equal sizes copy exactly.
void scaleNearest(const PixelBlock& source, const PixelTarget& target);

/// Bilinear scaling in 12.20 fixed point with 7-bit weights, each of the four bytes on its own.
void scaleInterpolating(const PixelBlock& source, const PixelTarget& target);

/// Sets columns x0..x1-1 of rows y0..y1-1 to (0, 0, 0, alpha); the caller keeps the band inside the buffer.
void fillBand(std::uint8_t* buffer, std::ptrdiff_t stride, int x0, int x1, int y0, int y1, std::uint8_t alpha);

} // namespace freeimage
