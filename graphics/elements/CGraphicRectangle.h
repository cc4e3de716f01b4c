#pragma once
#include "graphics/document/CGraphicElement.h"
#include "graphics/xml/XmlValues.h"
#include <wx/brush.h>
#include <wx/pen.h>

namespace graphics {

/// A filled rectangle, always drawn axis-aligned; its pen and brush are stored.
class CGraphicRectangle : public CGraphicElement {
public:
    CGraphicRectangle();
    static tavo::P<CGraphicRectangle> create() { return tavo::makeP<CGraphicRectangle>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicRectangle>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Rectangle; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    const wxPen& getPen() const { return pen_; }
    /// An unset pen raises wxutil::CWXError and leaves the pen as it was.
    void setPen(const wxPen& pen) { pen_ = xml::storable(pen); }
    const wxBrush& getBrush() const { return brush_; }
    /// An unset brush raises wxutil::CWXError and leaves the brush as it was.
    void setBrush(const wxBrush& brush) { brush_ = xml::storable(brush); }

private:
    wxPen pen_;
    wxBrush brush_;
};

} // namespace graphics
