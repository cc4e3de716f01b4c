#include "graphics/drawing/TEffectDC.h"
#include "graphics/drawing/CCoveredMemoryDCImpl.h"
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/tokenzr.h>

namespace graphics {

namespace {

constexpr int outlineReach = 1; // pixels the outline copies stand off the text

// A context that draws into what the DC's bitmap holds. A DC without a Windows device context gets none, and
// the toolkit's DC then refuses every drawing.
wxGraphicsContext* contextOver(wxDC& memoryDC) {
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    WXHDC hdc = memoryDC.GetHDC();
    return renderer && hdc ? renderer->CreateContextFromNativeHDC(hdc) : nullptr;
}

} // namespace

template <class DC, class Arg>
void TEffectDCBase<DC, Arg>::drawOutlinedText(const wxString& text, int x, int y, const wxColour& textColour,
                                              const wxColour& outlineColour) {
    SetTextForeground(outlineColour);
    for (int i = -outlineReach; i <= outlineReach; ++i)
        for (int j = -outlineReach; j <= outlineReach; ++j)
            drawMultilineText(text, x + i, y + j);
    SetTextForeground(textColour);
    drawMultilineText(text, x, y);
}

template <class DC, class Arg>
void TEffectDCBase<DC, Arg>::drawMultilineText(const wxString& text, int x, int y) {
    wxStringTokenizer lines(text, wxT("\n"));
    int top = y;
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        DrawText(line, x, top);
        top += GetTextExtent(line).GetHeight();
    }
}

template class TEffectDCBase<wxMemoryDC, wxBitmap&>;
template class TEffectDCBase<wxGCDC, wxMemoryDC&>;

TEffectDC<wxMemoryDC, wxBitmap&>::TEffectDC(wxBitmap& bitmap) : TEffectDCBase(new Impl(this, bitmap)) {}

TEffectDC<wxGCDC, wxMemoryDC&>::TEffectDC(wxDC& memoryDC) : TEffectDCBase(new Impl(this, contextOver(memoryDC))) {
    auto* effects = dynamic_cast<IEffectDC*>(&memoryDC);
    if (!effects)
        return;
    setMaskMode(effects->isMaskMode());
    if (effects->isPenFixed()) {
        const wxPen pen = effects->getPen();
        setFixedPen(&pen);
    }
    if (effects->isBrushFixed()) {
        const wxBrush brush = effects->getBrush();
        setFixedBrush(&brush);
    }
}

} // namespace graphics
