#include "plugin/RegionRendering.h"

#include "graphics/document/CGraphicContainer.h"
#include "graphics/drawing/CCoveredMemoryDCImpl.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/geometry/CMatrixStack.h"

#include <wx/rawbmp.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace rollcast {
namespace {

/// The raw rows of a 32-bit bitmap while the access lives.
class CBitmapRows {
public:
    explicit CBitmapRows(wxBitmap& bitmap) : data_(bitmap) {
        if (!data_)
            throw std::runtime_error("no pixel access to the drawing bitmap");
        wxAlphaPixelData::Iterator first(data_);
        top_ = reinterpret_cast<std::uint32_t*>(first.m_ptr);
        stride_ = data_.GetRowStride() / 4;
    }
    std::uint32_t* top() const { return top_; }
    std::ptrdiff_t stride() const { return stride_; }

private:
    wxAlphaPixelData data_;
    std::uint32_t* top_ = nullptr;
    std::ptrdiff_t stride_ = 0;
};

} // namespace

double regionScale(int pixelWidth, int pixelHeight, const graphics::CDoubleRect& region) {
    if (!(region.width > 0.0) || !(region.height > 0.0))
        return 0.0;
    double horizontal = pixelWidth / region.width;
    double vertical = pixelHeight / region.height;
    double scale = horizontal > vertical ? vertical : horizontal;
    return std::isfinite(scale) ? scale : 0.0;
}

bool renderDocumentRegion(wxBitmap& bitmap, graphics::CGraphicDocument& document, int pixelWidth, int pixelHeight,
                          const graphics::CDoubleRect& region) {
    return renderDocumentRegion(bitmap, document, pixelWidth, pixelHeight, region, {0, pixelHeight});
}

bool renderDocumentRegion(wxBitmap& bitmap, graphics::CGraphicDocument& document, int pixelWidth, int pixelHeight,
                          const graphics::CDoubleRect& region, PixelRows rows) {
    double scale = regionScale(pixelWidth, pixelHeight, region);
    if (scale <= 0.0 || !std::isfinite(region.x) || !std::isfinite(region.y) || rows.count <= 0)
        return true;
    // The rows are drawn as the whole picture draws them, moved up by a whole number of pixels; the elements are
    // picked a pixel beyond the rows where they meet other rows, never beyond the region.
    graphics::CDoubleRect drawn = region;
    if (rows.first > 0 || rows.first + rows.count < pixelHeight) {
        const double top = std::max(region.y, region.y + (rows.first - 1) / scale);
        const double bottom = std::min(region.y + region.height, region.y + (rows.first + rows.count + 1) / scale);
        if (!(bottom > top))
            return true;
        drawn = graphics::CDoubleRect(region.x, top, region.width, bottom - top);
    }
    graphics::CMatrixStack stack;
    stack.push(graphics::CMatrix4::translation(0, -rows.first));
    stack.push(graphics::CMatrix4::scaling(scale, scale));
    stack.push(graphics::CMatrix4::translation(-region.x, -region.y));
    graphics::TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
    dc.SetLogicalFunction(wxOR);
    // Elements that span many tiles (a long text or table) can leave out what lies outside these rows.
    dc.SetClippingRegion(0, 0, pixelWidth, rows.count);
    graphics::CPaintContext context(&dc, 0);
    context.matrix = stack.current();
    context.areas[0] = graphics::CDoubleRect(0, 0, pixelWidth, rows.count);
    context.areas[1] = context.areas[0];
    // However often the document refers to its mirrors, these rows draw at most one budget of reflections: no
    // more than the whole picture may, and a frame draws the rows it newly shows of a tile in one call for each
    // run of neighbouring bands, nearly always one.
    graphics::CGraphicMirror::CReflectionScope reflections;
    document.drawRegion(context, drawn);
    return !reflections.budgetSpent();
}

CRegionPainter::CRegionPainter() = default;

CRegionPainter::CRegionPainter(int pixelWidth, int pixelHeight) {
    if (pixelWidth > 0 && pixelHeight > 0 && static_cast<double>(pixelWidth) * pixelHeight <= maxImagePixels)
        clearBitmap(pixelWidth, pixelHeight);
}

CRegionPainter::~CRegionPainter() = default;

bool CRegionPainter::takeReflectionsLeftOut() {
    return std::exchange(reflectionsLeftOut_, false);
}

void CRegionPainter::clearBitmap(int width, int height) {
    if (bitmap_.IsOk() && bitmap_.GetWidth() == width && bitmap_.GetHeight() >= height && clear_)
        return;
    if (!bitmap_.IsOk() || bitmap_.GetWidth() != width || bitmap_.GetHeight() < height) {
        bitmap_ = wxBitmap();
        bitmap_.Create(width, height, 32);
        if (!bitmap_.IsOk())
            throw std::bad_alloc();
        bitmap_.UseAlpha();
    }
    CBitmapRows rows(bitmap_);
    fillPixels(rows.top(), rows.stride(), width, bitmap_.GetHeight(), 0u);
    clear_ = true;
}

void CRegionPainter::paint(graphics::CGraphicDocument& document, const graphics::CDoubleRect& region,
                           PixelImage& into) {
    into.ink.clear(into.height);
    paint(document, region, into, {0, into.height});
}

void CRegionPainter::paint(graphics::CGraphicDocument& document, const graphics::CDoubleRect& region, PixelImage& into,
                           PixelRows rows) {
    const int first = std::clamp(rows.first, 0, into.height);
    const int count = std::clamp(rows.count, 0, into.height - first);
    if (count == 0)
        return;
    clearBitmap(into.width, count);
    clear_ = false;
    {
        graphics::CCoverageScratch::CUse scratch(scratch_);
        if (!renderDocumentRegion(bitmap_, document, into.width, into.height, region, {first, count}))
            reflectionsLeftOut_ = true;
    }
    CBitmapRows bitmapRows(bitmap_);
    // The bitmap's rows below these were clipped away: they stay clear.
    takeSanitized(into.row(first), into.stride(), bitmapRows.top(), bitmapRows.stride(), into.width, count, into.ink,
                  first);
    clear_ = true;
}

} // namespace rollcast
