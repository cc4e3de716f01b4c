#include "graphics/elements/CGraphicPaper.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/VisibleParts.h"
#include <wx/brush.h>
#include <wx/pen.h>

namespace graphics {

namespace {
const wxColour borderColour(100, 100, 100, 255);
const wxColour sheetColour(240, 240, 240, 255);
/// Edges beyond the picture by more than this are out of sight with their shadow.
constexpr int shadowMargin = frameMargin + 2;
} // namespace

CGraphicPaper::CGraphicPaper() {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicPaper::draw(CPaintContext& context) {
    wxDC& dc = *context.dc;
    const CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
    const auto sheet = rectangleWithin(r, surfaceArea(dc), shadowMargin);
    if (!sheet)
        return;
    const int x = sheet->x, y = sheet->y, w = sheet->width, h = sheet->height;
    dc.SetPen(wxPen(borderColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(sheetColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(x, y, w, h);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(x + 2, y + h, x + w + 1, y + h);
    dc.DrawLine(x + w, y + 1, x + w, y + h);
}

CDoubleRect CGraphicPaper::getInkRect(const CPaintContext& context) const {
    // The border always shows; the shadow lies two pixels beyond the right and bottom edges.
    return grownByPixels(CDoubleRect::fromCenter(centre_, size_), shadowMargin, context.matrix);
}

} // namespace graphics
