/*
 * Holds an element's placement as a centre, an unrotated size and an angle, and derives corners,
 * boxes and polygons from them on demand. setCenter, setSize, setRotation and setVisible store the
 * value first and then call notifyListeners, so a listener that asks back sees the new geometry;
 * setTopLeft, setBounds and applyTransform end in these setters. Flags set by index and state bits
 * change without a notification.
 */
#include "graphics/document/CGraphicBase.h"
#include "graphics/document/IGraphicListener.h"
#include "graphics/drawing/RightAngles.h"
#include "graphics/geometry/CMatrixStack.h"
#include "graphics/geometry/Geometry.h"
#include <cmath>

namespace graphics {

namespace {
constexpr double fullTurn = 360.0;
constexpr double smallestFittedSide = 1.0;
} // namespace

CDoublePoint CGraphicBase::getTopLeft() const {
    return centre_ - size_ * 0.5;
}

void CGraphicBase::setTopLeft(double x, double y) {
    setCenter({x + size_.x * 0.5, y + size_.y * 0.5});
}

void CGraphicBase::setCenter(const CDoublePoint& centre) {
    centre_ = centre;
    notifyListeners();
}

void CGraphicBase::setSize(const CDoublePoint& size) {
    size_ = size;
    notifyListeners();
}

// 725.9 truncates to 725 and gives 5, 720 gives 360, -90 gives 270 and -360 gives 0.
double CGraphicBase::normalizedRotation(double degrees) {
    double r = std::trunc(degrees);
    if (!std::isfinite(r))
        return 0.0;
    // Above a full turn, subtracting turns ends in (0, 360]; below zero, adding turns ends in [0, 360).
    if (r > fullTurn) {
        double rest = std::fmod(r, fullTurn);
        return rest == 0.0 ? fullTurn : rest;
    }
    if (r < 0.0) {
        double rest = std::fmod(r, fullTurn);
        return rest < 0.0 ? rest + fullTurn : 0.0;
    }
    // -0.5 truncates to negative zero; adding 0.0 turns that into plain zero.
    return r + 0.0;
}

void CGraphicBase::setRotation(double degrees) {
    rotation_ = normalizedRotation(degrees);
    notifyListeners();
}

// Adds the shadows of both sides on each axis: 100 by 40 turned by 90 degrees gives 40 by 100.
CDoublePoint CGraphicBase::getRotatedExtent() const {
    double a = degToRad(rotation_), c = std::cos(a), s = std::sin(a);
    return {std::fabs(size_.x * c) + std::fabs(size_.y * s), std::fabs(size_.x * s) + std::fabs(size_.y * c)};
}

void CGraphicBase::setBounds(const CDoublePoint& extent) {
    if (isMultipleOf90(rotation_)) {
        // Turning the extent back swaps its sides at 90 and 270 degrees; the signs that the turn
        // brings in are dropped.
        CDoublePoint v = transformVector(CMatrix4::rotationZ(degToRad(-rotation_)), extent);
        setSize({std::fabs(v.x), std::fabs(v.y)});
        return;
    }
    // Turn the current outline, stretch it along the document axes, and measure its new sides.
    CDoublePoint current = getRotatedExtent();
    // An extent of zero cannot be scaled to a wanted one, so that axis keeps its factor of 1.
    double sx = current.x != 0.0 ? extent.x / current.x : 1.0;
    double sy = current.y != 0.0 ? extent.y / current.y : 1.0;
    CMatrixStack stack;
    stack.push(CMatrix4::scaling(sx, sy));
    stack.push(CMatrix4::rotationZ(degToRad(rotation_)));
    CRectPolygon p = transformPolygon(stack.current(), CRectPolygon(CDoublePoint(), size_));
    // Unequal factors skew the outline, so only the lengths of two adjacent sides are kept and the
    // angle stays. At 45 degrees, a 10 by 10 element asked to double both extents becomes 20 by
    // 20.
    double width = length(p.point(CRectPolygon::BottomLeft) - p.point(CRectPolygon::BottomRight));
    double height = length(p.point(CRectPolygon::TopLeft) - p.point(CRectPolygon::BottomLeft));
    setSize({width < smallestFittedSide ? smallestFittedSide : width,
             height < smallestFittedSide ? smallestFittedSide : height});
}

void CGraphicBase::setFlag(int index, bool value) {
    if (index >= 0 && index < ElementFlag::Count)
        flags_[index] = value;
}

bool CGraphicBase::getFlag(int index) const {
    return index >= 0 && index < ElementFlag::Count && flags_[index];
}

CDoubleRect CGraphicBase::getBoundingRect() const {
    return CDoubleRect::fromCenter(centre_, getRotatedExtent());
}

CRectPolygon CGraphicBase::getPolygon() const {
    return CRectPolygon(getBoundingRect());
}

CRectPolygon CGraphicBase::getRotatedPolygon() const {
    CRectPolygon polygon =
        transformPolygon(CMatrix4::rotationZ(degToRad(rotation_)), CRectPolygon(CDoublePoint(), size_));
    polygon.offset(centre_.x, centre_.y);
    return polygon;
}

void CGraphicBase::draw(CPaintContext&) {}

void CGraphicBase::setSelected(bool selected) {
    setState(selected ? state_ | StateBit::Selected : state_ & ~std::uint32_t{StateBit::Selected});
}

void CGraphicBase::applyTransform(const CMatrix4& matrix) {
    // Taken before setCenter, because the box depends on the centre. Listeners hear twice: after
    // the move and after the resize.
    CDoubleRect r = transformRect(matrix, getBoundingRect());
    setCenter(r.center());
    setBounds({r.width, r.height});
}

void CGraphicBase::addListener(IGraphicListener* listener) {
    listeners_.push_back(listener);
}

void CGraphicBase::removeListener(IGraphicListener* listener) {
    // Walks backwards, so that erasing an entry does not shift those still to be checked.
    for (auto i = listeners_.size(); i-- > 0;)
        if (listeners_[i] == listener)
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
}

void CGraphicBase::notifyListeners() {
    // A listener may remove itself while it hears: walk a copy.
    std::vector<IGraphicListener*> listeners = listeners_;
    // A listener removed by another one during the walk is still called, so it must stay alive
    // until the walk ends.
    for (IGraphicListener* listener : listeners)
        listener->graphicChanged(this);
}

void CGraphicBase::setVisible(bool visible) {
    flags_[ElementFlag::Visible] = visible;
    notifyListeners();
}

bool CGraphicBase::isObliquelyRotated() const {
    return !isMultipleOf90(rotation_);
}

} // namespace graphics
