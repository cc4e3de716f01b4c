#pragma once
#include "graphics/drawing/TEffectGraphicsContext.h"
#include "graphics/geometry/CDoublePoint.h"

namespace graphics {

/// Makes the context turn what is drawn next by the angle (degrees, clockwise) and mirror it, both about the
/// centre, on top of the transform it has. flipTopToBottom and flipLeftToRight are an element's two mirror flags.
void turnAbout(TEffectGraphicsContext& gc, const CDoublePoint& centre, double degrees, bool flipTopToBottom,
               bool flipLeftToRight);

} // namespace graphics
