#pragma once
#include "graphics/document/CGraphicElement.h"
#include "graphics/elements/LayoutProgress.h"
#include "graphics/skin/ICreateRichTextBufferFactory.h"
#include <memory>
#include <wx/gdicmn.h>
#include <wx/richtext/richtextbuffer.h>

namespace graphics {

class CRichTextSurface;

/// A rectangle of rich text, laid out by the toolkit's engine in the element's size at the target's pixel
/// density and drawn anti-aliased, scaled, mirrored and turned as the element is. The layout is kept until
/// the size, the layout box or the content changes.
class CGraphicText : public CGraphicElement {
public:
    CGraphicText();
    ~CGraphicText() override;
    static tavo::P<CGraphicText> create() { return tavo::makeP<CGraphicText>(); }

    /// Also makes the next draw lay the text out again, whether or not the size changed.
    void setSize(const CDoublePoint& size) override;
    void draw(CPaintContext& context) override;
    bool isEmpty() const override { return buffer_ == nullptr; }
    /// The stored hint; without one, an editable element prompts for editing, text or no text.
    wxString getHint() const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicText>(); }
    /// Takes the other text's factory (and so its default style, not the other's) and a copy of its text;
    /// an other without text leaves this text as it is.
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Text; }
    wxString getCustomTypeName() const override { return wxString(); }
    /// Drops the text and the name.
    void clearContent() override;

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    /// Where new buffers and copies come from; the default style becomes the factory's, which the element's
    /// document form leaves out.
    void setRichTextBufferFactory(ICreateRichTextBufferFactory* factory);
    const wxRichTextAttr& getDefaultAttributes() const { return defaultAttributes_; }
    /// The text, owned by the element; null when it holds none.
    wxRichTextBuffer* getBuffer() const { return buffer_.get(); }
    /// Whether the last layout was taller than the element.
    bool isOverflowing() const { return overflow_; }
    /// The box of the last layout, in layout pixels.
    const wxRect& getLayoutRect() const { return layoutRect_; }

protected:
    /// A copy of another text's content: its factory and, when it has text, a new copy of it.
    void copyText(const CGraphicText& other);
    ICreateRichTextBufferFactory& bufferFactory() const { return *bufferFactory_; }
    void drawPlaceholder(CPaintContext& context, const CDoubleRect& box, const wxString& key);

    std::unique_ptr<wxRichTextBuffer> buffer_;

private:
    void drawText(CPaintContext& context, const CDoubleRect& box);
    void drawDecoration(CPaintContext& context, const CDoubleRect& box);

    wxRect layoutRect_;
    LayoutProgress layout_;
    wxRichTextAttr defaultAttributes_;
    /// Whether the default style was read from a "defaultFont" child, and so is written as one. The factory's
    /// own is not written: the basic style travels with the text, and a written one would replace it.
    bool defaultFontStored_ = false;
    bool overflow_ = false;
    tavo::P<ICreateRichTextBufferFactory> bufferFactory_;
};

} // namespace graphics
