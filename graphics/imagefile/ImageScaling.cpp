/*
 * Draws a block of 4-byte pixels at another size into a part of a larger buffer, and fills bands
 * of that buffer with black. Both scalers first clip the target to the buffer, then walk the
 * remaining target pixels while a fixed-point position steps through the source. One takes the
 * pixel at that position, the other blends the four around it. Nothing is kept between calls, and
 * the source is only read.
 */
#include "graphics/imagefile/ImageScaling.h"
#include <algorithm>
#include <cstring>

namespace freeimage {

namespace {

constexpr int bytesPerPixel = 4;
constexpr int nearestShift = 16;
constexpr int interpolationShift = 20;
constexpr int weightShift = 13; // 20-bit fraction to a 7-bit weight
constexpr int weightOne = 128;
constexpr int blendShift = 14; // two 7-bit weights

// The step between source positions that maps the first and last target positions onto the first and last
// source positions, in 64 bits so that large sizes do not overflow.
std::int64_t nearestStep(int sourceSize, int targetSize) {
    // A single target pixel has no step to take and would divide by zero below; step 0 leaves it
    // on the first source pixel.
    if (targetSize < 2)
        return 0;
    // Sizes less one are divided because n pixels have n - 1 gaps: 3 source pixels over 5 target
    // pixels give 32768, half a pixel, so the columns read are 0, 0, 1, 1, 2.
    return ((static_cast<std::int64_t>(sourceSize) << nearestShift) - (std::int64_t{1} << nearestShift)) /
           (targetSize - 1);
}

std::int64_t interpolationStep(int sourceSize, int targetSize) {
    if (targetSize < 2)
        return 0;
    return (static_cast<std::int64_t>(sourceSize - 1) << interpolationShift) / (targetSize - 1);
}

const std::uint8_t* sourceRow(const PixelBlock& source, int row) {
    // The stride is a ptrdiff_t, so the product is taken in that width and a negative stride walks
    // towards lower addresses.
    return source.base + row * source.stride;
}

std::uint8_t* targetPixel(const PixelTarget& target, int row, int column) {
    return target.base + (target.row + row) * target.stride + (target.x + column) * bytesPerPixel;
}

bool usable(const PixelBlock& source, const PixelTarget& target) {
    return source.base && target.base && source.width > 0 && source.height > 0 && target.width > 0 && target.height > 0;
}

/// The target columns j (from 0) and rows k whose pixels lie inside the buffer.
struct Visible {
    int firstColumn;
    int endColumn;
    int firstRow;
    int endRow;
    bool empty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

Visible visiblePart(const PixelTarget& target) {
    auto range = [](int start, int count, int limit) {
        // With start -3, count 10 and limit 5 this gives first 3 and end 8, so columns 3 to 7 land
        // on buffer columns 0 to 4. The 64-bit values keep the negation and the subtraction from
        // overflowing. As end is held at first or above, a target wholly outside the buffer
        // becomes an empty range.
        const auto first = std::clamp<std::int64_t>(-std::int64_t{start}, 0, count);
        const auto end = std::clamp<std::int64_t>(std::int64_t{limit} - start, first, count);
        return std::pair{static_cast<int>(first), static_cast<int>(end)};
    };
    const auto [firstColumn, endColumn] = range(target.x, target.width, target.bufferWidth);
    const auto [firstRow, endRow] = range(target.row, target.height, target.bufferHeight);
    return {firstColumn, endColumn, firstRow, endRow};
}

} // namespace

void scaleNearest(const PixelBlock& source, const PixelTarget& target) {
    const Visible visible = visiblePart(target);
    if (!usable(source, target) || visible.empty())
        return;
    const std::int64_t stepX = nearestStep(source.width, target.width);
    const std::int64_t stepY = nearestStep(source.height, target.height);
    // Starting at the step times the first visible row, not at 0, makes a clipped picture show the
    // same source pixels as it would unclipped.
    std::int64_t y = stepY * visible.firstRow;
    for (int k = visible.firstRow; k < visible.endRow; ++k, y += stepY) {
        const std::uint8_t* from =
            sourceRow(source, std::min<int>(static_cast<int>(y >> nearestShift), source.height - 1));
        std::uint8_t* to = targetPixel(target, k, visible.firstColumn);
        std::int64_t x = stepX * visible.firstColumn;
        for (int j = visible.firstColumn; j < visible.endColumn; ++j, x += stepX, to += bytesPerPixel) {
            const int column = std::min<int>(static_cast<int>(x >> nearestShift), source.width - 1);
            std::memcpy(to, from + column * bytesPerPixel, bytesPerPixel);
        }
    }
}

void scaleInterpolating(const PixelBlock& source, const PixelTarget& target) {
    const Visible visible = visiblePart(target);
    if (!usable(source, target) || visible.empty())
        return;
    const std::int64_t stepX = interpolationStep(source.width, target.width);
    const std::int64_t stepY = interpolationStep(source.height, target.height);
    const std::int64_t fractionMask = (std::int64_t{1} << interpolationShift) - 1;
    // Where the accumulated steps stand at a first target pixel that is not the target's own first one.
    auto startAt = [&](std::int64_t step, int index, int last, int& whole, std::int64_t& fraction) {
        // This is the position that repeated adding of the step would have reached, so clipping
        // does not shift the blend.
        const std::int64_t total = step * index;
        whole = static_cast<int>(std::min<std::int64_t>(total >> interpolationShift, last));
        fraction = total & fractionMask;
    };
    int row = 0;
    std::int64_t fractionY = 0;
    startAt(stepY, visible.firstRow, source.height - 1, row, fractionY);
    for (int k = visible.firstRow; k < visible.endRow; ++k) {
        // The fraction is below 2^20, so the weight is 0 to 127 and the further neighbour never
        // gets the full 128.
        const int wy = static_cast<int>(fractionY >> weightShift);
        const std::uint8_t* upper = sourceRow(source, row);
        // On the last source row, the row below is the same row again, so nothing is read past the
        // block; the right neighbour is held back in the same way.
        const std::uint8_t* lower = sourceRow(source, std::min(row + 1, source.height - 1));
        std::uint8_t* to = targetPixel(target, k, visible.firstColumn);
        int column = 0;
        std::int64_t fractionX = 0;
        startAt(stepX, visible.firstColumn, source.width - 1, column, fractionX);
        for (int j = visible.firstColumn; j < visible.endColumn; ++j, to += bytesPerPixel) {
            const int wx = static_cast<int>(fractionX >> weightShift);
            const int right = std::min(column + 1, source.width - 1);
            const std::uint8_t* p00 = upper + column * bytesPerPixel;
            const std::uint8_t* p01 = upper + right * bytesPerPixel;
            const std::uint8_t* p10 = lower + column * bytesPerPixel;
            const std::uint8_t* p11 = lower + right * bytesPerPixel;
            // The four weights add up to 128 * 128 = 16384, which the shift divides out, so the
            // result stays within 0 to 255. Halfway between bytes 0 and 200 in one row, wx is 64
            // and wy 0: 200 * 64 * 128 >> 14 = 100.
            for (int byte = 0; byte < bytesPerPixel; ++byte)
                to[byte] = static_cast<std::uint8_t>((p00[byte] * (weightOne - wx) * (weightOne - wy) +
                                                      p01[byte] * wx * (weightOne - wy) +
                                                      p10[byte] * (weightOne - wx) * wy + p11[byte] * wx * wy) >>
                                                     blendShift);
            // The whole part of the sum moves the column and only the fraction stays. When
            // shrinking, the step is more than one pixel and the column jumps over several.
            fractionX += stepX;
            column = std::min(column + static_cast<int>(fractionX >> interpolationShift), source.width - 1);
            fractionX &= fractionMask;
        }
        fractionY += stepY;
        row = std::min(row + static_cast<int>(fractionY >> interpolationShift), source.height - 1);
        fractionY &= fractionMask;
    }
}

void fillBand(std::uint8_t* buffer, std::ptrdiff_t stride, int x0, int x1, int y0, int y1, std::uint8_t alpha) {
    // An empty band returns at once, so a border of zero width can be passed without a test by the
    // caller.
    if (!buffer || y0 >= y1 || x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* pixel = buffer + y * stride + x0 * bytesPerPixel;
        for (int x = x0; x < x1; ++x, pixel += bytesPerPixel) {
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = alpha;
        }
    }
}

} // namespace freeimage
