#include "graphics/elements/CGraphicMirror.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/geometry/CMatrixStack.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/XmlValues.h"
#include <cmath>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace graphics {

namespace {
const wxString documentName = "graphic-document";
/// The largest reflection bitmap drawn, in pixels (a 16k x 16k frame).
constexpr double maxReflectionPixels = 16384.0 * 16384.0;

bool isDrawableSize(double width, double height) {
    return std::isfinite(width) && std::isfinite(height) && width >= 1.0 && height >= 1.0 &&
           width * height <= maxReflectionPixels;
}

bool isEditingView(int decorationMode) {
    return decorationMode == decoration::editing || decorationMode == decoration::editingWithSlices;
}
} // namespace

CGraphicMirror::CGraphicMirror() {
    setState(getState() | StateBit::OutlineShown);
}

void CGraphicMirror::fadeRows(wxImage& image) {
    if (!image.HasAlpha() || image.GetHeight() <= 0)
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    unsigned char* alpha = image.GetAlpha();
    double level = topAlpha;
    const double step = topAlpha / height;
    for (int row = 0; row < height; ++row) {
        auto limit = static_cast<unsigned char>(static_cast<int>(level));
        for (unsigned char *a = alpha + static_cast<size_t>(row) * width, *end = a + width; a < end; ++a)
            if (*a > limit)
                *a = limit;
        level -= step;
        if (level <= 0.0)
            level = 0.0;
    }
}

void CGraphicMirror::drawReflection(CPaintContext& context, const CDoubleRect& box) {
    if (reflecting_ || !isDrawableSize(box.width, box.height))
        return;
    reflecting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reflecting_};
    wxBitmap bitmap;
    if (!bitmap.Create(static_cast<int>(box.width), static_cast<int>(box.height), 32))
        return;
    bitmap.UseAlpha();
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
        CPaintContext reflection = context.derive(&dc, 0);
        CMatrixStack stack;
        stack.push(CMatrix4::translation(-box.x, -box.y));
        stack.push(CMatrix4::translation(0.0, box.height));
        stack.push(context.matrix);
        reflection.matrix = stack.current();
        for (int i = 0; i < document_->count(); ++i)
            document_->elementAt(i)->draw(reflection);
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return;
    image = image.Mirror(false);
    fadeRows(image);
    context.dc->DrawBitmap(wxBitmap(image, -1), static_cast<int>(box.x), static_cast<int>(box.y), false);
}

void CGraphicMirror::draw(CPaintContext& context) {
    CDoubleRect box = transformPolygon(context.matrix, getRotatedPolygon()).boundingBox();
    if (document_)
        drawReflection(context, box);
    if (isEditingView(context.decorationMode)) {
        wxDC& dc = *context.dc;
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(getSkinManager()->getColour(CSkinManager::ElementFrame), 1, wxPENSTYLE_DOT));
        if (const auto frame = rectangleWithin(box, surfaceArea(dc), frameMargin))
            dc.DrawRectangle(*frame);
    }
}

tavo::P<CGraphicElement> CGraphicMirror::clone() const {
    tavo::P<CGraphicMirror> copy = create();
    copy->copyFrom(this);
    if (document_) {
        tavo::P<CGraphicDocument> document = CGraphicDocument::create();
        document->copyFrom(*document_);
        copy->document_ = document;
    }
    return copy;
}

void CGraphicMirror::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* mirror = tavo::interfaceCast<const CGraphicMirror>(other))
        document_ = mirror->document_;
}

void CGraphicMirror::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    if (document_)
        document_->toXml(xml::addChild(node, documentName), store);
}

void CGraphicMirror::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    if (wxXmlNode* child = xml::findChild(node, documentName)) {
        tavo::P<CGraphicDocument> document = CGraphicDocument::create();
        document->fromXml(child, store);
        document_ = document;
    }
}

} // namespace graphics
