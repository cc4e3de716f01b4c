#pragma once
#include "graphics/geometry/CDoublePoint.h"
#include "graphics/geometry/CDoubleRect.h"

#include <vector>

// The tile cache's grid in document space: cells of one tile size from the origin (0, 0) on, for non-negative
// columns and rows only, so that content left of or above the origin is never drawn.
namespace rollcast {

struct GridCell {
    long column = 0;
    long row = 0;
    bool operator==(const GridCell&) const = default;
};

/// Columns and rows beyond this are out of the grid's reach; a view there meets no cell.
constexpr long maxGridIndex = 1L << 24;

graphics::CDoubleRect cellRect(const GridCell& cell, const graphics::CDoublePoint& tileSize);

/// The cells that overlap the view strictly (touching is not enough), column by column and, within a column,
/// row by row. The walk covers only the cells under the view.
std::vector<GridCell> cellsInView(const graphics::CDoubleRect& view, const graphics::CDoublePoint& tileSize);

/// How many cells cellsInView would give at most, without walking them.
double cellCountBound(const graphics::CDoubleRect& view, const graphics::CDoublePoint& tileSize);

struct PixelPosition {
    long long x = 0;
    long long y = 0;
    bool operator==(const PixelPosition&) const = default;
};

/// Where a cell's tile goes on a target that shows the view: the grid origin's position is floored once and the
/// tiles are laid edge to edge from it, so that neighbours neither overlap nor leave a gap.
PixelPosition tilePosition(const GridCell& cell, const graphics::CDoubleRect& view, int pixelWidth, int pixelHeight,
                           double scale);

} // namespace rollcast
