/*
 * Keeps a running product in which a newly pushed matrix becomes the left factor.
 */
#include "graphics/geometry/CMatrixStack.h"

namespace graphics {

void CMatrixStack::push(const CMatrix4& m) {
    saved_.push_back(current_);
    current_ = multiply(m, current_);
}

} // namespace graphics
