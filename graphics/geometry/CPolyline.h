#pragma once
#include "graphics/geometry/CRectPolygon.h"
#include <wx/gdicmn.h>

namespace graphics {

/// An outline for the toolkit's line drawing: each point kept exact and truncated to integers.
class CPolyline {
public:
    static constexpr int capacity = 20;

    /// The four corners and the first again: a closed outline of five points.
    static CPolyline fromPolygon(const CRectPolygon& polygon);

    void add(const CDoublePoint& p);
    int count() const { return count_; }
    CDoublePoint point(int i) const { return exact_[i]; }
    /// For wxDC::DrawLines with count().
    const wxPoint* points() const { return device_; }
    wxPoint* points() { return device_; }

private:
    CDoublePoint exact_[capacity];
    wxPoint device_[capacity];
    int count_ = 0;
};

} // namespace graphics
