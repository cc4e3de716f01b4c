/*
 * Keeps a rich text buffer in a rectangular element, paints it, copies it and stores it as XML. A
 * draw first works out the element's box on the target, then lays out and paints the text through
 * a CRichTextSurface, and in the editing views adds the decoration on top. Layout progress
 * survives from one draw to the next and starts afresh when the buffer is dirty or the layout box
 * differs, so code that replaces or resizes the text marks the buffer. The text pass also records
 * whether the text overflows, which the decoration pass reads, so their order matters.
 */
#include "graphics/elements/CGraphicText.h"
#include "core/object/InterfaceCast.h"
#include "graphics/document/IResourceStore.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/CPaintToDC.h"
#include "graphics/elements/CRichTextSurface.h"
#include "graphics/geometry/CPolyline.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/StoredStyles.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"
#include <cmath>
#include <limits>

namespace graphics {

namespace {

constexpr double smallestTurn = 0.001; // degrees below which the text is drawn unturned
constexpr int overflowLineWidth = 2;
constexpr int visibleMargin = 4; // layout pixels of ink (accents, italics) that may reach past a line's box
const wxString defaultFontName = "defaultFont";
const wxString attachmentName = "attachment-richtextbuffer";

/// The default character style of a "defaultFont" child: a new attribute set holding what the child stores,
/// in place of every default. A missing number or colour leaves that attribute unset.
wxRichTextAttr readDefaultFont(const wxXmlNode* node) {
    wxRichTextAttr attributes;
    wxString face;
    xml::readString(node, "font", face);
    // Set even when the child names no face, unlike the numbers below, which are set just when
    // they are read.
    attributes.SetFontFaceName(face);
    int number = 0;
    if (xml::readInt(node, "fontStyle", number))
        attributes.SetFontStyle(xml::fontStyleFromStored(number));
    if (xml::readInt(node, "fontWeight", number))
        attributes.SetFontWeight(xml::fontWeightFromStored(number));
    bool underlined = false;
    xml::readBool(node, "fontUnderlined", underlined);
    attributes.SetFontUnderlined(underlined);
    // The toolkit refuses a font of size 0.
    if (xml::readInt(node, "fontSize", number) && number > 0)
        attributes.SetFontSize(number);
    wxString colourText;
    if (xml::readString(node, "textColour", colourText)) {
        const wxColour colour = xml::colourFromText(colourText);
        if (colour.IsOk())
            attributes.SetTextColour(colour);
    }
    return attributes;
}

void writeDefaultFont(wxXmlNode* node, const wxRichTextAttr& attributes) {
    // An empty face is left out; readDefaultFont starts from an empty face as well.
    if (!attributes.GetFontFaceName().empty())
        xml::writeString(node, "font", attributes.GetFontFaceName());
    // What the style leaves unset stays out, so that it reads back unset.
    if (attributes.HasFontItalic())
        xml::writeInt(node, "fontStyle", xml::fontStyleToStored(static_cast<wxFontStyle>(attributes.GetFontStyle())));
    if (attributes.HasFontWeight())
        xml::writeInt(node, "fontWeight", xml::fontWeightToStored(attributes.GetFontWeight()));
    // Written whether true or false, matching readDefaultFont, which sets the underline in either
    // case.
    xml::writeBool(node, "fontUnderlined", attributes.GetFontUnderlined());
    if (attributes.HasFontPointSize())
        xml::writeInt(node, "fontSize", attributes.GetFontSize());
    const wxColour& colour = attributes.GetTextColour();
    if (colour.IsOk())
        xml::writeString(node, "textColour", xml::colourToText(colour));
}

} // namespace

CGraphicText::CGraphicText() : bufferFactory_(getSkinManager()) {
    state_ |= StateBit::OutlineShown | StateBit::Editable;
    // Needs bufferFactory_, which the initialiser list has set by now. The element starts without
    // a buffer and so counts as empty.
    defaultAttributes_ = bufferFactory_->getDefaultStyle();
}

CGraphicText::~CGraphicText() = default;

void CGraphicText::setSize(const CDoublePoint& size) {
    CGraphicElement::setSize(size);
    // drawText notices a new size by itself only if the layout box, in whole pixels, changes; the
    // mark also covers a change too small for that.
    if (buffer_)
        markForLayout(*buffer_);
}

wxString CGraphicText::getHint() const {
    const wxString hint = CGraphicElement::getHint();
    if (hint.empty() && isEditable())
        return localize("graphics.CGraphicText.ClickToEditText", "Double click to edit text");
    return hint;
}

void CGraphicText::setRichTextBufferFactory(ICreateRichTextBufferFactory* factory) {
    // A null factory changes nothing: the current factory, default style and stored flag all stay.
    // A valid one leaves a text already held in place.
    if (!factory)
        return;
    bufferFactory_ = tavo::P<ICreateRichTextBufferFactory>(factory);
    defaultAttributes_ = bufferFactory_->getDefaultStyle();
    defaultFontStored_ = false;
}

void CGraphicText::copyText(const CGraphicText& other) {
    // Copying onto itself would otherwise replace a default style read from XML with the factory's
    // and clear defaultFontStored_.
    if (&other == this)
        return;
    setRichTextBufferFactory(other.bufferFactory_.get());
    if (!other.buffer_)
        return;
    buffer_.reset(bufferFactory_->createRichTextBuffer(other.buffer_.get()));
    // layoutRect_ and layout_ still describe the replaced text. The mark makes drawText drop them,
    // even if the new text has the same box.
    if (buffer_)
        markForLayout(*buffer_);
}

void CGraphicText::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* text = tavo::interfaceCast<const CGraphicText>(other))
        copyText(*text);
}

