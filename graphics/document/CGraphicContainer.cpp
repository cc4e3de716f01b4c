/*
 * Keeps shared elements in drawing order and passes drawing and transforms on to them. It
 * registers as a listener with each element it adds, so a change of geometry only marks the cached
 * box stale, and getBoundingBox computes it again when next asked. Reading builds a candidate for
 * each child node and lets the resource store decide which object is really used; writing hands
 * the elements to the store in list order.
 */
#include "graphics/document/CGraphicContainer.h"
#include "core/object/InterfaceCast.h"
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/document/IResourceStore.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/xml/XmlValues.h"

namespace graphics {

using namespace xml;

namespace {
constexpr int documentVersion = 1;
const wxString tableContentName = "table-content";
} // namespace

CGraphicContainer::CGraphicContainer() : xdatas_(createXDatas()) {}

// Elements are shared and may outlive the container, so it must withdraw as their listener before
// it goes.
CGraphicContainer::~CGraphicContainer() {
    ++updateDepth_;
    // This class's own clear: no override can run from the destructor.
    CGraphicContainer::clear();
    xdatas_.reset();
}

void CGraphicContainer::graphicChanged(CGraphicBase*) {
    boxValid_ = false;
}

void CGraphicContainer::beginUpdate() {
    ++updateDepth_;
}

void CGraphicContainer::endUpdate() {
    // Only the outermost call marks the box stale; a surplus call leaves the depth at 0 instead of
    // below it.
    if (--updateDepth_ <= 0) {
        updateDepth_ = 0;
        boxValid_ = false;
    }
}

void CGraphicContainer::updateBoundingBox() {
    box_ = CDoubleRect();
    if (!elements_.empty()) {
        // Starting from the first element rather than an empty box keeps the origin out of the
        // union. An empty container gets a default rectangle that counts as valid.
        CDoubleRect first = elements_.front()->getBoundingRect();
        CDoublePoint tl = first.anchor(0), br = first.anchor(1);
        for (const auto& element : elements_) {
            CDoubleRect r = element->getBoundingRect();
            tl = CDoublePoint::min(tl, r.anchor(0));
            br = CDoublePoint::max(br, r.anchor(1));
        }
        box_ = CDoubleRect::fromCorners(tl, br);
    }
    boxValid_ = true;
}

// Leaves the content box alone, which clear resets and fromXml reads anew.
void CGraphicContainer::releaseElements() {
    for (const auto& element : elements_)
        element->removeListener(this);
    elements_.clear();
    boxValid_ = false;
}

void CGraphicContainer::clear() {
    releaseElements();
    hasContentBox_ = false;
}

void CGraphicContainer::draw(CPaintContext& context) {
    for (const auto& element : elements_)
        if (element->isVisible())
            element->draw(context);
}

// The element must not be null. One added twice is listed, drawn and registered twice;
// removeListener later drops both registrations at once.
void CGraphicContainer::add(const tavo::P<CGraphicElement>& element) {
    elements_.push_back(element);
    element->addListener(this);
    graphicChanged(element.get());
}

CDoubleRect CGraphicContainer::getBoundingBox() {
    if (!boxValid_)
        updateBoundingBox();
    return box_;
}

CDoubleRect CGraphicContainer::getContentRect() {
    return hasContentBox_ ? contentBox_ : getBoundingBox();
}

void CGraphicContainer::drawRegion(CPaintContext& context, const CDoubleRect& region) {
    for (const auto& element : elements_)
        if (element->isVisible() && element->getInkRect(context).intersects(region))
            element->draw(context);
}

void CGraphicContainer::applyTransformToAll(const CMatrix4& matrix) {
    beginUpdate();
    for (const auto& element : elements_)
        element->applyTransform(matrix);
    endUpdate();
}

void CGraphicContainer::copyFrom(const CGraphicContainer& other) {
    if (&other == this)
        return;
    // The self check above matters here: copying from itself would end the listening while keeping
    // the elements.
    for (const auto& element : elements_)
        element->removeListener(this);
    elements_ = other.elements_;
    // The cached box comes along with its validity. Since this container does not listen to the
    // shared elements, their later changes do not mark it stale; an update pair does.
    boxValid_ = other.boxValid_;
    box_ = other.box_;
    hasContentBox_ = other.hasContentBox_;
    contentBox_ = other.contentBox_;
    name_ = other.name_;
    xdatas_ = other.xdatas_;
}

void CGraphicContainer::fromXml(wxXmlNode* node, IResourceInputStore* store) {
    beginUpdate();
    releaseElements();
    hasContentBox_ = readRect(node, "content-box", contentBox_);
    for (wxXmlNode* child : elementChildren(node)) {
        const wxString& name = child->GetName();
        bool isTableContent = name == tableContentName;
        if (!isTableContent && !isGraphicElementTypeName(name))
            continue;
        tavo::P<CGraphicElement> element;
        if (isTableContent) {
            element = newGraphicElementOfType(GraphicElementType::Table);
        } else {
            // An explicit "type-name" wins, then the type known to the store; only when both are
            // empty does the XML name of the node choose the kind.
            GraphicElementType type = GraphicTypeFromXml(name);
            wxString typeName;
            readString(child, "type-name", typeName);
            if (typeName.empty())
                typeName = store->readType(child);
            element = typeName.empty() ? newGraphicElementOfType(type) : CSheetItemFormat::NewInstance(typeName);
        }
        wxString readName = store->readType(child);
        if (readName.empty())
            readName = name;
        // The store may return an object read earlier under the same id instead of the fresh
        // element, so the result is what gets added.
        tavo::P<IReusableResource> read = store->readReusable(child, readName, element);
        add(tavo::P<CGraphicElement>(tavo::interfaceCastOrThrow<CGraphicElement>(read.get())));
    }
    if (wxXmlNode* xdata = findChild(node, "xdata")) {
        // A new set is made because copyFrom may have shared the old one with another container.
        // Without an "xdata" node the present set stays.
        xdatas_ = createXDatas();
        xdatas_->readXml(xdata, store);
    }
    endUpdate();
}

void CGraphicContainer::toXml(wxXmlNode* node, IResourceOutputStore* store) {
    writeInt(node, "version", documentVersion);
    // Recomputed first when stale. fromXml does not take this box back.
    writeRect(node, "bounding-box", getBoundingBox());
    if (hasContentBox_)
        writeRect(node, "content-box", contentBox_);
    for (const auto& element : elements_) {
        wxString xmlName = GraphicTypeToXml(element->getType());
        wxString typeName = element->getCustomTypeName();
        if (typeName.empty())
            typeName = xmlName;
        store->writeReusable(addChild(node, xmlName), typeName, element.get());
    }
    if (!xdatas_->isEmpty())
        xdatas_->writeXml(addChild(node, "xdata"), store);
}

tavo::P<CXDatas> CGraphicContainer::createXDatas() {
    return tavo::makeP<CXDatas>();
}

} // namespace graphics
