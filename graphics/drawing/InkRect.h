#pragma once
#include "graphics/geometry/CDoubleRect.h"
#include "graphics/geometry/CMatrix4.h"
#include <wx/pen.h>

// What the ink rectangles of the element kinds share: the box, in document units, that holds every pixel an
// element can paint, so that a picture of a region draws every element that reaches into it.
namespace graphics {

/// Pixels added around every ink box: device positions are floored, boxes widened to whole pixels, and edges
/// anti-aliased.
constexpr double inkSlack = 2.0;

/// How far glyphs may reach beyond the cell of their text, as a share of its height (italics, accents).
constexpr double glyphOverhang = 0.25;

/// Half the side of a box that meets every region.
constexpr double everywhere = 1e300;

/// The box of no ink: it meets no region.
inline CDoubleRect noInk() {
    return CDoubleRect();
}

/// How many document units a number of device pixels spans under the matrix, on its less magnified axis.
double pixelsInUnits(double pixels, const CMatrix4& matrix);
/// The rectangle with positive extents, grown by `units` on every side; no ink when a value is not finite.
CDoubleRect grownBy(const CDoubleRect& rect, double units);
/// The rectangle grown by `pixels` device pixels under the matrix on every side, and by the slack.
CDoubleRect grownByPixels(const CDoubleRect& rect, double pixels, const CMatrix4& matrix);
/// The pixels a pen paints beyond the line it follows, on either side and past its ends (round or square caps
/// and joins): its width; 0 for a pen that paints nothing.
double strokeReach(const wxPen& pen);
/// The box around both; a box without area adds nothing.
CDoubleRect unite(const CDoubleRect& a, const CDoubleRect& b);
/// Whether the pen paints at all.
bool paints(const wxPen& pen);

} // namespace graphics
