/*
 * Works out the alpha of premultiplied pixels that GDI has drawn over, from a coverage picture of
 * the same drawing. collect turns the marked pixels into runs and must see the picture before the
 * drawing reaches it, because it copies the old pixels; apply belongs after the drawing, on the
 * same picture. The runs index into the kept pixels and their coverage, which grow in step, and
 * coveredPixel does the arithmetic for each of those pixels.
 */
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
/// A coverage pixel of an opaque colour that covered it whole: red and green full, blue and alpha free.
constexpr std::uint32_t colourBytes = 0x00FFFFFFu, wholeCover = 0x00FFFF00u;
constexpr std::uint32_t alphaByte = 0xFF000000u;

// Rounds to the nearest integer, halves away from zero, for either sign.
int divide255(int value) {
    // Integer division cuts toward zero, so 127 is added on the side of the sign: 382 gives 1, 383
    // gives 2 and -383 gives -2.
    return value >= 0 ? (value + 127) / 255 : -((127 - value) / 255);
}

bool blockIsClear(const std::uint8_t* pixels) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    // The mask has one bit a byte, so 0xFFFF means that all 16 bytes, four pixels, are zero.
    return _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())) == 0xFFFF;
}

std::uint32_t pixelAt(const std::uint8_t* row, int x) {
    std::uint32_t value;
    std::memcpy(&value, row + x * bytesPerPixel, bytesPerPixel);
    return value;
}

bool isTouched(std::uint32_t cover) {
    // Byte n of a pixel lies at bit 8 * n because x86 stores the low byte first.
    return ((cover >> (8 * red)) & 0xFFu) != 0;
}

bool isWhole(std::uint32_t cover) {
    // The alpha byte is masked out of the comparison. An opaque colour's edge pixel with red and
    // green at 128 is touched but not whole.
    return (cover & colourBytes) == wholeCover;
}

/// The first column from x on, in blocks of four, where the coverage is not whole.
int wholeRunEnd(const std::uint8_t* cover, int x, int width) {
    const __m128i colour = _mm_set1_epi32(static_cast<int>(colourBytes));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(wholeCover));
    // A block with any other pixel ends the loop at the start of that block, and a tail of fewer
    // than four pixels is not looked at. collect goes on from there pixel by pixel.
    for (; x + pixelsPerBlock <= width; x += pixelsPerBlock) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + x * bytesPerPixel));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(block, colour), wanted)) != 0xFFFF)
            break;
    }
    return x;
}

} // namespace

void coveredPixel(const std::uint8_t before[4], std::uint8_t drawn[4], int touched, int weighted) {
    if (touched <= 0)
        return;
    // Keeps colourAlpha at 255 or below.
    weighted = std::min(weighted, touched);
    // GDI has already blended the edge share into the drawn colour, so only the colour's own alpha
    // is still to be applied: touched 128 and weighted 64 give 64 * 255 / 128 = 127.
    const int colourAlpha = weighted * opaque / touched;
    // Weighted coverage fills part of what is missing to opaque: from alpha 100, a weight of 128
    // adds 155 * 128 / 255, about 78, and gives 178; a weight of 255 gives 255.
    const int newAlpha = before[alpha] + divide255((opaque - before[alpha]) * weighted);
    for (int channel : {blue, green, red}) {
        const int blended = before[channel] + divide255((drawn[channel] - before[channel]) * colourAlpha);
        // A premultiplied colour above its alpha would be invalid, hence the upper limit.
        drawn[channel] = static_cast<std::uint8_t>(std::clamp(blended, 0, newAlpha));
    }
    drawn[alpha] = static_cast<std::uint8_t>(newAlpha);
}

void CCoverage::collect(PixelRows picture, PixelRows coverage, int left, int top, int width, int height) {
    runs_.clear();
    before_.clear();
    cover_.clear();
    for (int y = top; y < top + height; ++y) {
        std::uint8_t* cover = coverage.row(y) + left * bytesPerPixel;
        int x = 0;
        while (x < width) {
            if (x + pixelsPerBlock <= width && blockIsClear(cover + x * bytesPerPixel)) {
                x += pixelsPerBlock;
                continue;
            }
            const std::uint32_t first = pixelAt(cover, x);
            if (!isTouched(first)) {
                // Without red the pixel does not count, but its other bytes must go as well, or
                // the next drawing would start on a surface that is not clear.
                std::memset(cover + x * bytesPerPixel, 0, bytesPerPixel);
                ++x;
                continue;
            }
            // A run of one class: covered whole by an opaque colour, or touched otherwise.
            const bool whole = isWhole(first);
            int end = x + 1;
            if (whole)
                end = wholeRunEnd(cover, end, width);
            while (end < width) {
                const std::uint32_t next = pixelAt(cover, end);
                // A run ends at an untouched pixel or where the class changes, so one Run entry is
                // either whole or blended throughout.
                if (!isTouched(next) || isWhole(next) != whole)
                    break;
                ++end;
            }
            if (whole)
                runs_.push_back({left + x, y, end - x, wholeRun});
            else
                addRun(picture.row(y) + static_cast<std::ptrdiff_t>(left + x) * bytesPerPixel,
                       cover + x * bytesPerPixel, left + x, y, end - x);
            // Comes after addRun, which still reads the coverage.
            std::memset(cover + x * bytesPerPixel, 0, static_cast<std::size_t>(end - x) * bytesPerPixel);
            x = end;
        }
    }
}

void CCoverage::addRun(const std::uint8_t* pixels, const std::uint8_t* cover, int x, int y, int length) {
    // The start index is taken before the vector grows; the coverage of the same run starts at
    // twice that index.
    runs_.push_back({x, y, length, static_cast<std::int32_t>(before_.size())});
    const std::size_t kept = before_.size();
    before_.resize(kept + static_cast<std::size_t>(length));
    std::memcpy(before_.data() + kept, pixels, static_cast<std::size_t>(length) * bytesPerPixel);
    for (int i = 0; i < length; ++i) {
        cover_.push_back(cover[i * bytesPerPixel + red]);
        cover_.push_back(cover[i * bytesPerPixel + green]);
    }
}

void CCoverage::apply(PixelRows picture) const {
    for (const Run& run : runs_) {
        std::uint8_t* pixels = picture.row(run.y) + static_cast<std::ptrdiff_t>(run.x) * bytesPerPixel;
        if (run.kept == wholeRun) {
            auto* words = reinterpret_cast<std::uint32_t*>(pixels);
            // The colours stay as GDI left them, and only the alpha byte is filled.
            for (std::int32_t i = 0; i < run.length; ++i)
                words[i] |= alphaByte;
            continue;
        }
        const std::uint32_t* before = before_.data() + run.kept;
        const std::uint8_t* cover = cover_.data() + static_cast<std::ptrdiff_t>(run.kept) * 2;
        for (std::int32_t i = 0; i < run.length; ++i) {
            std::uint8_t was[bytesPerPixel];
            std::memcpy(was, before + i, bytesPerPixel);
            coveredPixel(was, pixels + i * bytesPerPixel, cover[2 * i], cover[2 * i + 1]);
        }
    }
}

} // namespace graphics
