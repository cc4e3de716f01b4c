#include "graphics/drawing/NearestScaling.h"

#include <vector>

namespace graphics {

wxImage scaleNearest(const wxImage& source, int width, int height) {
    if (!source.IsOk() || width <= 0 || height <= 0)
        return wxImage();
    wxImage result(width, height, false);
    if (!result.IsOk())
        return wxImage();
    const bool alpha = source.HasAlpha();
    if (alpha)
        result.InitAlpha();
    const long long sourceWidth = source.GetWidth(), sourceHeight = source.GetHeight();
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = static_cast<int>((2LL * x + 1) * sourceWidth / (2LL * width));
    const unsigned char* rgb = source.GetData();
    const unsigned char* sourceAlpha = alpha ? source.GetAlpha() : nullptr;
    unsigned char* out = result.GetData();
    unsigned char* outAlpha = alpha ? result.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y) {
        const long long row = (2LL * y + 1) * sourceHeight / (2LL * height);
        const unsigned char* line = rgb + 3 * row * sourceWidth;
        for (int x = 0; x < width; ++x) {
            const unsigned char* pixel = line + 3 * columns[x];
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
            if (outAlpha)
                *outAlpha++ = sourceAlpha[row * sourceWidth + columns[x]];
        }
    }
    if (source.HasMask())
        result.SetMaskColour(source.GetMaskRed(), source.GetMaskGreen(), source.GetMaskBlue());
    return result;
}

} // namespace graphics
