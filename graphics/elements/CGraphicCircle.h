#pragma once
#include "graphics/document/CGraphicElement.h"
#include <wx/brush.h>
#include <wx/pen.h>

namespace graphics {

/// A filled circle whose diameter is the width of its box; turning and mirroring do not apply.
/// Its pen and brush are copied but not stored in documents.
class CGraphicCircle : public CGraphicElement {
public:
    CGraphicCircle();
    static tavo::P<CGraphicCircle> create() { return tavo::makeP<CGraphicCircle>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    /// Closer to the centre than half the width.
    bool containsPoint(double x, double y) const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicCircle>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Circle; }
    wxString getCustomTypeName() const override { return wxString(); }

    double getDiameter() const { return size_.x; }
    const wxPen& getPen() const { return pen_; }
    void setPen(const wxPen& pen) { pen_ = pen; }
    const wxBrush& getBrush() const { return brush_; }
    void setBrush(const wxBrush& brush) { brush_ = brush; }
    /// In millimetres; 0 draws with the pen's own width.
    double getPenWidth() const { return penWidth_; }
    void setPenWidth(double widthMm) { penWidth_ = widthMm; }

private:
    wxPen pen_;
    wxBrush brush_;
    double penWidth_ = 0.0;
};

} // namespace graphics
