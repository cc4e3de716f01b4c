#pragma once
#include "graphics/geometry/CDoubleRect.h"
#include <optional>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>

namespace graphics {

/// The weights and alpha of the grey that effect drawing uses.
namespace greyWeights {
constexpr double red = 0.299;
constexpr double green = 0.587;
constexpr double blue = 0.114;
} // namespace greyWeights

/// (g, g, g, alpha) with g the weighted sum of the channels, rounded.
wxColour toGrey(const wxColour& colour, double wr, double wg, double wb, unsigned char alpha);
/// A new bitmap of the picture whose alpha is the mask's red channel, limited to maximum; pixels
/// beyond a smaller mask are transparent.
wxBitmap* alphaFromRedChannel(const wxBitmap& picture, const wxBitmap& mask, int maximum);
/// A copy of the font that is drawn without anti-aliasing.
wxFont copyFontWithQuality(const wxFont& font);
/// The pen with its width given in millimetres at the DC's resolution; a width of 0 keeps the pen.
wxPen penWidthFromMm(const wxDC& dc, const wxPen& pen, double widthMm);
/// The pixel width of a millimetre width at a resolution in pixels per inch.
int penPixelsFromMm(double widthMm, int pixelsPerInch);
/// The placeholder of an empty element: an icon and a styled label centred in the rectangle, each
/// shown only where it fits. The icon may be null.
void drawCenteredBitmapLabel(wxDC& dc, const wxString& text, const CDoubleRect& rect, bool secondStyle,
                             const wxBitmap* icon);

/// How far beyond a picture the cut edges of a one-pixel frame lie, out of sight.
constexpr int frameMargin = 2;
/// The rectangle that DrawRectangle(x, y, width, height) of the truncated device values draws, with every edge
/// that lies beyond the area (by more than the margin) moved to the margin. It looks the
/// same as the whole one in that area, at a cost that does not grow with its size; none for values without
/// an integer form.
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
