#include "graphics/drawing/RightAngles.h"
#include <cmath>

namespace graphics {

bool isMultipleOf90(double degrees) {
    constexpr double quarterTurn = 90.0;
    return std::isfinite(degrees) && std::fmod(std::trunc(degrees), quarterTurn) == 0.0;
}

} // namespace graphics
