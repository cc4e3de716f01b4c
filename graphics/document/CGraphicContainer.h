#pragma once
#include "core/object/P.h"
#include "graphics/document/CGraphicElement.h"
#include "graphics/document/CXData.h"
#include "graphics/document/IGraphicListener.h"
#include <vector>

class wxXmlNode;

namespace graphics {

class CPaintContext;
class IResourceInputStore;
class IResourceOutputStore;

/// An ordered list of elements (the drawing order), a cached bounding box, an optional content box
/// and the extra data. The container listens to the elements it adds or reads.
class CGraphicContainer : public IGraphicListener {
public:
    CGraphicContainer();
    ~CGraphicContainer() override;

    /// Marks the bounding box stale.
    void graphicChanged(CGraphicBase* changed) override;
    virtual void beginUpdate();
    /// The last one marks the bounding box stale.
    virtual void endUpdate();
    virtual void updateBoundingBox();
    /// Lets every element go and forgets the content box.
    virtual void clear();
    /// Every visible element in list order.
    virtual void draw(CPaintContext& context);

    void add(const tavo::P<CGraphicElement>& element);
    int count() const { return static_cast<int>(elements_.size()); }
    /// The index must be below count().
    tavo::P<CGraphicElement> elementAt(int index) const { return elements_[static_cast<size_t>(index)]; }
    /// The union of the elements' bounding rectangles, recomputed when stale; invisible ones count.
    CDoubleRect getBoundingBox();
    /// The content box when the document has one, otherwise the bounding box.
    CDoubleRect getContentRect();
    bool hasContentBox() const { return hasContentBox_; }
    void setContentBox(const CDoubleRect& box) {
        contentBox_ = box;
        hasContentBox_ = true;
    }
    /// Draws, in list order, the visible elements whose ink (getInkRect under the context) meets the region: every
    /// element that can paint a pixel of a picture of the region, so that pictures of neighbouring regions agree
    /// where they meet.
    void drawRegion(CPaintContext& context, const CDoubleRect& region);
    void applyTransformToAll(const CMatrix4& matrix);
    /// Shares the other's elements and extra data; does not listen to those elements.
    void copyFrom(const CGraphicContainer& other);
    /// Empties the container and reads it from the node; errors pass to the caller.
    void fromXml(wxXmlNode* node, IResourceInputStore* store);
    void toXml(wxXmlNode* node, IResourceOutputStore* store);
    static tavo::P<CXDatas> createXDatas();

    const wxString& getName() const { return name_; }
    void setName(const wxString& name) { name_ = name; }
    const tavo::P<CXDatas>& getXDatas() const { return xdatas_; }

private:
    void releaseElements();

    std::vector<tavo::P<CGraphicElement>> elements_;
    int updateDepth_ = 0;
    bool boxValid_ = false;
    CDoubleRect box_;
    bool hasContentBox_ = false;
    CDoubleRect contentBox_;
    wxString name_;
    tavo::P<CXDatas> xdatas_;
};

/// The top-level container that the rest of the system creates and passes around.
class CGraphicDocument : public CGraphicContainer {
public:
    static tavo::P<CGraphicDocument> create() { return tavo::makeP<CGraphicDocument>(); }
};

} // namespace graphics