void CGraphicText::clearContent() {
    // Without a text the name is kept too.
    if (!buffer_)
        return;
    buffer_.reset();
    setName(wxString());
}

void CGraphicText::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    const wxXmlNode* font = xml::findChild(node, defaultFontName);
    // The old text goes in any case; without a store the element ends up empty.
    buffer_.reset(store ? store->readRichText(node, attachmentName) : nullptr);
    // A stored font counts only together with a text. Otherwise the child is ignored,
    // defaultAttributes_ stays as it was, and writeXml adds no font child.
    defaultFontStored_ = font && buffer_;
    if (defaultFontStored_) {
        defaultAttributes_ = readDefaultFont(font);
        buffer_->SetBasicStyle(defaultAttributes_);
    }
}

void CGraphicText::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    if (defaultFontStored_)
        writeDefaultFont(xml::addChild(node, defaultFontName), defaultAttributes_);
    // The font child above is written even without a store, the text itself is not.
    if (buffer_ && store)
        store->writeRichText(node, attachmentName, *buffer_);
}

void CGraphicText::draw(CPaintContext& context) {
    const CDoubleRect box =
        transformRect(context.matrix, CDoubleRect::fromCenter(centre_, getRotatedExtent())).floorCeil();
    // When the text is skipped here, layout_ and overflow_ keep the values of the last drawText.
    if (buffer_ && showsOn(*context.dc, box))
        drawText(context, box);
    context.dc->SetBrush(*wxStockGDI::instance().GetBrush(wxStockGDI::BRUSH_TRANSPARENT));
    if (context.decorationMode == decoration::editing || context.decorationMode == decoration::editingWithSlices)
        drawDecoration(context, box);
}

