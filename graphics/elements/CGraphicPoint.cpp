/*
 * Builds a point with the Initial and OutlineShown state bits cleared, whichever constructor is
 * used.
 */
#include "graphics/elements/CGraphicPoint.h"

namespace graphics {

CGraphicPoint::CGraphicPoint() {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

CGraphicPoint::CGraphicPoint(double x, double y) : CGraphicPoint() {
    setCenter({x, y});
    setSize({0.0, 0.0});
}

} // namespace graphics
