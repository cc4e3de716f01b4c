#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include <wx/graphics.h>

class wxDC;
class wxGCDC;
class wxMemoryDC;

namespace graphics {

template <class DC, class Arg>
class TEffectDC;

/// The graphics context of an anti-aliased effect DC, carrying its mask mode: in mask mode pens, brushes
/// and gradients become the grey of their alpha and bitmaps their alpha shape, so the drawing yields a mask.
/// Neither the context nor the DC is owned; over a DC without a context every operation does nothing.
class TEffectGraphicsContext : public tavo::CObject {
public:
    static tavo::P<TEffectGraphicsContext> create(TEffectDC<wxGCDC, wxMemoryDC&>& dc);

    /// An invalid bitmap draws nothing.
    virtual void DrawBitmap(const wxBitmap& bitmap, wxDouble x, wxDouble y, wxDouble w, wxDouble h);
    virtual wxGraphicsMatrix CreateMatrix(wxDouble a, wxDouble b, wxDouble c, wxDouble d, wxDouble tx, wxDouble ty);
    virtual wxGraphicsMatrix GetTransform();
    virtual void PushState();
    virtual void PopState();
    virtual void SetTransform(const wxGraphicsMatrix& matrix);
    virtual void* GetNativeContext();
    virtual void Clip(wxDouble x, wxDouble y, wxDouble w, wxDouble h);
    virtual void ResetClip();

    void SetPen(const wxPen& pen);
    void SetBrush(const wxBrush& brush);
    wxGraphicsBrush CreateLinearGradientBrush(wxDouble x1, wxDouble y1, wxDouble x2, wxDouble y2,
                                              const wxColour& colour1, const wxColour& colour2);
    wxGraphicsPath CreatePath();

    wxGraphicsContext* context() const { return gc_; }

private:
    TEffectGraphicsContext(wxGraphicsContext* gc, wxDC* gcdc, bool effect) : gc_(gc), gcdc_(gcdc), effect_(effect) {}

    wxGraphicsContext* gc_;
    wxDC* gcdc_;
    bool effect_;
};

} // namespace graphics
