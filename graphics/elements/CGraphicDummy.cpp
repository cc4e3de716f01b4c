/*
 * Raises each requested size to the minimum, side by side: minimum 20 by 10, request 5 by 30,
 * result 20 by 30.
 */
#include "graphics/elements/CGraphicDummy.h"

namespace graphics {

CGraphicDummy::CGraphicDummy() {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicDummy::setSize(const CDoublePoint& size) {
    CGraphicElement::setSize(CDoublePoint::max(size, minSize_));
}

} // namespace graphics
