#pragma once
#include <wx/colour.h>

namespace graphics {

/// The two colours of a shape's gradient; ok says whether it is used.
struct CGradient {
    wxColour start;
    wxColour end;
    bool ok = false;
};

} // namespace graphics
