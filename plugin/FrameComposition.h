#pragma once
#include "graphics/geometry/CDoublePoint.h"
#include "graphics/geometry/CDoubleRect.h"
#include "plugin/PixelImage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rollcast {

class CGraphicBitmapTiling;

/// The band of the content shown at time t of duration T: it starts just above the content and ends just below
/// it, as wide as the view and with the content's left edge. None for a duration or time that gives no position.
std::optional<graphics::CDoubleRect> scrollView(const graphics::CDoubleRect& content,
                                                const graphics::CDoublePoint& viewSize, double duration, double t);

/// A premultiplied image placed on a frame with its top-left corner at (x, y).
struct Layer {
    const PixelImage* image = nullptr;
    long long x = 0;
    long long y = 0;
};

/// The background (where it does not reach, the clear pixel) with the layers over it in order, capped at `limit`.
/// Each frame row is written once from the background and its layer, the way edge-to-edge tiles and a page meet it;
/// a second layer in the same row is drawn over the first.
void composeFrame(const PixelTarget& frame, const PixelImage* background, std::uint32_t clearPixel,
                  const std::vector<Layer>& layers, int limit);

/// The frame holding the background alone, or transparent black without one.
void createCanvas(const PixelTarget& frame, const PixelImage* background);

/// The background, or transparent black without one; the view's tiles over it, when there are a renderer and a
/// view.
void renderScrollFrame(const PixelTarget& frame, const PixelImage* background, CGraphicBitmapTiling* renderer,
                       const std::optional<graphics::CDoubleRect>& view);

/// A paged frame: the page over the background, or over opaque black without one; on a transparent frame the page
/// alone. The page's opacity is capped at `alpha`; without a page the frame is the background alone.
void renderPageFrame(const PixelTarget& frame, const PixelImage* background, bool transparent, const PixelImage* page,
                     int alpha);

} // namespace rollcast