void CGraphicText::drawText(CPaintContext& context, const CDoubleRect& box) {
    const std::optional<LayoutScale> scale = LayoutScale::of(context);
    if (!scale)
        return;
    const int width = layoutPixels(size_.x * scale->units.x);
    const int height = layoutPixels(size_.y * scale->units.y);
    if (width <= 0 || height <= 0)
        return;

    CRichTextSurface surface(*context.dc, !isColoured(), true);
    if (!surface.isOk())
        return;
    // MirrorY negates the horizontal scale and MirrorX the vertical one; with both set the text
    // appears turned by 180 degrees.
    wxGraphicsMatrix matrix = surface.placement(surface.currentTransform(), box.center(),
                                                getFlag(ElementFlag::MirrorY) ? -scale->x : scale->x,
                                                getFlag(ElementFlag::MirrorX) ? -scale->y : scale->y);
    if (std::abs(rotation_) > smallestTurn)
        matrix.Rotate(degToRad(rotation_));
    // Matrix steps act on a point in reverse order: this shift first, then the turn, then scale
    // and mirroring. For a layout of 200 by 100 it moves the middle (100, 50) to the origin, so
    // the text turns about its centre and that centre lands on the middle of the box.
    matrix.Translate(-width * 0.5, -height * 0.5);
    surface.setTransform(matrix);
    const wxRect layoutBox(0, 0, width, height);
    // Set after the transform, so the clip is in layout pixels and turns with the text.
    surface.dc().SetClippingRegion(layoutBox);

    // Otherwise layout_ is kept, and layoutDown goes on from the paragraphs already laid out.
    if (buffer_->IsDirty() || layoutBox != layoutRect_) {
        layoutRect_ = layoutBox;
        layout_ = {};
    }
    wxRect visible = surface.visibleInLayout(visibleMargin);
    visible.Intersect(wxRect(layoutBox).Inflate(visibleMargin));
    // The paragraphs are laid out as far down as they show; the editing views, which mark an overflow, need
    // all of them.
    const bool editing =
        context.decorationMode == decoration::editing || context.decorationMode == decoration::editingWithSlices;
    if (editing || !visible.IsEmpty()) {
        surface.layoutDown(*buffer_, layoutBox, layout_,
                           editing ? std::numeric_limits<int>::max() : visible.GetBottom());
        // A line's ink may lie up to a line's height from its box: the lines that far beyond the view draw too.
        const int reach = CRichTextSurface::tallestLine(*buffer_, layout_.paragraphs);
        // The reach is known only once lines have been laid out, hence the second pass. With a
        // tallest line of 30 the margin grows from 4 to 34, and the layout continues down to the
        // new lower edge.
        visible = surface.visibleInLayout(visibleMargin + reach);
        visible.Intersect(wxRect(layoutBox).Inflate(visibleMargin + reach));
        if (!editing && !visible.IsEmpty())
            surface.layoutDown(*buffer_, layoutBox, layout_, visible.GetBottom());
    }
    // Converts the layout's bottom back to element units: 120 layout pixels at 4 per unit are 30,
    // which overflows a height of 25. Outside the editing views the layout may stop at the visible
    // part, so the result then speaks only for what has been laid out.
    overflow_ = layout_.bottom / scale->units.y > size_.y;
    surface.draw(*buffer_, visible, layout_);
}

void CGraphicText::drawDecoration(CPaintContext& context, const CDoubleRect& box) {
    wxDC& dc = *context.dc;
    tavo::P<CSkinManager> skins = getSkinManager();
    const bool secondStyle = (state_ & StateBit::SecondDecoration) != 0;
    const CPolyline outline = CPolyline::fromPolygon(transformPolygon(context.matrix, getRotatedPolygon()));
    // The first style outlines just an empty element; the second outlines an editable one, with or
    // without text.
    if (!secondStyle) {
        dc.SetPen(wxPen(skins->getColour(0), 1, wxPENSTYLE_SOLID));
        if (isEmpty())
            dc.DrawLines(outline.count(), outline.points());
    } else if (isEditable()) {
        dc.SetPen(wxPen(skins->getColour(1), 1, wxPENSTYLE_SOLID));
        dc.DrawLines(outline.count(), outline.points());
    }
    if (overflow_) {
        // Built from size_, not from the rotated extent behind box, so that the red line has the
        // length of the element's own bottom edge.
        const CDoubleRect unturned = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
        CPaintToDC painter(&dc, CMatrix4::identity(), *this, unturned, unturned);
        painter.SetPen(wxPen(*wxStockGDI::GetColour(wxStockGDI::COLOUR_RED), overflowLineWidth, wxPENSTYLE_SOLID));
        painter.DrawLine(unturned.x, unturned.bottom(), unturned.right(), unturned.bottom());
    }
    if (isEmpty())
        drawEditPrompt(dc, box, secondStyle, "graphics.Text.ClickToEdit", wxT("22x22_ClickText.png"));
}

} // namespace graphics
