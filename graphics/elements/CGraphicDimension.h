#pragma once
#include "graphics/document/CGraphicElement.h"
#include <wx/pen.h>

namespace graphics {

/// A measuring line with short ticks across its ends; its box is one unit larger than the points' span.
class CGraphicDimension : public CGraphicElement {
public:
    /// Half the length of an end tick, in document units.
    static constexpr double tickHalfLength = 3.0;

    CGraphicDimension();
    static tavo::P<CGraphicDimension> create() { return tavo::makeP<CGraphicDimension>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    void applyTransform(const CMatrix4& matrix) override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicDimension>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Dimension; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    void setPoints(const CDoublePoint& p1, const CDoublePoint& p2);
    const CDoublePoint& getStart() const { return start_; }
    const CDoublePoint& getEnd() const { return end_; }
    const wxPen& getPen() const { return pen_; }
    void setPen(const wxPen& pen) { pen_ = pen; }

private:
    wxPen pen_;
    CDoublePoint start_;
    CDoublePoint end_;
};

} // namespace graphics
