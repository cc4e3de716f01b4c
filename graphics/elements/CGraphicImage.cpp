/*
 * Paints a picture into the element's box and, in the editing modes, the frame, prompt and slice
 * lines over it. Drawing works out the box in device pixels, picks a way to paint from the
 * margins, the scaling flag and the sizes, and mostly asks for a bitmap prepared at exactly that
 * pixel size. Such bitmaps are cached by paint mode and flag, and built again when the size
 * differs or the cache was dropped. The encoded bytes travel beside the picture, so that it can be
 * written back as it was read.
 */
#include "graphics/elements/CGraphicImage.h"
#include "core/object/InterfaceCast.h"
#include "graphics/document/IResourceStore.h"
#include "graphics/drawing/CImagePainterContext.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/ElementTurn.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/NearestScaling.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/drawing/TEffectGraphicsContext.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/geometry/CPolyline.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"
#include <cmath>
#include <limits>
#include <wx/image.h>

namespace graphics {

namespace {

constexpr std::int64_t largestPixels = 1 << 26; // what a prepared picture may hold: 256 MB at 4 bytes a pixel

// Whole device pixels of a size, or 0 when it has none that can be allocated.
int wholeSide(double value) {
    // The range is tested before the cast, because converting a double that an int cannot hold is
    // undefined. 120.7 gives 120, while 0.9 gives 0, which canHold then refuses.
    if (!std::isfinite(value) || value < 1 || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

// The product is taken in 64 bits: 65536 by 65536 would overflow an int. 8192 by 8192 is exactly
// the limit and still passes.
bool canHold(int width, int height) {
    return width > 0 && height > 0 && static_cast<std::int64_t>(width) * height <= largestPixels;
}

bool isFinite(const CDoubleRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

CGraphicImage::CGraphicImage() {
    state_ |= StateBit::OutlineShown | StateBit::Editable;
}

CGraphicImage::~CGraphicImage() {
    picture_.reset();
    prepared_.clear();
    dropTransparencyMask();
}

// Bitmap pointers obtained from preparedFor are invalid after this; the next draw that needs one
// builds it anew.
void CGraphicImage::dropPrepared() {
    prepared_.clear();
    dropTransparencyMask();
}

void CGraphicImage::setRotation(double degrees) {
    CGraphicElement::setRotation(degrees);
    dropPrepared();
}

void CGraphicImage::setFlag(int index, bool value) {
    CGraphicElement::setFlag(index, value);
    dropPrepared();
}

// Grey is baked into the prepared pixels, so a change of colouring makes them out of date.
void CGraphicImage::setColoured(bool coloured) {
    CGraphicElement::setColoured(coloured);
    dropPrepared();
}

void CGraphicImage::setBitmap(const wxBitmap& bitmap) {
    picture_ = std::make_unique<wxBitmap>(bitmap);
    // The old bytes belong to the former picture; kept, they would be written out in place of the
    // new one.
    encoded_.clear();
    dropPrepared();
}

// Prepared pictures can stay because draw tests the picture before it looks for them, and
// setBitmap drops them before a new picture is shown.
void CGraphicImage::clearContent() {
    picture_.reset();
    encoded_.clear();
    fileName_.Clear();
}

wxString CGraphicImage::getHint() const {
    // A stored hint wins, and an element that cannot be edited gets no prompt to load an image,
    // even when empty.
    if (!getStoredHint().empty() || !isEditable())
        return getStoredHint();
    if (isEmpty())
        return localize("graphics.CGraphicImage.DoubleClickToLoadImage", "Double click to load an image");
    return wxString();
}

void CGraphicImage::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* image = tavo::interfaceCast<const CGraphicImage>(other)) {
        if (image->picture_) {
            setBitmap(*image->picture_);
            // Has to follow setBitmap, which clears these bytes.
            encoded_ = image->encoded_;
        }
        fileName_ = image->fileName_;
        margins_ = image->margins_;
        noScale_ = image->noScale_;
    }
}

void CGraphicImage::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    xml::readMargins(node, "scale-margins", margins_);
    xml::readBool(node, "noscale", noScale_);
    // Read into a local first, so that an empty result leaves the present file name alone.
    wxString file;
    xml::readString(node, "filename", file);
    if (!file.empty())
        fileName_.Assign(file);
    // The file name is set by now, as the store is given it along with the node. Without a store,
    // the picture and its prepared forms stay as they are.
    if (store) {
        picture_.reset(store->readImageAsStored(node, "attachment-bitmap", fileName_, encoded_));
        dropPrepared();
    }
}

void CGraphicImage::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    xml::writeMargins(node, "scale-margins", margins_);
    if (noScale_)
        xml::writeBool(node, "noscale", true);
    if (fileName_.IsOk())
        xml::writeString(node, "filename", fileName_.GetFullPath());
    if (picture_ && store) {
        // The store is shared with the caller, so its flag is switched off for this one image and
        // then put back.
        const bool storeFlag = store->getStoreFlag();
        store->setStoreFlag(false);
        store->writeImageAsRead(node, "attachment-bitmap", *picture_, fileName_, encoded_);
        store->setStoreFlag(storeFlag);
    }
}

// Mode and flag select the entry, and its size decides whether it can be used: after a zoom from
// 100 by 50 to 200 by 100 the bitmap is prepared again. The cache owns the result, so callers must
// not delete or keep it.
const wxBitmap* CGraphicImage::preparedFor(const CPaintContext& context, int width, int height) {
    const std::unique_ptr<wxBitmap>& cached = prepared_.entry(context.mode, context.flag);
    if (cached && cached->GetWidth() == width && cached->GetHeight() == height)
        return cached.get();
    return prepareBitmap(context.mode, context.flag, width, height);
}

// Builds the pixels in order: slice or convert, scale, grey, then store. A null result means there
// is no usable picture, no size that can be held, or a failed conversion; draw then paints no
// picture.
const wxBitmap* CGraphicImage::prepareBitmap(int mode, bool flag, int width, int height) {
    if (!picture_ || !picture_->IsOk() || !canHold(width, height))
        return nullptr;
    wxImage image;
    if (isZero(margins_)) {
        image = picture_->ConvertToImage();
    } else {
        wxBitmap sliced(width, height, 32);
        // Keeps an alpha channel, so that transparent parts of the picture remain transparent
        // after slicing.
        sliced.UseAlpha();
        {
            // The inner block ends the drawing objects before the bitmap is read: a bitmap should
            // not be converted while it is still selected into a memory DC.
            wxMemoryDC memory(sliced);
            TEffectDC<wxGCDC, wxMemoryDC&> dc(memory);
            dc.setFontCaching(true);
            tavo::P<TEffectGraphicsContext> gc = TEffectGraphicsContext::create(dc);
            CImagePainterContext painter(gc.get());
            painter.paint(CDoubleRect(0, 0, width, height), *picture_, margins_, 0.0);
        }
        image = sliced.ConvertToImage();
    }
    if (!image.IsOk())
        return nullptr;
    // A sliced picture was painted at the target size already, so this scales only one without
    // margins.
    if (image.GetWidth() != width || image.GetHeight() != height)
        image = scaleNearest(image, width, height);
    if (!isColoured())
        image = image.ConvertToGreyscale(greyWeights::red, greyWeights::green, greyWeights::blue);
    auto result = std::make_unique<wxBitmap>(image, -1);
    if (!result->IsOk())
        return nullptr;
    return prepared_.store(mode, flag, std::move(result));
}

// The rectangle is the box before its turn; the turn and mirroring about the centre come from the
// graphics context. A preset context is used in preference to one made here.
void CGraphicImage::drawTransformed(const wxBitmap& bitmap, const CDoublePoint& centre, const CDoubleRect& rect,
                                    CPaintContext& context) {
    TEffectDC<wxGCDC, wxMemoryDC&> dc(*context.dc);
    dc.setFontCaching(true);
    tavo::P<TEffectGraphicsContext> gc =
        context.presetGraphicsContext ? context.presetGraphicsContext : TEffectGraphicsContext::create(dc);
    if (!gc->context())
        return;
    // Must come before DrawBitmap, since a context's transformation affects only what is drawn
    // after it.
    turnAbout(*gc, centre, rotation_, getFlag(ElementFlag::MirrorX), getFlag(ElementFlag::MirrorY));
    gc->DrawBitmap(bitmap, rect.x, rect.y, rect.width, rect.height);
}

void CGraphicImage::draw(CPaintContext& context) {
    wxDC& dc = *context.dc;
    const CRectPolygon polygon = transformPolygon(context.matrix, getRotatedPolygon());
    const CDoubleRect bbox = polygon.boundingBox();
    const CPolyline outline = CPolyline::fromPolygon(polygon);
    // This is the box before the turn, while bbox encloses it afterwards: at scale 1, 100 by 50
    // turned by 90 degrees keeps a box of 100 by 50 but has a bbox of 50 by 100. Bitmaps are
    // prepared at the box's size because turning happens while painting.
    const CDoubleRect box = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_));

    if (picture_ && picture_->IsOk() && isFinite(box) && isFinite(bbox)) {
        const int width = wholeSide(box.width);
        const int height = wholeSide(box.height);
        // Own size applies only in the zoom unit mode and without margins; otherwise the flag has
        // no effect here.
        if (noScale_ && isZero(margins_) && context.unitMode == unitMode::zoom) {
            dc.DrawBitmap(*picture_, devicePixel(bbox.x), devicePixel(bbox.y), true);
        } else if (isZero(margins_)) {
            if (const wxBitmap* prepared = preparedFor(context, width, height)) {
                if (rotation_ == 0.0)
                    dc.DrawBitmap(*prepared, devicePixel(box.x), devicePixel(box.y), true);
                else
                    drawTransformed(*prepared, box.center(), box, context);
            }
        } else if (box.width > picture_->GetWidth() && box.height > picture_->GetHeight()) {
            drawTransformed(*picture_, bbox.center(), box, context);
        } else if (const wxBitmap* prepared = preparedFor(context, width, height)) {
            drawTransformed(*prepared, bbox.center(), box, context);
        }
    }
    // Without this, the slice rectangle in drawDecoration would be filled with the DC's current
    // brush and cover the picture.
    dc.SetBrush(*wxStockGDI::instance().GetBrush(wxStockGDI::BRUSH_TRANSPARENT));
    if (context.decorationMode == decoration::editing || context.decorationMode == decoration::editingWithSlices)
        drawDecoration(context, bbox, outline);
}

