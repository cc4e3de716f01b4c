#pragma once
#include "graphics/geometry/CDoubleRect.h"
#include <optional>
#include <utility>
#include <vector>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

// The parts of shapes that lie on a DC's surface, for drawings whose GDI cost grows with their whole size.
namespace graphics {

/// How far beyond a picture the cut edges of a one-pixel frame lie, out of sight.
constexpr int frameMargin = 2;
/// The widest margin taken: pens wider than this draw their cut edges this far out, which keeps every
/// coordinate of a cut shape well inside 32 bits.
constexpr int largestMargin = 1 << 24;
/// The margin for shapes drawn with the pen: its width (none for a negative one) plus the frame margin, at
/// most the largest margin.
int penMargin(const wxPen& pen);
/// The rectangle that DrawRectangle(x, y, width, height) of the truncated device values draws, with every edge
/// that lies beyond the area (by more than the margin) moved to the margin. It looks the
/// same as the whole one in that area, at a cost that does not grow with its size; none for values without
/// an integer form. The margin is taken within 0 and the largest margin.
std::optional<wxRect> rectangleWithin(const CDoubleRect& rect, const wxRect& area, int margin);
/// The DC's whole surface in its logical coordinates.
wxRect surfaceArea(const wxDC& dc);
/// The part of the segment from a to b that lies in the area, ends unmoved where they lie in it; none when the
/// segment misses the area or a value is not finite.
std::optional<std::pair<CDoublePoint, CDoublePoint>> segmentWithin(const CDoublePoint& a, const CDoublePoint& b,
                                                                   const wxRect& area);
/// The outline of the part of a disc (centre and radius in device pixels) that lies in the rectangle, one
/// point per pixel row on each side; empty when they do not meet.
std::vector<wxPoint> discWithin(double centreX, double centreY, double radius, const wxRect& area);

} // namespace graphics
