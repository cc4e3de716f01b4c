#pragma once
#include "core/object/P.h"
#include "graphics/drawing/CCoveredMemoryDCImpl.h"
#include "graphics/geometry/CDoubleRect.h"
#include "plugin/PixelImage.h"

#include <wx/bitmap.h>

namespace graphics {
class CGraphicDocument;
}

namespace rollcast {

/// The one scale factor that fits a region into a pixel size without distortion: the smaller of the two axes'
/// ratios. 0 for a region without area.
double regionScale(int pixelWidth, int pixelHeight, const graphics::CDoubleRect& region);

/// Draws the region of the document into the bitmap, its top-left corner at the bitmap's, scaled by
/// regionScale; what the elements draw is ORed into the bitmap. Only elements whose ink meets the region draw.
/// False when reflections were left out because what they would draw passes the budget of one picture.
bool renderDocumentRegion(wxBitmap& bitmap, graphics::CGraphicDocument& document, int pixelWidth, int pixelHeight,
                          const graphics::CDoubleRect& region);
/// The same for some rows of that picture, drawn into the bitmap's top rows and nowhere else: they hold what the
/// whole picture holds there. Only elements whose ink meets those rows draw; their reflections may cost one
/// picture's budget.
bool renderDocumentRegion(wxBitmap& bitmap, graphics::CGraphicDocument& document, int pixelWidth, int pixelHeight,
                          const graphics::CDoubleRect& region, PixelRows rows);

/// Renders document regions into pixel images through one kept 32-bit bitmap with alpha and a kept coverage
/// surface, so that rendering a tile writes into memory already in use.
class CRegionPainter {
public:
    CRegionPainter();
    /// Makes the kept bitmap for that size at once, so that the first tile does not pay for it: the most rows
    /// that one paint draws.
    CRegionPainter(int pixelWidth, int pixelHeight);
    ~CRegionPainter();

    /// Clears the kept bitmap, renders the region into it and copies the valid premultiplied pixels and their ink
    /// spans into the image, which has the size to render at.
    void paint(graphics::CGraphicDocument& document, const graphics::CDoubleRect& region, PixelImage& into);
    /// The same for some rows of the image, leaving the others as they are.
    void paint(graphics::CGraphicDocument& document, const graphics::CDoubleRect& region, PixelImage& into,
               PixelRows rows);
    /// Whether a paint since the last call left reflections out for their cost.
    bool takeReflectionsLeftOut();

private:
    /// Makes the kept bitmap clear, of the width and at least the height.
    void clearBitmap(int width, int height);

    wxBitmap bitmap_;
    /// The bitmap holds no drawing: each paint clears it as it copies it out.
    bool clear_ = false;
    bool reflectionsLeftOut_ = false;
    graphics::CCoverageScratch scratch_;
};

} // namespace rollcast
