/*
 * Draws the pieces of the base painter with GDI+ through the context's DrawBitmap. paint and tile
 * set the drawing modes, run the base version, which calls back into drawUnscaled and drawScaled,
 * and put the old modes back on return. paintRect and tileRect called directly skip this and use
 * whatever modes the context has.
 */
#include "graphics/drawing/CImagePainterContext.h"
#include "graphics/drawing/TEffectGraphicsContext.h"

#include <windows.h>

#include <gdiplus.h>

namespace graphics {

namespace {

// Saves the GDI+ state, sets the modes for painting a picture and restores the state when done. A failing
// call leaves its status with the graphics object and is otherwise ignored.
class CPictureModes {
public:
    // A null context leaves graphics_ null, which turns both the constructor and the destructor
    // into no-ops.
    CPictureModes(TEffectGraphicsContext* gc, Gdiplus::InterpolationMode interpolation)
        : graphics_(gc ? static_cast<Gdiplus::Graphics*>(gc->GetNativeContext()) : nullptr) {
        if (!graphics_)
            return;
        // The state must be saved before the modes change, or Restore would bring back the changed
        // ones.
        state_ = graphics_->Save();
        graphics_->SetSmoothingMode(Gdiplus::SmoothingModeNone);
        graphics_->SetInterpolationMode(interpolation);
    }
    ~CPictureModes() {
        if (graphics_)
            graphics_->Restore(state_);
    }
    // A copy would restore the same saved state a second time.
    CPictureModes(const CPictureModes&) = delete;
    CPictureModes& operator=(const CPictureModes&) = delete;

private:
    Gdiplus::Graphics* graphics_;
    Gdiplus::GraphicsState state_ = 0;
};

} // namespace

void CImagePainterContext::paint(const CDoubleRect& dest, const wxBitmap& bitmap, const CScaleMargins& margins,
                                 double unused) {
    // The object has to be a named local: its destructor restores the modes only after the base
    // call below has drawn everything.
    CPictureModes modes(gc_, isZero(margins) ? Gdiplus::InterpolationModeHighQualityBicubic
                                             : Gdiplus::InterpolationModeNearestNeighbor);
    CImagePainter::paint(dest, bitmap, margins, unused);
}

void CImagePainterContext::tile(const CDoubleRect& dest, const wxBitmap& bitmap) {
    CPictureModes modes(gc_, Gdiplus::InterpolationModeNearestNeighbor);
    CImagePainter::tile(dest, bitmap);
}

void CImagePainterContext::drawUnscaled(const wxPoint& dest, const wxBitmap& bitmap, const wxRect* source, bool flag) {
    const wxSize size = source ? source->GetSize() : bitmap.GetSize();
    // A target of the source's own size makes the stretch one to one, so both kinds of drawing
    // share the checks in drawScaled.
    drawScaled(wxRect(dest, size), bitmap, source, flag);
}

void CImagePainterContext::drawScaled(const wxRect& dest, const wxBitmap& bitmap, const wxRect* source, bool) {
    if (!gc_ || !bitmap.IsOk())
        return;
    // GetSubBitmap requires a rectangle within the bitmap.
    if (source && !isInsidePicture(*source, bitmap.GetSize()))
        return;
    gc_->DrawBitmap(source ? bitmap.GetSubBitmap(*source) : bitmap, dest.x, dest.y, dest.width, dest.height);
}

} // namespace graphics
