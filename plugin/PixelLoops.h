#pragma once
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

/// Draws premultiplied pixels over the destination, inside each source row's ink span only. `spans` and
/// `sourceLeft` are in the source's own columns: the first column copied is `sourceLeft`. A source alpha above
/// `limit` is lowered to it with its colour kept, so the limit caps opacity and leaves fainter pixels alone.
void blendOver(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
               const InkSpan* spans, int sourceLeft, int width, int height, int limit);

/// Tints a grey ramp: each output channel is the tint's channel times the source's red value, shifted down by 8
/// (so white with a full channel gives 254). `rgb` and `out` hold `count` pixels of 3 bytes.
void tintGreyRamp(const std::uint8_t* rgb, std::uint8_t* out, std::size_t count, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue);

/// Opaque pixels from straight-alpha red, green, blue bytes and an alpha byte per pixel (null: opaque), blended
/// onto black.
void opaqueFromStraight(std::uint32_t* out, const std::uint8_t* rgb, const std::uint8_t* alpha, std::size_t count);

} // namespace rollcast
