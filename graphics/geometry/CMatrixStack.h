#pragma once
#include "graphics/geometry/CMatrix4.h"
#include <deque>

namespace graphics {

/// Composes transforms: the matrix pushed last acts first on a point. There is no pop; build a new stack.
class CMatrixStack {
public:
    /// Saves the current matrix, then current = m x current.
    void push(const CMatrix4& m);
    const CMatrix4& current() const { return current_; }

private:
    CMatrix4 current_;
    std::deque<CMatrix4> saved_;
};

} // namespace graphics
