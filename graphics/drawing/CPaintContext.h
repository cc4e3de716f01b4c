#pragma once
#include "core/object/P.h"
#include "graphics/drawing/TEffectGraphicsContext.h"
#include "graphics/geometry/CDoubleRect.h"
#include "graphics/geometry/CMatrix4.h"
#include <array>
#include <wx/dc.h>

namespace graphics {

/// How an element's drawing is decorated: the final rendering, the editing views (outlines, frames,
/// placeholders), and the view with the table grid.
namespace decoration {
constexpr int final = 0;
constexpr int editing = 1;
constexpr int editingWithSlices = 2;
constexpr int tableGrid = 5;
} // namespace decoration

/// How text and images turn millimetres into pixels: by the target's resolution or by the context's zoom.
namespace unitMode {
constexpr int resolution = 0;
constexpr int zoom = 1;
} // namespace unitMode

/// What an element's draw receives: the target DC (not owned), the matrix from document units to device
/// pixels and the view settings. A plain value, copied freely.
struct CPaintContext {
    CPaintContext(wxDC* dc, int mode) : dc(dc), mode(mode) {}

    /// A context for another DC that keeps this one's matrix, areas and view settings.
    CPaintContext derive(wxDC* otherDC, int otherMode) const {
        CPaintContext result(*this);
        result.dc = otherDC;
        result.mode = otherMode;
        return result;
    }

    wxDC* dc;
    CMatrix4 matrix = CMatrix4::zero();
    /// Drawing areas in device pixels, carried for the caller; no drawing reads them.
    std::array<CDoubleRect, 3> areas{};
    bool flag = false;
    int decorationMode = decoration::final;
    int mode;
    int unitMode = unitMode::resolution;
    double zoom = 1.0;
    /// When set, images draw their turned bitmap through it instead of a graphics context of their own.
    tavo::P<TEffectGraphicsContext> presetGraphicsContext;
};

} // namespace graphics
