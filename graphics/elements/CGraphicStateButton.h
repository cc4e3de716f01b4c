#pragma once
#include "graphics/document/CGraphicElement.h"
#include <wx/colour.h>

namespace graphics {

/// State bits of a state button, besides those that every element has.
namespace StateButtonBit {
enum : std::uint32_t {
    /// With Alternate: blue; alone: green.
    Lit = 1u << 8,
    /// Alone: red. It is the bit that other kinds read as their second decoration style.
    Alternate = StateBit::SecondDecoration,
    /// Two bits that every state button carries from its construction; its drawing does not read them.
    Constructed = (1u << 9) | (1u << 10),
};
}

/// A push button for interactive views: a rounded rectangle coloured by the element's state bits, with a
/// bold caption. It is never turned.
class CGraphicStateButton : public CGraphicElement {
public:
    CGraphicStateButton();
    static tavo::P<CGraphicStateButton> create() { return tavo::makeP<CGraphicStateButton>(); }

    void setRotation(double) override {}
    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    int getCursor() const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicStateButton>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::StateButton; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    const wxString& getLabel() const { return label_; }
    void setLabel(const wxString& label) { label_ = label; }
    /// The button's own hint, stored with it; the element's hint is another one.
    const wxString& getButtonHint() const { return buttonHint_; }
    void setButtonHint(const wxString& hint) { buttonHint_ = hint; }

    /// The brush, pen and text colour of a button in a state, drawn in a decoration mode.
    struct Look {
        wxColour face;
        wxColour ink;
    };
    static Look lookOf(std::uint32_t state, int decorationMode);

private:
    static wxFont captionFont();
    wxString label_ = "StateButton";
    wxString buttonHint_;
};

} // namespace graphics
