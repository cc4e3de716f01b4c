#pragma once
#include "graphics/elements/CGraphicText.h"

namespace graphics {

/// Rich text set character by character along the circle inscribed in the element's square, standing on it
/// and reading clockwise (convex) or hanging inside it and reading counter-clockwise (concave); a long text
/// winds inwards ring by ring. The rotation only moves where the text starts.
class CGraphicTextCircle : public CGraphicText {
public:
    /// The values of the circle type.
    enum CircleType { Convex = 0, Concave = 1 };

    CGraphicTextCircle() = default;
    static tavo::P<CGraphicTextCircle> create() { return tavo::makeP<CGraphicTextCircle>(); }

    void setBounds(const CDoublePoint& extent) override { setSize(extent); }
    /// The size: the circle is the same at every rotation.
    CDoublePoint getRotatedExtent() const override { return getSize(); }
    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicTextCircle>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::TextCircle; }

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    int getCircleType() const { return circleType_; }
    /// A type other than Convex and Concave, which no document can hold, raises CWXError.
    void setCircleType(int type);

private:
    void drawText(CPaintContext& context, const CDoubleRect& box, double side);

    int circleType_ = Convex;
};

} // namespace graphics
