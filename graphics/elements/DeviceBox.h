#pragma once
#include "graphics/geometry/CDoubleRect.h"
#include <cmath>
#include <wx/gdicmn.h>

namespace graphics {

/// Whether elements draw into a device rectangle at all: it must be finite, have a positive width and
/// height and lie where device coordinates are still exact to the pixel (GDI+ takes single precision).
bool isDrawableDeviceBox(const CDoubleRect& box);
/// Whether an element's own size has area: both sides finite and positive.
bool hasDrawableSize(const CDoublePoint& size);
/// Where text of an extent starts so that it is centred in a drawable box: the box's centre less half the
/// extent in whole pixels, floored, so that a box moved by whole pixels moves its text by as many.
wxPoint centredTextOrigin(const CDoubleRect& box, const wxSize& extent);
/// The whole device pixel that holds a coordinate: floored, so that a drawing moved by whole pixels (the next tile)
/// lands on the same pixels; truncation toward zero would move whatever hangs over a picture's top or left edge.
inline int devicePixel(double coordinate) {
    return static_cast<int>(std::floor(coordinate));
}
/// The whole device pixel that holds a point, floored on both axes as devicePixel floors one coordinate.
inline wxPoint devicePoint(const CDoublePoint& point) {
    return wxPoint(devicePixel(point.x), devicePixel(point.y));
}

} // namespace graphics
