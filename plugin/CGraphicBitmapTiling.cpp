#include "plugin/CGraphicBitmapTiling.h"

#include "core/errors/CException.h"

#include <algorithm>
#include <utility>

namespace rollcast {
namespace {

[[noreturn]] void raiseCacheExceeded() {
    throw tavo::CError(tavo::String("Cache size exceeded for CGraphicBitmapTiling"));
}

} // namespace

CGraphicBitmapTiling::CGraphicBitmapTiling(RegionPainter painter, int pixelWidth, int pixelHeight,
                                           const graphics::CDoublePoint& tileSize, int maxTiles)
    : painter_(std::move(painter)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), maxTiles_(maxTiles),
      tileSize_(tileSize) {}

void CGraphicBitmapTiling::draw(const PixelTarget& target, const graphics::CDoubleRect& view) {
    update(view);
    blit(target, view);
    evict();
}

void CGraphicBitmapTiling::update(const graphics::CDoubleRect& view) {
    // The bound keeps the walk short for any view: more cells than the cache may hold are refused unwalked.
    if (cellCountBound(view, tileSize_) > maxCachedTiles)
        raiseCacheExceeded();
    std::vector<GridCell> fresh;
    for (const GridCell& cell : cellsInView(view, tileSize_))
        if (!contains(cellRect(cell, tileSize_)))
            fresh.push_back(cell);
    if (tiles_.size() + fresh.size() > static_cast<std::size_t>(maxCachedTiles))
        raiseCacheExceeded();
    for (const GridCell& cell : fresh) {
        Tile tile{cell, cellRect(cell, tileSize_), {}};
        tile.image.resize(pixelWidth_, pixelHeight_);
        painter_(tile.rect, tile.image);
        append(std::move(tile));
    }
}

void CGraphicBitmapTiling::draw(const PixelTarget& frame, const PixelImage* background,
                                const graphics::CDoubleRect& view) {
    update(view);
    composeFrame(frame, background, 0u, layers(view), opaqueAlpha);
    evict();
}

void CGraphicBitmapTiling::blit(const PixelTarget& target, const graphics::CDoubleRect& view) const {
    for (const Layer& layer : layers(view))
        blendImage(target, *layer.image, layer.x, layer.y, opaqueAlpha);
}

std::vector<Layer> CGraphicBitmapTiling::layers(const graphics::CDoubleRect& view) const {
    double scale = pixelWidth_ / tileSize_.x;
    std::vector<Layer> placed;
    for (const Tile& tile : tiles_) {
        if (!tile.rect.intersects(view))
            continue;
        PixelPosition at = tilePosition(tile.cell, view, pixelWidth_, pixelHeight_, scale);
        placed.push_back({&tile.image, at.x, at.y});
    }
    return placed;
}

void CGraphicBitmapTiling::evict() {
    if (tiles_.size() > static_cast<std::size_t>(std::max(maxTiles_, 0)))
        tiles_.erase(tiles_.begin(), tiles_.end() - std::max(maxTiles_, 0));
}

void CGraphicBitmapTiling::clear() {
    tiles_.clear();
}

bool CGraphicBitmapTiling::contains(const graphics::CDoubleRect& rect) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [&](const Tile& tile) { return tile.rect == rect; });
}

void CGraphicBitmapTiling::append(Tile tile) {
    tiles_.push_back(std::move(tile));
}

} // namespace rollcast
