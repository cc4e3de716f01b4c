/*
 * Composes a turn and a mirroring about a point with the transform a graphics context already has.
 */
#include "graphics/drawing/ElementTurn.h"
#include "graphics/geometry/Geometry.h"
#include <cmath>

namespace graphics {

namespace {
/// Turns below this many degrees are not applied.
constexpr double smallestTurn = 0.001;
} // namespace

void turnAbout(TEffectGraphicsContext& gc, const CDoublePoint& centre, double degrees, bool flipTopToBottom,
               bool flipLeftToRight) {
    wxGraphicsMatrix matrix = gc.CreateMatrix(1, 0, 0, 1, 0, 0);
    matrix.Concat(gc.GetTransform());
    // Later calls act on points first: the centre moves to the origin, mirroring and turning
    // follow, and this translation moves it back before the existing transform applies.
    matrix.Translate(centre.x, centre.y);
    if (std::abs(degrees) > smallestTurn)
        matrix.Rotate(degToRad(degrees));
    matrix.Scale(flipLeftToRight ? -1.0 : 1.0, flipTopToBottom ? -1.0 : 1.0);
    matrix.Translate(-centre.x, -centre.y);
    gc.SetTransform(matrix);
}

} // namespace graphics
