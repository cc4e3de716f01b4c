#include "graphics/elements/CGraphicMirror.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/geometry/CMatrixStack.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/XmlValues.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>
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
    fadeRows(image, 0, image.GetHeight());
}

void CGraphicMirror::fadeRows(wxImage& image, int firstRow, int fullHeight) {
    if (!image.HasAlpha() || image.GetHeight() <= 0 || fullHeight <= 0)
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    unsigned char* alpha = image.GetAlpha();
    double level = topAlpha;
    const double step = topAlpha / fullHeight;
    // The level falls row by row from the top of the whole reflection, so a part of it fades as the whole does.
    for (int row = -firstRow; row < height; ++row) {
        if (row >= 0) {
            auto limit = static_cast<unsigned char>(static_cast<int>(level));
            for (unsigned char *a = alpha + static_cast<size_t>(row) * width, *end = a + width; a < end; ++a)
                if (*a > limit)
                    *a = limit;
        }
        level -= step;
        if (level <= 0.0)
            level = 0.0;
    }
}

/// The reflections drawn within one outermost reflection, on this thread: how many more may be drawn, and which
/// mirrors keep theirs until it ends.
class CGraphicMirror::CPass {
public:
    /// The pass of the outermost reflection drawn on this thread, if one is.
    static CPass*& current() {
        static thread_local CPass* pass = nullptr;
        return pass;
    }

    explicit CPass() { current() = this; }
    ~CPass() {
        for (CGraphicMirror* mirror : kept_)
            mirror->reflection_.reset();
        current() = nullptr;
    }
    CPass(const CPass&) = delete;
    CPass& operator=(const CPass&) = delete;

    /// Takes what a reflection costs from the budget; false, and the budget marked spent, when it would run out.
    bool spend(double cost) {
        if (cost > left_) {
            spent_ = true;
            return false;
        }
        left_ -= cost;
        return true;
    }
    bool spent() const { return spent_; }
    void keep(CGraphicMirror* mirror) { kept_.push_back(mirror); }
    /// A reflection left out because its mirror was already being drawn: what contains it depends on the path
    /// that led there, so nothing around it is kept.
    bool cut = false;

private:
    double left_ = reflectionBudget;
    bool spent_ = false;
    std::vector<CGraphicMirror*> kept_;
};

CGraphicMirror::CReflectionScope::CReflectionScope() {
    if (!CPass::current())
        pass_ = std::make_unique<CPass>();
}

CGraphicMirror::CReflectionScope::~CReflectionScope() = default;

bool CGraphicMirror::CReflectionScope::budgetSpent() const {
    return pass_ && pass_->spent();
}

namespace {
bool nearlySame(const CMatrix4& a, const CMatrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const double x = a.m[r][c], y = b.m[r][c];
            if (!(std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)})))
                return false;
        }
    return true;
}
} // namespace

bool CGraphicMirror::reflectionFits(const CPaintContext& context, const CMatrix4& matrix, const wxRect& window) const {
    const Reflection* r = reflection_.get();
    return r && r->window == window && r->decorationMode == context.decorationMode && r->flag == context.flag &&
           r->unitMode == context.unitMode && r->zoom == context.zoom && !context.presetGraphicsContext &&
           nearlySame(r->matrix, matrix);
}

wxBitmap CGraphicMirror::renderReflection(const CPaintContext& context, const CMatrix4& matrix, const wxRect& window,
                                          int fullHeight) {
    wxBitmap bitmap;
    if (!bitmap.Create(window.width, window.height, 32))
        return wxBitmap();
    bitmap.UseAlpha();
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
        CPaintContext reflection = context.derive(&dc, 0);
        reflection.matrix = matrix;
        for (int i = 0; i < document_->count(); ++i)
            document_->elementAt(i)->draw(reflection);
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return wxBitmap();
    image = image.Mirror(false);
    if (!image.IsOk())
        return wxBitmap();
    fadeRows(image, window.y, fullHeight);
    return wxBitmap(image, -1);
}

wxRect CGraphicMirror::reflectionWindow(const wxDC& dc, const CDoubleRect& box) {
    const int width = static_cast<int>(box.width), height = static_cast<int>(box.height);
    if (dc.GetSize().x <= 0 || dc.GetSize().y <= 0)
        return wxRect(0, 0, width, height);
    // The surface in the reflection's own pixels, whose top-left is drawn at the pixel holding the box's corner.
    const wxRect surface = surfaceArea(dc);
    const double left = surface.GetLeft() - std::floor(box.x), top = surface.GetTop() - std::floor(box.y);
    auto within = [](double value, int most) { return static_cast<int>(std::clamp(value, 0.0, double(most))); };
    const int x0 = within(left, width), x1 = within(left + surface.GetWidth(), width);
    const int y0 = within(top, height), y1 = within(top + surface.GetHeight(), height);
    return wxRect(x0, y0, x1 - x0, y1 - y0);
}

void CGraphicMirror::drawReflection(CPaintContext& context, const CDoubleRect& box) {
    if (!isDrawableSize(box.width, box.height))
        return;
    const int height = static_cast<int>(box.height);
    // Only the part on the surface is drawn: the turned picture's rows from window.y on come from the source rows
    // that end height - window.y rows down.
    const wxRect window = reflectionWindow(*context.dc, box);
    if (window.width <= 0 || window.height <= 0)
        return;
    CMatrixStack stack;
    stack.push(CMatrix4::translation(-window.x, -(height - window.y - window.height)));
    stack.push(CMatrix4::translation(-box.x, -box.y));
    stack.push(CMatrix4::translation(0.0, box.height));
    stack.push(context.matrix);
    const CMatrix4 matrix = stack.current();
    CPass* pass = CPass::current();
    if (reflecting_) {
        if (pass)
            pass->cut = true;
        return;
    }
    std::optional<CPass> outermost;
    if (!pass)
        pass = &outermost.emplace();
    wxBitmap shown;
    if (reflectionFits(context, matrix, window)) {
        shown = reflection_->bitmap;
    } else {
        // A reflection costs its pixels, each element its document draws into them, and a little of its own.
        const double cost = std::max(static_cast<double>(window.width) * window.height, smallestReflectionCost) +
                            static_cast<double>(document_->count()) * elementCost;
        if (!pass->spend(cost))
            return;
        const bool cutAround = pass->cut;
        pass->cut = false;
        {
            // Cleared however the drawing ends: a draw that raises must not leave the mirror reflecting for good.
            struct Reflecting {
                bool& flag;
                explicit Reflecting(bool& reflecting) : flag(reflecting) { flag = true; }
                ~Reflecting() { flag = false; }
            } reflecting{reflecting_};
            shown = renderReflection(context, matrix, window, height);
        }
        if (!pass->cut && shown.IsOk()) {
            if (!reflection_)
                pass->keep(this);
            reflection_ = std::make_unique<Reflection>(Reflection{matrix, window, context.decorationMode, context.flag,
                                                                  context.unitMode, context.zoom, shown});
        }
        pass->cut = pass->cut || cutAround;
    }
    if (shown.IsOk())
        context.dc->DrawBitmap(shown, devicePixel(box.x) + window.x, devicePixel(box.y) + window.y, false);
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
