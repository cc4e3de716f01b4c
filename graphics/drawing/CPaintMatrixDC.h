#pragma once
#include "core/object/CObject.h"
#include "graphics/geometry/CMatrix4.h"

class wxBrush;
class wxDC;
class wxPen;

namespace graphics {

/// Draws lines given in some coordinate system onto a DC through a matrix; end points are floored.
class CPaintMatrixDC : public tavo::CObject {
public:
    CPaintMatrixDC(wxDC* dc, const CMatrix4& matrix) : matrix_(matrix), dc_(dc) {}

    void DrawLine(double x1, double y1, double x2, double y2);
    CMatrix4 getMatrix() const { return matrix_; }
    void SetPen(const wxPen& pen);
    void SetBrush(const wxBrush& brush);

private:
    CMatrix4 matrix_;
    wxDC* dc_;
};

} // namespace graphics
