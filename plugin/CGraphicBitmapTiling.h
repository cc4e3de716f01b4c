#pragma once
#include "graphics/geometry/CDoublePoint.h"
#include "graphics/geometry/CDoubleRect.h"
#include "plugin/FrameComposition.h"
#include "plugin/PixelImage.h"
#include "plugin/TileGrid.h"

#include <functional>
#include <vector>

namespace rollcast {

/// Draws a view of a document from cached tiles, so a scrolling frame costs blits, not renders. The tiles lie on
/// a fixed grid in document units; each is rendered once while it stays among the most recent ones, in bands of
/// rows as they come into view, so that a frame draws about as much as it newly shows.
class CGraphicBitmapTiling {
public:
    /// Renders some rows of a document region's picture at the tile's pixel size into the same rows of the image,
    /// writing every pixel of them and their ink: the image may hold an evicted tile's pixels.
    using RegionPainter = std::function<void(const graphics::CDoubleRect& region, PixelImage& into, PixelRows rows)>;

    struct Tile {
        GridCell cell;
        graphics::CDoubleRect rect;
        /// Rows of bands not drawn yet hold no ink.
        PixelImage image;
        std::vector<bool> drawnBands;
    };

    /// How many rows a tile's bands have for a tile of that height: an eighth of it, in whole groups of 8 rows so
    /// that hatched patterns keep their phase from band to band.
    static int bandRows(int pixelHeight);

    /// The most tiles an update may leave in the cache.
    static constexpr int maxCachedTiles = 40;

    CGraphicBitmapTiling(RegionPainter painter, int pixelWidth, int pixelHeight, const graphics::CDoublePoint& tileSize,
                         int maxTiles);

    /// update, blit, evict.
    void draw(const PixelTarget& target, const graphics::CDoubleRect& view);
    /// update, then the frame composed of the background (transparent without one) and the tiles, then evict.
    void draw(const PixelTarget& frame, const PixelImage* background, const graphics::CDoubleRect& view);
    /// Appends a tile for each cell under the view that is not cached yet, then renders the bands of the tiles
    /// under the view that the view shows and that are not drawn yet. Raises tavo::CError when the cache would hold
    /// more than maxCachedTiles, before rendering anything.
    void update(const graphics::CDoubleRect& view);
    /// Draws the cached tiles that overlap the view, oldest first, over what the target holds.
    void blit(const PixelTarget& target, const graphics::CDoubleRect& view) const;
    /// The cached tiles that overlap the view, oldest first, where they go on a target that shows it.
    std::vector<Layer> layers(const graphics::CDoubleRect& view) const;
    /// Drops the oldest tiles down to the maximum.
    void evict();
    void clear();
    bool contains(const graphics::CDoubleRect& rect) const;
    void append(Tile tile);

    const std::vector<Tile>& tiles() const { return tiles_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

private:
    /// Evicted images kept for new tiles: as many as one update renders at most with the plug-in's view.
    static constexpr std::size_t maxSpareImages = 4;
    /// How much tile memory the constructor makes ready (at least one tile's).
    static constexpr double preparedTileBytes = 64.0 * 1024 * 1024;

    /// An image of the pixel size for a new tile: a spare one when there is one.
    PixelImage takeImage();
    /// The rows of a tile that fall on a target showing the view.
    PixelRows shownRows(const Tile& tile, const graphics::CDoubleRect& view) const;
    /// Draws the bands that meet the rows and are not drawn yet, each run of neighbours in one call.
    void drawBands(Tile& tile, PixelRows rows);

    std::vector<Tile> tiles_;
    std::vector<PixelImage> spare_;
    RegionPainter painter_;
    int pixelWidth_;
    int pixelHeight_;
    int maxTiles_;
    int bandRows_;
    graphics::CDoublePoint tileSize_;
};

} // namespace rollcast
