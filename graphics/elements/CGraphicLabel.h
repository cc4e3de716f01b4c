#pragma once
#include "graphics/document/CGraphicElement.h"
#include <wx/colour.h>
#include <wx/font.h>

class wxDC;

namespace graphics {

/// One line of plain text in one font and colour, centred in its box and never turned. Drawing makes the
/// font smaller, one point at a time down to 4 points, until the text fits; the smaller size is kept.
class CGraphicLabel : public CGraphicElement {
public:
    CGraphicLabel();
    static tavo::P<CGraphicLabel> create() { return tavo::makeP<CGraphicLabel>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    bool isEmpty() const override { return text_.empty(); }
    wxString getHint() const override { return wxString(); }
    void clearContent() override { text_.clear(); }
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicLabel>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Label; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    const wxString& getText() const { return text_; }
    void setText(const wxString& text) { text_ = text; }
    const wxFont& getFont() const { return font_; }
    void setFont(const wxFont& font) { font_ = font; }
    const wxColour& getColour() const { return colour_; }
    void setColour(const wxColour& colour) { colour_ = colour; }

private:
    CDoubleRect deviceBox(const CPaintContext& context) const;
    /// The text's extent in the font, made smaller (the font keeps the size) until it fits the device box.
    wxSize fittedExtent(wxDC& dc, wxFont& font, const CDoubleRect& r) const;

    wxString text_;
    wxFont font_;
    wxColour colour_;
};

} // namespace graphics
