#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <wx/dynarray.h>

class wxFont;
class wxGraphicsContext;
class wxString;

namespace graphics {

/// A box of GDI+ world units: left, top, right, bottom.
struct RegionBox {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// The box of a region in GDI+'s stored form (as GdipGetRegionData writes it) when the region is empty or a
/// union of rectangles, the form in which text measurement hands back character ranges; none for any other
/// region (paths, intersections, an infinite region) and for data that is cut short or malformed.
std::optional<RegionBox> unionOfRectangles(const std::uint8_t* data, std::size_t size);

/// The width of the text's first 1, 2, ... n characters, as the toolkit's GDI+ context measures them (the
/// same ranges, string format and rounding), in the context's font as it makes it from `font`. The box of
/// each range is read from the region's stored rectangles instead of being asked of GDI+, which turns every
/// region into a GDI region first and made this the bulk of a text's layout. False when the context has no
/// GDI+ graphics; the caller then asks the toolkit.
bool measurePartialExtents(wxGraphicsContext& gc, const wxFont& font, const wxString& text, wxArrayInt& widths);

} // namespace graphics
