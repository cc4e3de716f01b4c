/*
 * Draws one image over a target in place: each visible row goes to composeRow with the target as
 * both input and output, so pixels outside the ink stay as they are.
 */
#include "plugin/PixelImage.h"

#include <algorithm>

namespace rollcast {

void blendImage(const PixelTarget& target, const PixelImage& image, long long x, long long y, int limit) {
    if (x >= target.width || x + image.width <= 0)
        return;
    OpacityCap cap = opacityCap(limit);
    // With y = -3, target row 0 takes image row 3; an image wholly above or below leaves no rows.
    long long first = std::max(y, 0LL);
    long long last = std::min(y + image.height, static_cast<long long>(target.height));
    for (long long row = first; row < last; ++row) {
        std::uint32_t* out = target.top + row * target.stride;
        std::size_t sourceRow = static_cast<std::size_t>(row - y);
        composeRow(out, out, target.width, image.row(static_cast<int>(sourceRow)), static_cast<int>(x),
                   image.ink.row(static_cast<int>(sourceRow)), cap);
    }
}

} // namespace rollcast
