#pragma once
#include "graphics/geometry/CDoubleRect.h"

namespace graphics {

/// Whether elements draw into a device rectangle at all: it must be finite, have a positive width and
/// height and lie where device coordinates are still exact to the pixel (GDI+ takes single precision).
bool isDrawableDeviceBox(const CDoubleRect& box);

} // namespace graphics
