#pragma once
// Pixels of 32-bit pictures with alpha, for drawing tests.
#include <algorithm>
#include <array>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/rawbmp.h>

namespace picture_testing {

using Pixel = std::array<int, 4>; // red, green, blue, alpha

inline wxBitmap transparentPicture(int width, int height) {
    wxBitmap bitmap(width, height, 32);
    bitmap.UseAlpha();
    wxAlphaPixelData data(bitmap);
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < height; ++y, row.OffsetY(data, 1)) {
        wxAlphaPixelData::Iterator p = row;
        for (int x = 0; x < width; ++x, ++p)
            p.Red() = p.Green() = p.Blue() = p.Alpha() = 0;
    }
    return bitmap;
}

/// 40 x 30 pixels in four coloured quarters, red at the top left, so turns and mirrors show.
inline wxBitmap quarters() {
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 20, 15), 230, 30, 30);
    image.SetRGB(wxRect(20, 0, 20, 15), 30, 170, 70);
    image.SetRGB(wxRect(0, 15, 20, 15), 30, 60, 230);
    image.SetRGB(wxRect(20, 15, 20, 15), 240, 190, 20);
    return wxBitmap(image, 24);
}

inline Pixel pixelAt(wxBitmap& bitmap, int x, int y) {
    wxAlphaPixelData data(bitmap);
    wxAlphaPixelData::Iterator p(data);
    p.MoveTo(data, x, y);
    return {p.Red(), p.Green(), p.Blue(), p.Alpha()};
}

/// Calls f(x, y, pixel) for every pixel.
template <class F>
void forEachPixel(wxBitmap& bitmap, F f) {
    wxAlphaPixelData data(bitmap);
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < bitmap.GetHeight(); ++y, row.OffsetY(data, 1)) {
        wxAlphaPixelData::Iterator p = row;
        for (int x = 0; x < bitmap.GetWidth(); ++x, ++p)
            f(x, y, Pixel{p.Red(), p.Green(), p.Blue(), p.Alpha()});
    }
}

/// The smallest box around the pixels with some alpha; empty when nothing was drawn.
inline wxRect inkBox(wxBitmap& bitmap) {
    int left = bitmap.GetWidth(), top = bitmap.GetHeight(), right = -1, bottom = -1;
    forEachPixel(bitmap, [&](int x, int y, const Pixel& p) {
        if (p[3] > 0) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    });
    return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

/// Pixels with a colour above their alpha, which premultiplied pixels never have.
inline int invalidPremultipliedPixels(wxBitmap& bitmap) {
    int invalid = 0;
    forEachPixel(bitmap, [&](int, int, const Pixel& p) { invalid += p[0] > p[3] || p[1] > p[3] || p[2] > p[3]; });
    return invalid;
}

} // namespace picture_testing
