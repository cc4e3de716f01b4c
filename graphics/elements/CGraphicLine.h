#pragma once
#include "graphics/document/CGraphicElement.h"
#include <wx/pen.h>

namespace graphics {

/// A straight line between two points; its box follows the points.
class CGraphicLine : public CGraphicElement {
public:
    CGraphicLine();
    static tavo::P<CGraphicLine> create() { return tavo::makeP<CGraphicLine>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    /// Moves the two points; the box follows them.
    void applyTransform(const CMatrix4& matrix) override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicLine>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Line; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    /// The box from p1 to p2 (its extent may be negative), then the points.
    void setPoints(const CDoublePoint& p1, const CDoublePoint& p2);
    const CDoublePoint& getBegin() const { return begin_; }
    const CDoublePoint& getEnd() const { return end_; }
    const wxPen& getPen() const { return pen_; }
    void setPen(const wxPen& pen) { pen_ = pen; }
    /// In millimetres; 0 draws with the pen's own width.
    double getPenWidth() const { return penWidth_; }
    void setPenWidth(double widthMm) { penWidth_ = widthMm; }

protected:
    CDoublePoint begin_;
    CDoublePoint end_;
    wxPen pen_;
    double penWidth_ = 0.0;
};

} // namespace graphics
