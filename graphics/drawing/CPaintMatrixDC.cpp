/*
 * Maps line end points through the stored matrix before drawing on the wrapped DC, which receives
 * pens and brushes unchanged.
 */
#include "graphics/drawing/CPaintMatrixDC.h"
#include <wx/dc.h>

namespace graphics {

void CPaintMatrixDC::DrawLine(double x1, double y1, double x2, double y2) {
    // Flooring first sends -0.5 to -1, where the cast alone gives 0.
    const CDoublePoint from = transformPoint(matrix_, {x1, y1}).floor();
    const CDoublePoint to = transformPoint(matrix_, {x2, y2}).floor();
    dc_->DrawLine(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y));
}

void CPaintMatrixDC::SetPen(const wxPen& pen) {
    dc_->SetPen(pen);
}

void CPaintMatrixDC::SetBrush(const wxBrush& brush) {
    dc_->SetBrush(brush);
}

} // namespace graphics
