/*
 * Forwards drawing calls to a wxGraphicsContext borrowed from a DC, and in mask mode replaces
 * colour by coverage on the way. The mask mode is read from the DC once, in create, so a later
 * change on the DC does not reach an existing object. In that mode pens, brushes and gradient ends
 * pass through alphaGrey and bitmaps through shapeOf, while state, transform, clip and paths are
 * forwarded unchanged. The context pointer is tested before each use, because a DC may have none.
 */
#include "graphics/drawing/TEffectGraphicsContext.h"
#include "graphics/drawing/TEffectDC.h"
#include <wx/image.h>

namespace graphics {

namespace {

constexpr unsigned char opaque = 255;
constexpr unsigned char maskThreshold = 128;

// Red, green and blue are dropped: any colour with alpha 128 becomes the opaque grey (128, 128,
// 128). An invalid colour counts as opaque and gives white.
wxColour alphaGrey(const wxColour& colour) {
    const unsigned char a = colour.IsOk() ? colour.Alpha() : opaque;
    return wxColour(a, a, a, opaque);
}

// The bitmap's shape as white with its alpha, or opaque and transparent by its mask.
wxBitmap shapeOf(const wxImage& image) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The pixels are left uncleared, since the loop below writes each of them.
    wxImage shape(width, height, false);
    if (shape.IsOk())
        shape.SetAlpha();
    // A picture too large for the memory left has no shape to draw.
    if (!shape.IsOk() || !shape.HasAlpha())
        return wxBitmap();
    unsigned char* rgb = shape.GetData();
    unsigned char* alpha = shape.GetAlpha();
    // Rows must be the outer loop: rgb moves three bytes and alpha one per pixel, following
    // wxImage's row-by-row layout.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgb += 3, ++alpha) {
            // Alpha wins over a mask when the image has both.
            if (image.HasAlpha()) {
                rgb[0] = rgb[1] = rgb[2] = opaque;
                *alpha = image.GetAlpha(x, y);
            } else {
                // A masked-out pixel gets 0 in all four bytes, any other 255. The threshold has no
                // effect here, as it applies to alpha and this branch has none.
                const unsigned char value = image.IsTransparent(x, y, maskThreshold) ? 0 : opaque;
                rgb[0] = rgb[1] = rgb[2] = *alpha = value;
            }
        }
    return wxBitmap(shape);
}

} // namespace

tavo::P<TEffectGraphicsContext> TEffectGraphicsContext::create(TEffectDC<wxGCDC, wxMemoryDC&>& dc) {
    tavo::P<TEffectGraphicsContext> result;
    // Raw pointers to the DC and its context are kept, so both must outlive the use of the result.
    result.adopt(new TEffectGraphicsContext(dc.GetGraphicsContext(), &dc, dc.isMaskMode()));
    return result;
}

void TEffectGraphicsContext::DrawBitmap(const wxBitmap& bitmap, wxDouble x, wxDouble y, wxDouble w, wxDouble h) {
    if (!bitmap.IsOk() || !gc_)
        return;
    if (!effect_) {
        gc_->DrawBitmap(bitmap, x, y, w, h);
        return;
    }
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return;
    if (image.HasAlpha() || image.HasMask()) {
        if (const wxBitmap shape = shapeOf(image); shape.IsOk())
            gc_->DrawBitmap(shape, x, y, w, h);
        return;
    }
    // Without alpha or mask the bitmap covers its whole box, so a solid white rectangle stands for
    // it. The white brush and pen stay set on the wrapped context afterwards.
    gc_->SetBrush(wxBrush(wxColour(opaque, opaque, opaque, opaque), wxBRUSHSTYLE_SOLID));
    gc_->SetPen(wxPen(wxColour(opaque, opaque, opaque, opaque), 1, wxPENSTYLE_SOLID));
    gc_->DrawRectangle(x - 1, y - 1, w, h);
}

wxGraphicsMatrix TEffectGraphicsContext::CreateMatrix(wxDouble a, wxDouble b, wxDouble c, wxDouble d, wxDouble tx,
                                                      wxDouble ty) {
    return gc_ ? gc_->CreateMatrix(a, b, c, d, tx, ty) : wxGraphicsMatrix();
}

wxGraphicsMatrix TEffectGraphicsContext::GetTransform() {
    return gc_ ? gc_->GetTransform() : wxGraphicsMatrix();
}

void TEffectGraphicsContext::PushState() {
    if (gc_)
        gc_->PushState();
}

void TEffectGraphicsContext::PopState() {
    if (gc_)
        gc_->PopState();
}

void TEffectGraphicsContext::SetTransform(const wxGraphicsMatrix& matrix) {
    if (gc_)
        gc_->SetTransform(matrix);
}

void* TEffectGraphicsContext::GetNativeContext() {
    return gc_ ? gc_->GetNativeContext() : nullptr;
}

void TEffectGraphicsContext::Clip(wxDouble x, wxDouble y, wxDouble w, wxDouble h) {
    if (gc_)
        gc_->Clip(x, y, w, h);
}

void TEffectGraphicsContext::ResetClip() {
    if (gc_)
        gc_->ResetClip();
}

void TEffectGraphicsContext::SetPen(const wxPen& pen) {
    if (!gc_)
        return;
    // The grey pen is built from the alpha, width and style alone. An invalid pen has no colour to
    // read and is passed on as it is.
    if (effect_ && pen.IsOk())
        gc_->SetPen(wxPen(alphaGrey(pen.GetColour()), pen.GetWidth(), pen.GetStyle()));
    else
        gc_->SetPen(pen);
}

void TEffectGraphicsContext::SetBrush(const wxBrush& brush) {
    if (!gc_)
        return;
    if (effect_ && brush.IsOk())
        gc_->SetBrush(wxBrush(alphaGrey(brush.GetColour()), brush.GetStyle()));
    else
        gc_->SetBrush(brush);
}

wxGraphicsBrush TEffectGraphicsContext::CreateLinearGradientBrush(wxDouble x1, wxDouble y1, wxDouble x2, wxDouble y2,
                                                                  const wxColour& colour1, const wxColour& colour2) {
    if (!gc_)
        return wxGraphicsBrush();
    // A fade from alpha 255 to alpha 0 becomes a gradient from white to black, whatever the two
    // colours are.
    if (effect_)
        return gc_->CreateLinearGradientBrush(x1, y1, x2, y2, alphaGrey(colour1), alphaGrey(colour2));
    return gc_->CreateLinearGradientBrush(x1, y1, x2, y2, colour1, colour2);
}

wxGraphicsPath TEffectGraphicsContext::CreatePath() {
    return gc_ ? gc_->CreatePath() : wxGraphicsPath();
}

} // namespace graphics
