#pragma once
#include "core/object/CObject.h"
#include "graphics/geometry/CMatrix4.h"
#include <cstdint>
#include <map>
#include <vector>
#include <wx/string.h>

namespace graphics {

class CPaintContext;
class IGraphicListener;

/// Bits of an element's state word.
namespace StateBit {
enum : std::uint32_t {
    Initial = 1u << 0,
    Selected = 1u << 1,
    SecondDecoration = 1u << 2,
    OutlineShown = 1u << 4,
    Editable = 1u << 5,
};
}

/// Indexes of an element's flags. MirrorX flips the drawing top to bottom, MirrorY left to right.
namespace ElementFlag {
enum : int { MirrorX = 0, MirrorY = 1, Visible = 2, Count = 3 };
}

/// The geometry of an element: a centre, an unrotated size and a rotation in degrees (clockwise,
/// about the centre), with listeners told of every change of position, size, rotation and visibility.
class CGraphicBase : public tavo::CObject {
public:
    virtual wxString getName() const { return name_; }
    virtual wxString getDisplayName() const { return name_; }
    /// The unrotated top-left corner.
    virtual CDoublePoint getTopLeft() const;
    virtual void setTopLeft(double x, double y);
    virtual CDoublePoint getCenter() const { return centre_; }
    virtual void setCenter(const CDoublePoint& centre);
    virtual CDoublePoint getSize() const { return size_; }
    virtual void setSize(const CDoublePoint& size);
    /// Fits the turned element to a wanted axis-aligned extent.
    virtual void setBounds(const CDoublePoint& extent);
    /// The axis-aligned extent of the turned element.
    virtual CDoublePoint getRotatedExtent() const;
    /// Keeps whole degrees in [0, 360]; a non-finite angle becomes 0.
    virtual void setRotation(double degrees);
    virtual double getRotation() const { return rotation_; }
    virtual void setFlag(int index, bool value);
    virtual bool getFlag(int index) const;
    /// The axis-aligned box around the turned element.
    virtual CDoubleRect getBoundingRect() const;
    virtual CRectPolygon getPolygon() const;
    /// The corners of the turned element.
    virtual CRectPolygon getRotatedPolygon() const;
    virtual void draw(CPaintContext& context);
    virtual void setState(std::uint32_t state) { state_ = state; }
    virtual std::uint32_t getState() const { return state_; }
    virtual bool isSelected() const { return (state_ & StateBit::Selected) != 0; }
    virtual void setSelected(bool selected);
    virtual int getCursor() const { return -1; }
    virtual bool isEmpty() const { return false; }
    /// Fits the element to its bounding rectangle mapped by the matrix.
    virtual void applyTransform(const CMatrix4& matrix);
    virtual wxString getHint() const { return wxString(); }

    void addListener(IGraphicListener* listener);
    /// Removes every occurrence.
    void removeListener(IGraphicListener* listener);
    void notifyListeners();
    void setName(const wxString& name) { name_ = name; }
    bool isVisible() const { return flags_[ElementFlag::Visible]; }
    void setVisible(bool visible);
    bool isEditable() const { return (state_ & StateBit::Editable) != 0; }
    bool isOutlineShown() const { return (state_ & StateBit::OutlineShown) != 0; }
    bool isObliquelyRotated() const;

    /// A tag belongs to the element while its flag is true.
    std::map<wxString, bool>& tags() { return tags_; }
    const std::map<wxString, bool>& tags() const { return tags_; }

    /// The stored angle for a wanted one: truncated to whole degrees, then brought into [0, 360].
    static double normalizedRotation(double degrees);

protected:
    CGraphicBase() = default;
    CGraphicBase(const CGraphicBase&) = delete;
    CGraphicBase& operator=(const CGraphicBase&) = delete;

    // Direct access for the XML reader, which sets values without telling anybody.
    CDoublePoint centre_;
    CDoublePoint size_;
    wxString name_;
    double rotation_ = 0.0;
    std::uint32_t state_ = StateBit::Initial;
    bool flags_[ElementFlag::Count] = {false, false, true};
    std::map<wxString, bool> tags_;

private:
    std::vector<IGraphicListener*> listeners_;
};

} // namespace graphics
