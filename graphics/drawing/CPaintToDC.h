#pragma once
#include "graphics/drawing/CPaintMatrixDC.h"
#include "graphics/geometry/CDoubleRect.h"

namespace graphics {

class CGraphicBase;

/// Lines of a local layout placed onto an element: the source rectangle's centre goes to the target's,
/// mirrored and turned as the element is, then mapped by the given matrix.
class CPaintToDC : public CPaintMatrixDC {
public:
    CPaintToDC(wxDC* dc, const CMatrix4& matrix, const CGraphicBase& element, const CDoubleRect& target,
               const CDoubleRect& source);
};

} // namespace graphics
