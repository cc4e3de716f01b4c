#pragma once
#include "core/object/P.h"
#include "graphics/document/CGraphicBase.h"
#include "graphics/document/GraphicElementType.h"
#include "graphics/document/IReusableResource.h"
#include <map>
#include <vector>

namespace graphics {

/// The base of every element kind: a process-wide unique id, links to outside content, hit tests
/// and the part of the XML form that every kind shares.
class CGraphicElement : public CGraphicBase, public IReusableResource {
public:
    ~CGraphicElement() override;

    wxString getDisplayName() const override;
    /// The hint, or the "double click" prompt for an empty editable element without one.
    wxString getHint() const override;

    /// Inside the turned rectangle, left and top edges included.
    virtual bool containsPoint(double x, double y) const;
    /// True where the element, drawn with the context's matrix, leaves the pixel (almost) transparent.
    virtual bool isTransparentAt(double x, double y, const CPaintContext& context);
    /// A new element of the same kind and content, with an id of its own.
    virtual tavo::P<CGraphicElement> clone() const = 0;
    /// Copies the content of another element (not its id, hint, listeners or mask); other objects are ignored.
    virtual void copyFrom(const tavo::IBase* other);
    virtual GraphicElementType getType() const = 0;
    /// Empty for every kind of this library: the XML name of the type is then written as "type".
    virtual wxString getCustomTypeName() const = 0;
    virtual void setColoured(bool coloured) { coloured_ = coloured; }
    virtual bool isColoured() const { return coloured_; }
    virtual void setHint(const wxString& hint) { hint_ = hint; }
    /// The hint as set, without the prompt of an empty element.
    const wxString& getStoredHint() const { return hint_; }
    virtual void clearContent() {}
    /// Geometric overlap of circles, rectangles and shapes; every other pair gives false.
    virtual bool overlaps(const CGraphicElement& other) const;
    /// The box, in document units, that holds every pixel the element can paint through the context (its matrix,
    /// its DC, its view settings): where it draws beyond its bounding rectangle (pens, heads, ticks, text that
    /// runs over) included. No area when it paints nothing. A region draws the elements whose ink meets it. Here:
    /// the bounding rectangle, when it has area or the view draws outlines.
    virtual CDoubleRect getInkRect(const CPaintContext& context) const;

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;
    std::int64_t getUniqueId() const override { return uniqueId_; }

    const wxString& getContentId() const { return contentId_; }
    void setContentId(const wxString& id) { contentId_ = id; }
    int getContentIndex() const { return contentIndex_; }
    void setContentIndex(int index) { contentIndex_ = index; }
    const wxString& getTextId() const { return textId_; }
    void setTextId(const wxString& id) { textId_ = id; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    /// A group holds the element while its flag is true.
    std::map<int, bool>& groups() { return groups_; }
    const std::map<int, bool>& groups() const { return groups_; }
    /// Makes the next isTransparentAt render the element again.
    void dropTransparencyMask();

protected:
    CGraphicElement();

    /// Builds a new element of kind T that copies this one: what every kind's clone does.
    template <class T>
    tavo::P<CGraphicElement> cloneAs() const {
        tavo::P<T> copy = T::create();
        copy->copyFrom(this);
        return copy;
    }

private:
    std::int64_t uniqueId_;
    bool coloured_ = true;
    bool modified_ = false;
    wxString contentId_;
    int contentIndex_ = 0;
    wxString textId_;
    wxString hint_;
    std::map<int, bool> groups_;
    /// One alpha byte per pixel of the element as last drawn for a hit test, and where it was drawn.
    std::vector<unsigned char> mask_;
    CDoubleRect maskRect_;
};

} // namespace graphics
