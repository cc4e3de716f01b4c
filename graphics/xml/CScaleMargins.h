#pragma once

namespace graphics {

/// The nine-slice margins of an image, each with a factor.
struct CScaleMargins {
    double top = 0.0;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double topFactor = 0.0;
    double leftFactor = 0.0;
    double rightFactor = 0.0;
    double bottomFactor = 0.0;
};

} // namespace graphics
