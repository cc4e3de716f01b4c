#pragma once
#include <wx/image.h>

namespace graphics {

/// The image scaled to width x height by nearest neighbour in exact integer steps: each target pixel shows the
/// source pixel under its centre, however large the ratio (the toolkit's own fixed-point steps drift by tens of
/// pixels across a large stretch). Alpha and the mask colour are kept; an invalid image when it cannot be made.
wxImage scaleNearest(const wxImage& source, int width, int height);

} // namespace graphics
