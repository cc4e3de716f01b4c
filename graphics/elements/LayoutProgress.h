#pragma once
#include <cstddef>

namespace graphics {

/// How far the layout of a buffer has come down: its first `paragraphs` top-level paragraphs are laid out, as
/// a layout of the whole would lay them out, and those below are not yet.
struct LayoutProgress {
    size_t paragraphs = 0;
    bool started = false;
    bool complete = false;
    /// The bottom of the last paragraph laid out, in layout pixels.
    int bottom = 0;
};

} // namespace graphics
