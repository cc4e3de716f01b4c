/*
 * Cuts a bitmap and a target rectangle into matching pieces and hands them to the virtual
 * drawUnscaled and drawScaled, which a derived class supplies. paint and tile turn fractional
 * coordinates into ints and pass on to paintRect and tileRect, where the splitting is done. With
 * margins, the corners come first, then the left and right edges, the top and bottom edges through
 * drawEdge, and the centre last, so later pieces lie over earlier ones where they overlap.
 * edgeMode and overlap are read during painting and must be set before it.
 */
#include "graphics/drawing/CImagePainter.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace graphics {

namespace {

// Whole pixels of a coordinate, truncated; none for values that have no int form.
std::optional<int> wholePixels(double value) {
    // Casting NaN, an infinity or a double beyond the int range is undefined, so these are turned
    // away before the cast.
    if (!std::isfinite(value) || value <= std::numeric_limits<int>::min() || value >= std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<wxRect> wholeRect(const CDoubleRect& rect) {
    auto x = wholePixels(rect.x), y = wholePixels(rect.y), w = wholePixels(rect.width), h = wholePixels(rect.height);
    if (!x || !y || !w || !h)
        return std::nullopt;
    return wxRect(*x, *y, *w, *h);
}

bool hasArea(const wxRect& rect) {
    return rect.width > 0 && rect.height > 0;
}

} // namespace

bool isZero(const CScaleMargins& margins) {
    constexpr double tolerance = 0.001;
    return std::abs(margins.top) < tolerance && std::abs(margins.left) < tolerance &&
           std::abs(margins.right) < tolerance && std::abs(margins.bottom) < tolerance;
}

bool isInsidePicture(const wxRect& part, const wxSize& picture) {
    // The sums are 64-bit because x + width may exceed an int. A part ending exactly at the
    // picture's edge still counts as inside: x 20 plus width 10 fits a width of 30.
    return hasArea(part) && part.x >= 0 && part.y >= 0 &&
           static_cast<std::int64_t>(part.x) + part.width <= picture.GetWidth() &&
           static_cast<std::int64_t>(part.y) + part.height <= picture.GetHeight();
}

void CImagePainter::paint(const CDoubleRect& dest, const wxBitmap& bitmap, const CScaleMargins& margins, double) {
    const auto rect = wholeRect(dest);
    auto left = wholePixels(margins.left), top = wholePixels(margins.top), right = wholePixels(margins.right),
         bottom = wholePixels(margins.bottom);
    // A single margin without an int form also stops the drawing. Margins under one pixel truncate
    // to 0, and if all four do, paintRect draws one plain stretch.
    if (rect && left && top && right && bottom)
        paintRect(*rect, bitmap, {*left, *top, *right, *bottom});
}

void CImagePainter::tile(const CDoubleRect& dest, const wxBitmap& bitmap) {
    if (const auto rect = wholeRect(dest))
        tileRect(*rect, bitmap);
}

void CImagePainter::paintRect(const wxRect& d, const wxBitmap& bitmap, const PixelMargins& margins) {
    if (!bitmap.IsOk() || !hasArea(d))
        return;
    const int bw = bitmap.GetWidth();
    const int bh = bitmap.GetHeight();
    if (margins.isZero()) {
        if (d.width == bw && d.height == bh)
            drawUnscaled(d.GetPosition(), bitmap, nullptr, true);
        else
            drawScaled(d, bitmap, nullptr, true);
        return;
    }
    const auto [l, t, r, b] = margins;
    // A 30 pixel wide bitmap with side margins of 10 leaves a centre 10 wide. Side margins of 20
    // each make it -10, and hasArea then drops the centre and the top and bottom edges while the
    // corners can still be drawn.
    const wxRect centre(l, t, bw - l - r, bh - t - b);
    const wxSize picture(bw, bh);
    const int ov = overlap;

    auto corner = [&](const wxRect& source, wxPoint at) {
        if (isInsidePicture(source, picture))
            drawUnscaled(at, bitmap, &source, false);
    };
    corner({0, 0, l, t}, {d.x, d.y});
    corner({l + centre.width, 0, r, t}, {d.x + d.width - r, d.y});
    corner({l + centre.width, t + centre.height, r, b}, {d.x + d.width - r, d.y + d.height - b});
    corner({0, t + centre.height, l, b}, {d.x, d.y + d.height - b});

    auto piece = [&](const wxRect& source, const wxRect& dest, auto&& draw) {
        if (isInsidePicture(source, picture) && hasArea(dest))
            draw(dest, source);
    };
    auto scaled = [&](const wxRect& dest, const wxRect& source) { drawScaled(dest, bitmap, &source, false); };
    auto edge = [&](const wxRect& dest, const wxRect& source) { drawEdge(dest, bitmap, source, false); };
    // The middle grows by the overlap at both ends. For a target 100 wide, side margins of 10 and
    // an overlap of 1, it is 82 wide and starts at 9, so it covers one pixel column of each side.
    const int middleHeight = d.height - t - b + 2 * ov;
    const int middleWidth = d.width - l - r + 2 * ov;
    // Left and right edges are stretched whatever edgeMode says; only the top and bottom ones go
    // through drawEdge.
    piece({0, t, l, centre.height}, {d.x, d.y + t - ov, l, middleHeight}, scaled);
    piece({l + centre.width, t, r, centre.height}, {d.x + d.width - r, d.y + t - ov, r, middleHeight}, scaled);
    piece({l, 0, centre.width, t}, {d.x + l - ov, d.y, middleWidth, t}, edge);
    piece({l, t + centre.height, centre.width, b}, {d.x + l - ov, d.y + d.height - b, middleWidth, b}, edge);
    piece(centre, {d.x + l - ov, d.y + t - ov, middleWidth, middleHeight}, scaled);
}

void CImagePainter::tileRect(const wxRect& r, const wxBitmap& bitmap) {
    if (!bitmap.IsOk() || !hasArea(r))
        return;
    const std::int64_t bw = bitmap.GetWidth();
    const std::int64_t bh = bitmap.GetHeight();
    if (bw <= 0 || bh <= 0)
        return;
    const std::int64_t right = static_cast<std::int64_t>(r.x) + r.width;
    const std::int64_t bottom = static_cast<std::int64_t>(r.y) + r.height;
    // With a target 25 wide and a bitmap 10 wide, tiles start at 0, 10 and 20 and the last is cut
    // to 5. The 64-bit counters keep the final step from overflowing.
    for (std::int64_t y = r.y; y < bottom; y += bh)
        for (std::int64_t x = r.x; x < right; x += bw) {
            const wxRect source(0, 0, static_cast<int>(std::min(bw, right - x)),
                                static_cast<int>(std::min(bh, bottom - y)));
            drawUnscaled(wxPoint(static_cast<int>(x), static_cast<int>(y)), bitmap, &source, false);
        }
}

// edgeMode is a plain int, and a value other than the two modes draws no edge.
void CImagePainter::drawEdge(const wxRect& dest, const wxBitmap& bitmap, const wxRect& source, bool flag) {
    if (edgeMode == Stretched)
        drawScaled(dest, bitmap, &source, flag);
    else if (edgeMode == Repeated)
        repeatHorizontally(dest, bitmap, &source, flag);
}

// Lays copies from left to right and cuts the last one. Each keeps the height of the piece, so the
// rectangle's height only has to be positive; paintRect passes edges whose target and source
// heights are equal.
void CImagePainter::repeatHorizontally(const wxRect& r, const wxBitmap& bitmap, const wxRect* source, bool) {
    if (!bitmap.IsOk() || (source && !isInsidePicture(*source, bitmap.GetSize())))
        return;
    const wxBitmap piece = source ? bitmap.GetSubBitmap(*source) : bitmap;
    const std::int64_t width = piece.GetWidth();
    if (width <= 0 || !hasArea(r))
        return;
    const std::int64_t right = static_cast<std::int64_t>(r.x) + r.width;
    for (std::int64_t x = r.x; x < right; x += width) {
        const std::int64_t remaining = right - x;
        const wxRect part(0, 0, static_cast<int>(remaining > width ? width : remaining), piece.GetHeight());
        drawUnscaled(wxPoint(static_cast<int>(x), r.y), piece, &part, false);
    }
}

} // namespace graphics
