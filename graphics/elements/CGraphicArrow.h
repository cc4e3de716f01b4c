#pragma once
#include "graphics/elements/CGraphicLine.h"
#include <wx/brush.h>

namespace graphics {

/// A line with a filled head at its end point; it is stored and copied as the line is.
class CGraphicArrow : public CGraphicLine {
public:
    /// The head's size in device pixels, whatever the zoom.
    static constexpr double headLength = 8.0;
    static constexpr double headHalfWidth = 5.0;

    CGraphicArrow();
    static tavo::P<CGraphicArrow> create() { return tavo::makeP<CGraphicArrow>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicArrow>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Arrow; }

    /// The line from tail to head, then the head: a triangle whose base lies `length` back towards the tail.
    void drawArrow(wxDC& dc, const CDoublePoint& tail, const CDoublePoint& head, double length, double halfWidth);
    const wxBrush& getBrush() const { return brush_; }
    void setBrush(const wxBrush& brush) { brush_ = brush; }

private:
    wxBrush brush_;
};

} // namespace graphics
