/*
 * Finds which tiles of a grid a view touches and where each lands in pixels. The grid starts at
 * the origin and has no negative indices. Counting and listing share the same index ranges per
 * axis, so the count bounds the list's length without building it.
 */
#include "plugin/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace rollcast {
namespace {

// The default is the empty range: its count is 0 and a loop over it never runs.
struct IndexRange {
    long first = 0;
    long last = -1;
    long count() const { return last - first + 1; }
};

/// The grid indices whose cells start at or before the far edge and end after the near one.
IndexRange indexRange(double start, double extent, double cellSize) {
    double end = start + extent;
    // The negated comparisons also reject NaN, which a plain <= 0.0 would let through.
    if (!(cellSize > 0.0) || !std::isfinite(start) || !std::isfinite(end) || !(extent > 0.0) || end <= 0.0)
        return {};
    double first = std::max(std::floor(start / cellSize), 0.0);
    // A start of 150, extent of 350 and cell size of 100 give 1 to 5, although cell 5 only touches
    // the end at 500; cellsInView therefore tests each cell again.
    double last = std::floor(end / cellSize);
    if (!std::isfinite(last) || first > static_cast<double>(maxGridIndex))
        return {};
    return {static_cast<long>(first), static_cast<long>(std::min(last, static_cast<double>(maxGridIndex)))};
}

} // namespace

graphics::CDoubleRect cellRect(const GridCell& cell, const graphics::CDoublePoint& tileSize) {
    return {static_cast<double>(cell.column) * tileSize.x, static_cast<double>(cell.row) * tileSize.y, tileSize.x,
            tileSize.y};
}

double cellCountBound(const graphics::CDoubleRect& view, const graphics::CDoublePoint& tileSize) {
    IndexRange columns = indexRange(view.x, view.width, tileSize.x);
    IndexRange rows = indexRange(view.y, view.height, tileSize.y);
    return static_cast<double>(std::max(columns.count(), 0L)) * static_cast<double>(std::max(rows.count(), 0L));
}

std::vector<GridCell> cellsInView(const graphics::CDoubleRect& view, const graphics::CDoublePoint& tileSize) {
    IndexRange columns = indexRange(view.x, view.width, tileSize.x);
    IndexRange rows = indexRange(view.y, view.height, tileSize.y);
    std::vector<GridCell> cells;
    for (long column = columns.first; column <= columns.last; ++column)
        for (long row = rows.first; row <= rows.last; ++row)
            if (cellRect({column, row}, tileSize).intersects(view))
                cells.push_back({column, row});
    return cells;
}

PixelPosition tilePosition(const GridCell& cell, const graphics::CDoubleRect& view, int pixelWidth, int pixelHeight,
                           double scale) {
    // Only the view's offset is floored, and cells then step by whole pixels, so neighbours meet
    // without gaps: an offset of -12.5 with 256-pixel tiles puts columns 0 and 1 at -13 and 243.
    auto origin = [](double offset) {
        double floored = std::floor(offset);
        constexpr double reach = 1e15;
        return static_cast<long long>(std::clamp(std::isfinite(floored) ? floored : 0.0, -reach, reach));
    };
    return {origin(-view.x * scale) + static_cast<long long>(cell.column) * pixelWidth,
            origin(-view.y * scale) + static_cast<long long>(cell.row) * pixelHeight};
}

} // namespace rollcast
