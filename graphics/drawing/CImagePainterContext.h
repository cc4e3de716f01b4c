#pragma once
#include "graphics/drawing/CImagePainter.h"

namespace graphics {

class TEffectGraphicsContext;

/// The image painter on an effect graphics context: pieces go through its DrawBitmap, with edge smoothing
/// off and the interpolation chosen for the job (smooth for a plain stretch, hard edges for slices and tiles).
class CImagePainterContext : public CImagePainter {
public:
    explicit CImagePainterContext(TEffectGraphicsContext* gc) : gc_(gc) {}

    void paint(const CDoubleRect& dest, const wxBitmap& bitmap, const CScaleMargins& margins, double unused) override;
    void tile(const CDoubleRect& dest, const wxBitmap& bitmap) override;
    void drawUnscaled(const wxPoint& dest, const wxBitmap& bitmap, const wxRect* source, bool flag) override;
    void drawScaled(const wxRect& dest, const wxBitmap& bitmap, const wxRect* source, bool flag) override;

private:
    TEffectGraphicsContext* gc_;
};

} // namespace graphics
