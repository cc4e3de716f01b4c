#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Every loop over frame pixels. Pixels are 32-bit blue, green, red, alpha words; an image is a first row, a
// signed stride in pixels from a row to the one below it, a width and a height.
namespace rollcast {

/// Columns [begin, end) of a row that hold ink: opaque pixels only, or pixels of any alpha (transparent ones
/// included, where a short gap did not pay for a run of its own).
struct InkRun {
    int begin = 0;
    int end = 0;
    bool opaque = false;
    bool operator==(const InkRun&) const = default;
};

/// The ink of a picture, row by row: the runs of row y, left to right and apart, are runs[rowStart[y]] up to
/// runs[rowEnd[y]]. Outside them the row is transparent. Rows may be recorded in any order, a picture drawn in
/// bands as they come into view.
struct InkRows {
    std::vector<InkRun> runs;
    std::vector<std::uint32_t> rowStart;
    std::vector<std::uint32_t> rowEnd;

    std::span<const InkRun> row(int y) const {
        return {runs.data() + rowStart[static_cast<std::size_t>(y)], runs.data() + rowEnd[static_cast<std::size_t>(y)]};
    }
    /// No ink in any row.
    void clear(int height) {
        runs.clear();
        rowStart.assign(static_cast<std::size_t>(height), 0u);
        rowEnd.assign(static_cast<std::size_t>(height), 0u);
    }
    /// Every row one opaque run over the width.
    void fillOpaque(int width, int height) {
        runs.assign(static_cast<std::size_t>(height), InkRun{0, width, true});
        rowStart.resize(static_cast<std::size_t>(height));
        rowEnd.resize(static_cast<std::size_t>(height));
        for (std::size_t y = 0; y < rowStart.size(); ++y) {
            rowStart[y] = static_cast<std::uint32_t>(y);
            rowEnd[y] = static_cast<std::uint32_t>(y + 1);
        }
    }
    /// Row y's runs are those appended to runs since `from`.
    void record(int y, std::size_t from) {
        rowStart[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(from);
        rowEnd[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(runs.size());
    }
};

constexpr std::uint32_t opaqueBlack = 0xFF000000u;
constexpr int opaqueAlpha = 255;

void fillPixels(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, std::uint32_t value);

void copyPixels(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
                int width, int height);

/// Makes premultiplied pixels valid in place (no colour above its alpha, none without alpha) and records each
/// row's ink: long stretches of opaque pixels become opaque runs, the rest of the ink mixed runs.
void sanitizePremultiplied(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, InkRows& ink);
/// The same for a copy of the source's pixels, in one pass.
void sanitizePremultiplied(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop,
                           std::ptrdiff_t sourceStride, int width, int height, InkRows& ink);
/// The same, clearing the source in the same pass: a drawing surface is left ready for the next drawing. The
/// rows' ink goes to ink rows firstInkRow on, the other rows' ink staying as it is.
void takeSanitized(std::uint32_t* top, std::ptrdiff_t stride, std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
                   int width, int height, InkRows& ink, int firstInkRow);

/// How opaque drawn pixels may be: a source alpha above the limit is lowered to it with its colour kept, so the cap
/// limits opacity and leaves fainter pixels alone. Made once for all the rows of a frame.
struct OpacityCap {
    int limit = opaqueAlpha;
    /// Per source alpha, the 8.8 fixed-point factor that brings a pixel down to the limit (256: unchanged).
    std::array<std::uint16_t, 256> factors{};
};

OpacityCap opacityCap(int limit);

/// One row of a composition: `below` (width pixels) with the premultiplied source row drawn over it within the
/// source row's ink runs, capped, into `out`. The source's column c lands on column sourceLeft + c. `below` may be
/// `out` itself. Opaque runs that need no cap are copied.
void composeRow(std::uint32_t* out, const std::uint32_t* below, int width, const std::uint32_t* source, int sourceLeft,
                std::span<const InkRun> runs, const OpacityCap& cap);

/// Tints a grey ramp: each output channel is the tint's channel times the source's red value, shifted down by 8
/// (so white with a full channel gives 254). `rgb` and `out` hold `count` pixels of 3 bytes.
void tintGreyRamp(const std::uint8_t* rgb, std::uint8_t* out, std::size_t count, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue);

/// Opaque pixels from straight-alpha red, green, blue bytes and an alpha byte per pixel (null: opaque), blended
/// onto black.
void opaqueFromStraight(std::uint32_t* out, const std::uint8_t* rgb, const std::uint8_t* alpha, std::size_t count);

} // namespace rollcast
