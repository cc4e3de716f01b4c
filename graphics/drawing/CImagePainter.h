#pragma once
#include "core/object/CObject.h"
#include "graphics/geometry/CDoubleRect.h"
#include "graphics/xml/CScaleMargins.h"
#include <wx/bitmap.h>
#include <wx/gdicmn.h>

namespace graphics {

/// Nine-slice margins in whole pixels of the picture.
struct PixelMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

/// All four margins are within the geometry's tolerance of zero (the factors do not count).
bool isZero(const CScaleMargins& margins);

/// Paints a bitmap into a rectangle, stretched, or in nine slices whose corners keep their size, or tiled.
/// Pieces that are empty, lie outside the picture or would have no size are left out.
class CImagePainter : public tavo::CObject {
public:
    /// How the top and bottom edges of nine slices are filled.
    enum EdgeMode { Stretched = 0, Repeated = 1 };

    /// Converts to whole pixels (truncated) and paints; a rectangle that has no whole-pixel form draws nothing.
    virtual void paint(const CDoubleRect& dest, const wxBitmap& bitmap, const CScaleMargins& margins, double unused);
    virtual void tile(const CDoubleRect& dest, const wxBitmap& bitmap);
    virtual void paintRect(const wxRect& dest, const wxBitmap& bitmap, const PixelMargins& margins);
    /// Repeats the bitmap from the rectangle's top-left; pieces at the right and bottom are cut, not scaled.
    virtual void tileRect(const wxRect& dest, const wxBitmap& bitmap);
    /// Draws the source part (all of the bitmap when null) at its own size with its top-left at the point.
    virtual void drawUnscaled(const wxPoint& dest, const wxBitmap& bitmap, const wxRect* source, bool flag) = 0;
    /// Draws the source part (all of the bitmap when null) stretched into the rectangle.
    virtual void drawScaled(const wxRect& dest, const wxBitmap& bitmap, const wxRect* source, bool flag) = 0;
    virtual void drawEdge(const wxRect& dest, const wxBitmap& bitmap, const wxRect& source, bool flag);
    virtual void repeatHorizontally(const wxRect& dest, const wxBitmap& bitmap, const wxRect* source, bool flag);

    int edgeMode = Stretched;
    /// Pixels by which edges and centre reach under their neighbours, to hide seams.
    int overlap = 0;
};

/// Whether the rectangle is a non-empty part of a picture of the given size.
bool isInsidePicture(const wxRect& part, const wxSize& picture);

} // namespace graphics