CDoubleRect CGraphicImage::getInkRect(const CPaintContext& context) const {
    CDoubleRect ink = CGraphicElement::getInkRect(context);
    // The condition has to match the own-size case in draw, or the reported area would differ from
    // the painted one.
    if (picture_ && picture_->IsOk() && noScale_ && isZero(margins_) && context.unitMode == unitMode::zoom) {
        // Unscaled: the picture at its own size from the corner of the bounding box, whatever the box's size.
        const CDoubleRect box = getBoundingRect();
        // The picture covers a fixed number of pixels, so its extent in units shrinks as the scale
        // grows: 200 pixels at 2 pixels a unit are 100 units.
        const CDoubleRect own(box.x, box.y, pixelsInUnits(picture_->GetWidth(), context.matrix),
                              pixelsInUnits(picture_->GetHeight(), context.matrix));
        // One pixel is added because draw moves the corner to a whole device pixel.
        ink = unite(ink, grownByPixels(own, 1.0, context.matrix));
    }
    return ink;
}

// In both styles an outline is drawn only around an element without a picture; the second style
// also requires the outline to be switched on.
void CGraphicImage::drawDecoration(CPaintContext& context, const CDoubleRect& bbox, const CPolyline& outline) {
    wxDC& dc = *context.dc;
    tavo::P<CSkinManager> skins = getSkinManager();
    const bool secondStyle = (state_ & StateBit::SecondDecoration) != 0;
    const bool hasPicture = picture_ != nullptr;
    if (!secondStyle) {
        dc.SetPen(wxPen(skins->getColour(CSkinManager::ElementFrame), 1, wxPENSTYLE_SOLID));
        if (!hasPicture)
            dc.DrawLines(outline.count(), outline.points());
    } else if (isOutlineShown() && isEmpty()) {
        dc.SetPen(wxPen(skins->getColour(CSkinManager::HighlightedFrame), 1, wxPENSTYLE_SOLID));
        dc.DrawLines(outline.count(), outline.points());
    }
    // An empty element ends here with its prompt and icon, as there is nothing to slice.
    if (!hasPicture) {
        const wxString label = localize("graphics.Image.ClickMe", "Click me!");
        const wxBitmap* icon = skins->getBitmap(wxT("22x22_ClickImage.png"), true);
        drawCenteredBitmapLabel(dc, label, bbox, secondStyle, icon);
        return;
    }
    if (context.decorationMode == decoration::editingWithSlices && !isZero(margins_)) {
        dc.SetPen(wxPen(skins->getColour(CSkinManager::ElementFrame), 1, wxPENSTYLE_DOT));
        // Margins are taken off in device pixels: a bbox of 200 by 100 at the origin with margins
        // of 10 gives a frame at (10, 10) of 180 by 80.
        const CDoubleRect slice(bbox.x + margins_.left, bbox.y + margins_.top,
                                bbox.width - margins_.left - margins_.right,
                                bbox.height - margins_.top - margins_.bottom);
        if (const auto frame = rectangleWithin(slice, surfaceArea(dc), frameMargin))
            dc.DrawRectangle(*frame);
    }
}

} // namespace graphics
