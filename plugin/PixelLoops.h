#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Every loop over frame pixels. Pixels are 32-bit blue, green, red, alpha words; an image is a first row, a
// signed stride in pixels from a row to the one below it, a width and a height.
namespace rollcast {

/// Columns [begin, end) of one row that hold every pixel of non-zero alpha; begin == end for a clear row.
struct InkSpan {
    int begin = 0;
    int end = 0;
};

constexpr std::uint32_t opaqueBlack = 0xFF000000u;
constexpr int opaqueAlpha = 255;

void fillPixels(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, std::uint32_t value);

void copyPixels(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
                int width, int height);

/// Makes premultiplied pixels valid in place (no colour above its alpha) and records each row's ink span.
void sanitizePremultiplied(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, InkSpan* spans);

/// How opaque drawn pixels may be: a source alpha above the limit is lowered to it with its colour kept, so the cap
/// limits opacity and leaves fainter pixels alone. Made once for all the rows of a frame.
struct OpacityCap {
    int limit = opaqueAlpha;
    /// Per source alpha, the 8.8 fixed-point factor that brings a pixel down to the limit (256: unchanged).
    std::array<std::uint16_t, 256> factors{};
};

OpacityCap opacityCap(int limit);

/// One row of a composition: `below` (width pixels) with the premultiplied source row drawn over it inside the
/// source's ink span, capped, into `out`. The source's column c lands on column sourceLeft + c. `below` may be
/// `out` itself.
void composeRow(std::uint32_t* out, const std::uint32_t* below, int width, const std::uint32_t* source, int sourceLeft,
                InkSpan span, const OpacityCap& cap);

/// Tints a grey ramp: each output channel is the tint's channel times the source's red value, shifted down by 8
/// (so white with a full channel gives 254). `rgb` and `out` hold `count` pixels of 3 bytes.
void tintGreyRamp(const std::uint8_t* rgb, std::uint8_t* out, std::size_t count, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue);

/// Opaque pixels from straight-alpha red, green, blue bytes and an alpha byte per pixel (null: opaque), blended
/// onto black.
void opaqueFromStraight(std::uint32_t* out, const std::uint8_t* rgb, const std::uint8_t* alpha, std::size_t count);

} // namespace rollcast
