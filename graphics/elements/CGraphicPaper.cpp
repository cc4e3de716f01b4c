#include "graphics/elements/CGraphicPaper.h"
#include "graphics/drawing/CPaintContext.h"
#include <wx/brush.h>
#include <wx/pen.h>

namespace graphics {

namespace {
const wxColour borderColour(100, 100, 100, 255);
const wxColour sheetColour(240, 240, 240, 255);
} // namespace

CGraphicPaper::CGraphicPaper() {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicPaper::draw(CPaintContext& context) {
    CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    wxDC& dc = *context.dc;
    dc.SetPen(wxPen(borderColour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(sheetColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(x, y, w, h);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(x + 2, y + h, x + w + 1, y + h);
    dc.DrawLine(x + w, y + 1, x + w, y + h);
}

} // namespace graphics
