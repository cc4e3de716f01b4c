#pragma once

namespace graphics {

/// The angle, truncated to whole degrees, is a multiple of 90 (so -180.5 and 90.9 are, 89.9 is not).
bool isMultipleOf90(double degrees);

} // namespace graphics
