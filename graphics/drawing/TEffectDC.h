#pragma once
#include "graphics/drawing/CCoveredMemoryDCImpl.h"
#include "graphics/drawing/IEffectDC.h"
#include "graphics/drawing/TEffectDCImpl.h"
#include "graphics/geometry/CDoublePoint.h"
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

namespace graphics {

/// Which toolkit implementation each effect DC draws through.
template <class DC, class Arg>
struct TEffectDCTraits;
template <>
struct TEffectDCTraits<wxMemoryDC, wxBitmap&> {
    using Impl = TEffectDCImpl<CCoveredMemoryDCImpl>;
};
template <>
struct TEffectDCTraits<wxGCDC, wxMemoryDC&> {
    using Impl = TEffectDCImpl<wxGCDCImpl>;
};

/// A toolkit DC that alters what is drawn on it: mask mode (everything white), greyscale, fixed pen and
/// brush, font caching and circle text. `TEffectDC<wxMemoryDC,wxBitmap&>` draws into a bitmap through GDI
/// and keeps a picture with alpha valid; `TEffectDC<wxGCDC,wxMemoryDC&>` draws anti-aliased through GDI+
/// into what a memory DC holds.
template <class DC, class Arg>
class TEffectDCBase : public wxDC, public virtual IEffectDC {
public:
    using Impl = typename TEffectDCTraits<DC, Arg>::Impl;

    bool isBrushFixed() const override { return impl_->isBrushFixed(); }
    bool isPenFixed() const override { return impl_->isPenFixed(); }
    void setFixedBrush(const wxBrush* brush) override { impl_->setFixedBrush(brush); }
    wxBrush getBrush() const override { return GetBrush(); }
    void setFixedPen(const wxPen* pen) override { impl_->setFixedPen(pen); }
    wxPen getPen() const override { return GetPen(); }
    void setMaskMode(bool on) override { impl_->setMaskMode(on); }
    bool isMaskMode() const override { return impl_->isMaskMode(); }

    /// While on, a font with the native description of the one selected last is not selected again.
    virtual void setFontCaching(bool on) { impl_->setFontCaching(on); }
    virtual bool isFontCaching() const { return impl_->isFontCaching(); }
    /// Later pens, brushes and text colours become their grey level.
    virtual void setGreyscale(bool on) { impl_->setGreyscale(on); }
    virtual bool isGreyscale() const { return impl_->isGreyscale(); }
    /// In circle mode every text drawn goes along the circle, one run after the other; direction 1 is concave.
    virtual void setCircleText(bool on, int direction) { impl_->setCircleText(on, direction); }
    virtual bool isCircleText() const { return impl_->isCircleText(); }
    virtual void setCircleAngle(double radians) { impl_->setCircleAngle(radians); }
    virtual double getCircleAngle() const { return impl_->getCircleAngle(); }
    virtual void setCircleRadius(double radius) { impl_->setCircleRadius(radius); }
    virtual double getCircleRadius() const { return impl_->getCircleRadius(); }
    virtual void setCircleCenter(const CDoublePoint& centre) { impl_->setCircleCenter(centre.x, centre.y); }
    virtual CDoublePoint getCircleCenter() const {
        auto [x, y] = impl_->getCircleCenter();
        return CDoublePoint(x, y);
    }
    virtual void drawTextOnCircleSimple(const wxString& text, int centreX, int centreY, double radius, double angle) {
        impl_->drawTextOnCircle(text, centreX, centreY, {radius, 0, angle, 0, false});
    }
    /// Nine copies in the outline colour around the text, then the text itself.
    virtual void drawOutlinedText(const wxString& text, int x, int y, const wxColour& textColour,
                                  const wxColour& outlineColour);
    virtual CircleTextRun drawTextOnCircle(const wxString& text, int centreX, int centreY, CircleTextRun from) {
        return impl_->drawTextOnCircle(text, centreX, centreY, from);
    }

    /// Draws each non-empty line below the one before; blank lines take no room.
    void drawMultilineText(const wxString& text, int x, int y);

protected:
    explicit TEffectDCBase(Impl* impl) : wxDC(impl), impl_(impl) {}

    Impl* impl_;
};

template <class DC, class Arg>
class TEffectDC;

/// Draws into the bitmap through GDI; destroying the DC deselects the bitmap, which then holds the drawing.
template <>
class TEffectDC<wxMemoryDC, wxBitmap&> : public TEffectDCBase<wxMemoryDC, wxBitmap&> {
public:
    explicit TEffectDC(wxBitmap& bitmap);
};

/// Draws anti-aliased through GDI+ into the bitmap selected in a memory DC (a wxMemoryDC or a memory effect
/// DC), taking over that DC's mask mode and fixed pen and brush when it is an effect DC. The drawing is
/// complete when this DC is destroyed.
template <>
class TEffectDC<wxGCDC, wxMemoryDC&> : public TEffectDCBase<wxGCDC, wxMemoryDC&> {
public:
    explicit TEffectDC(wxDC& memoryDC);
};

} // namespace graphics
