/*
 * Builds one matrix from the element's rotation and mirror flags and the two rectangles, and gives
 * it to the base class, whose DrawLine then applies it to every line.
 */
#include "graphics/drawing/CPaintToDC.h"
#include "graphics/document/CGraphicBase.h"
#include "graphics/geometry/CMatrixStack.h"
#include "graphics/geometry/Geometry.h"

namespace graphics {

namespace {

// Points pass through the pushed matrices from last to first, so mirroring and turning happen
// while the source centre lies at the origin.
CMatrix4 placement(const CMatrix4& matrix, const CGraphicBase& element, const CDoubleRect& target,
                   const CDoubleRect& source) {
    CMatrixStack stack;
    stack.push(matrix);
    stack.push(CMatrix4::translation(target.center()));
    stack.push(CMatrix4::rotationZ(degToRad(element.getRotation())));
    // MirrorY negates the first factor, MirrorX the second.
    stack.push(CMatrix4::scaling(element.getFlag(ElementFlag::MirrorY) ? -1.0 : 1.0,
                                 element.getFlag(ElementFlag::MirrorX) ? -1.0 : 1.0));
    stack.push(CMatrix4::translation(-source.center()));
    return stack.current();
}

} // namespace

CPaintToDC::CPaintToDC(wxDC* dc, const CMatrix4& matrix, const CGraphicBase& element, const CDoubleRect& target,
                       const CDoubleRect& source)
    : CPaintMatrixDC(dc, placement(matrix, element, target, source)) {}

} // namespace graphics
