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

/// A pixel after GDI drew over it, premultiplied: its alpha grows by the weighted coverage (so an opaque pen,
/// brush, text or picture leaves it opaque), a colour with less alpha blends with what was there, and every
/// colour stays within its alpha. `drawn` is what GDI left, with the raster operation applied to the colours.
void coveredPixel(const std::uint8_t before[4], std::uint8_t drawn[4], int touched, int weighted);

/// What one drawing covered, kept run by run: a stretch of a row that an opaque colour covered whole needs
/// nothing but its alpha set afterwards; only the pixels of other stretches (edges, colours with alpha) keep
/// what they held before and their coverage.
class CCoverage {
public:
    /// Notes the covered stretches of the area of the coverage with what the picture holds there now, and clears
    /// the coverage for the next drawing.
    void collect(PixelRows picture, PixelRows coverage, int left, int top, int width, int height);
    /// Gives the collected pixels their alpha once GDI has drawn (coveredPixel).
    void apply(PixelRows picture) const;

private:
    struct Run {
        std::int32_t x;
        std::int32_t y;
        std::int32_t length;
        /// Where its pixels' earlier values and coverage begin; wholeRun for a run covered whole by an opaque colour.
        std::int32_t kept;
    };
    static constexpr std::int32_t wholeRun = -1;

    /// A run to blend pixel by pixel: its pixels as they are now, its coverage, where it lies.
    void addRun(const std::uint8_t* pixels, const std::uint8_t* cover, int x, int y, int length);

    std::vector<Run> runs_;
    std::vector<std::uint32_t> before_;
    /// Two bytes a kept pixel: touched, weighted.
    std::vector<std::uint8_t> cover_;
};

} // namespace graphics
