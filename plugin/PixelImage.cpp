#include "plugin/PixelImage.h"

#include <algorithm>

namespace rollcast {

void blendImage(const PixelTarget& target, const PixelImage& image, long long x, long long y, int limit) {
    long long left = std::max(x, 0LL);
    long long top = std::max(y, 0LL);
    long long right = std::min(x + image.width, static_cast<long long>(target.width));
    long long bottom = std::min(y + image.height, static_cast<long long>(target.height));
    if (left >= right || top >= bottom)
        return;
    int sourceLeft = static_cast<int>(left - x);
    int sourceTop = static_cast<int>(top - y);
    blendOver(target.top + top * target.stride + left, target.stride,
              image.top() + static_cast<std::ptrdiff_t>(sourceTop) * image.stride() + sourceLeft, image.stride(),
              image.ink.data() + sourceTop, sourceLeft, static_cast<int>(right - left), static_cast<int>(bottom - top),
              limit);
}

void copyImage(const PixelTarget& target, const PixelImage& image) {
    copyPixels(target.top, target.stride, image.top(), image.stride(), std::min(target.width, image.width),
               std::min(target.height, image.height));
}

} // namespace rollcast
