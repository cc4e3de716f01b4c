#pragma once
#include "graphics/geometry/CDoubleRect.h"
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

} // namespace graphics
