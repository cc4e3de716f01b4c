#include "plugin/CGraphicBitmapTiling.h"

#include "core/errors/CException.h"

#include <algorithm>
#include <cmath>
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
      bandRows_(bandRows(pixelHeight)), tileSize_(tileSize) {
    // The pixels of the tiles that the cache will hold are made now, not while frames wait for them (a new buffer
    // faults on every page of its first write), as far as they stay within a modest amount of memory.
    const double tileBytes = static_cast<double>(pixelWidth) * pixelHeight * sizeof(std::uint32_t);
    if (pixelWidth <= 0 || pixelHeight <= 0 || tileBytes > maxImagePixels * sizeof(std::uint32_t))
        return;
    const auto prepared = static_cast<std::size_t>(
        std::clamp(preparedTileBytes / tileBytes, 1.0, static_cast<double>(std::max(maxTiles, 0) + 1)));
    for (std::size_t i = 0; i < prepared; ++i) {
        spare_.emplace_back();
        spare_.back().resize(pixelWidth, pixelHeight);
    }
}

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
    // The oldest tiles that the eviction after this frame will drop go now, before new ones are rendered, unless
    // the frame still shows them: after a seek the cache never holds the old tiles and the new ones at once.
    const auto kept = static_cast<std::size_t>(std::max(maxTiles_, 0));
    std::size_t doomed = tiles_.size() + fresh.size() > kept ? tiles_.size() + fresh.size() - kept : 0;
    for (auto tile = tiles_.begin(); tile != tiles_.end() && doomed > 0; --doomed) {
        if (tile->rect.intersects(view)) {
            ++tile;
            continue;
        }
        if (spare_.size() < maxSpareImages)
            spare_.push_back(std::move(tile->image));
        tile = tiles_.erase(tile);
    }
    for (const GridCell& cell : fresh) {
        Tile tile{cell, cellRect(cell, tileSize_), takeImage(), {}};
        tile.image.ink.clear(tile.image.height);
        tile.drawnBands.assign(static_cast<std::size_t>((pixelHeight_ + bandRows_ - 1) / bandRows_), false);
        append(std::move(tile));
    }
    for (const GridCell& cell : cellsInView(view, tileSize_)) {
        auto tile = std::find_if(tiles_.begin(), tiles_.end(), [&](const Tile& t) { return t.cell == cell; });
        if (tile != tiles_.end())
            drawBands(*tile, shownRows(*tile, view));
    }
    // Spares left over wait for the next new tiles, as many as the cache holds besides its tiles.
    const std::size_t room = static_cast<std::size_t>(std::max(maxTiles_, 0)) + 1;
    if (tiles_.size() + spare_.size() > room)
        spare_.resize(room > tiles_.size() ? room - tiles_.size() : 0);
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
    const auto kept = static_cast<std::size_t>(std::max(maxTiles_, 0));
    if (tiles_.size() <= kept)
        return;
    const auto gone = tiles_.begin() + static_cast<std::ptrdiff_t>(tiles_.size() - kept);
    // The evicted tiles' pixels serve the next new tiles: a frame that renders tiles then writes into memory
    // already in use, instead of a fresh buffer whose every page faults on its first write.
    for (auto tile = tiles_.begin(); tile != gone && spare_.size() < maxSpareImages; ++tile)
        spare_.push_back(std::move(tile->image));
    tiles_.erase(tiles_.begin(), gone);
}

void CGraphicBitmapTiling::clear() {
    tiles_.clear();
    spare_.clear();
}

int CGraphicBitmapTiling::bandRows(int pixelHeight) {
    const long long eighth = (std::max(pixelHeight, 1) + 7LL) / 8;
    return static_cast<int>((eighth + 7) / 8 * 8);
}

PixelRows CGraphicBitmapTiling::shownRows(const Tile& tile, const graphics::CDoubleRect& view) const {
    const double scale = pixelWidth_ / tileSize_.x;
    const PixelPosition at = tilePosition(tile.cell, view, pixelWidth_, pixelHeight_, scale);
    // A target shows as many rows as a tile has, or as the view covers when that is more.
    long long targetRows = pixelHeight_;
    const double viewRows = std::ceil(view.height * scale);
    if (std::isfinite(viewRows) && viewRows > static_cast<double>(targetRows))
        targetRows = static_cast<long long>(std::min(viewRows, 1e15));
    const long long height = pixelHeight_;
    const long long first = std::clamp(-at.y, 0LL, height);
    const long long end = std::clamp(targetRows - at.y, first, height);
    return {static_cast<int>(first), static_cast<int>(end - first)};
}

void CGraphicBitmapTiling::drawBands(Tile& tile, PixelRows rows) {
    if (rows.count <= 0)
        return;
    const int bands = static_cast<int>(tile.drawnBands.size());
    const int last = std::min(bands - 1, static_cast<int>((rows.first + rows.count - 1LL) / bandRows_));
    // A run of bands in one call draws each element that crosses them once, and spends one budget of reflections
    // on them, as the whole tile would.
    for (int band = rows.first / bandRows_; band <= last;) {
        if (tile.drawnBands[static_cast<std::size_t>(band)]) {
            ++band;
            continue;
        }
        int end = band;
        while (end <= last && !tile.drawnBands[static_cast<std::size_t>(end)])
            ++end;
        const int first = band * bandRows_;
        painter_(tile.rect, tile.image, {first, std::min(end * bandRows_, pixelHeight_) - first});
        std::fill(tile.drawnBands.begin() + band, tile.drawnBands.begin() + end, true);
        band = end;
    }
}

PixelImage CGraphicBitmapTiling::takeImage() {
    while (!spare_.empty()) {
        PixelImage image = std::move(spare_.back());
        spare_.pop_back();
        if (image.width == pixelWidth_ && image.height == pixelHeight_)
            return image;
    }
    // A tile's rows are drawn before they are shown, band by band: its pages are touched band by band too.
    PixelImage image;
    image.allocate(pixelWidth_, pixelHeight_);
    return image;
}

bool CGraphicBitmapTiling::contains(const graphics::CDoubleRect& rect) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [&](const Tile& tile) { return tile.rect == rect; });
}

void CGraphicBitmapTiling::append(Tile tile) {
    tiles_.push_back(std::move(tile));
}

} // namespace rollcast
