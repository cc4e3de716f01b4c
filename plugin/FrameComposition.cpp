/*
 * Builds frames row by row. The scroll and page functions choose what lies below and what goes on
 * top, and composeFrame writes the rows, except that a scroll frame with both a renderer and a
 * view is handed whole to the tiling. The first layer in a row reads the background or clear
 * pixels and writes the frame; later ones blend in place.
 */
#include "plugin/FrameComposition.h"

#include "plugin/CGraphicBitmapTiling.h"

#include <cmath>

namespace rollcast {

std::optional<graphics::CDoubleRect> scrollView(const graphics::CDoubleRect& content,
                                                const graphics::CDoublePoint& viewSize, double duration, double t) {
    // With content 1000 high at y = 0, a view 200 high and a duration of 10, y is -200 at t = 0,
    // 400 at t = 5 and 1000 at t = 10. A zero duration gives infinity or NaN here, and the test
    // below turns it into no view.
    double y = (content.height + viewSize.y) * (t / duration) + (content.y - viewSize.y);
    if (!(duration > 0.0) || !std::isfinite(y) || !std::isfinite(content.x))
        return std::nullopt;
    return graphics::CDoubleRect(content.x, y, viewSize.x, viewSize.y);
}

void composeFrame(const PixelTarget& frame, const PixelImage* background, std::uint32_t clearPixel,
                  const std::vector<Layer>& layers, int limit) {
    OpacityCap cap = opacityCap(limit);
    std::vector<std::uint32_t> clearRow(static_cast<std::size_t>(frame.width), clearPixel);
    // A background smaller than the frame (its size changed after opening) is completed row by row.
    bool partial = background && background->width < frame.width;
    // Starts as clear pixels; each row overwrites just the background's columns, so those to the
    // right stay clear.
    std::vector<std::uint32_t> completed(partial ? clearRow : std::vector<std::uint32_t>{});
    // Rows go in the order of their addresses (frames and pictures alike are stored bottom-up): walking memory
    // downwards costs twice as much.
    bool bottomUp = frame.stride < 0;
    for (int i = 0; i < frame.height; ++i) {
        int y = bottomUp ? frame.height - 1 - i : i;
        std::uint32_t* out = frame.top + static_cast<std::ptrdiff_t>(y) * frame.stride;
        const std::uint32_t* below = clearRow.data();
        if (background && y < background->height) {
            const std::uint32_t* row = background->row(y);
            below = row;
            if (partial) {
                std::copy(row, row + background->width, completed.begin());
                below = completed.data();
            }
        }
        bool drawn = false;
        for (const Layer& layer : layers) {
            long long row = y - layer.y;
            // Past this test layer.x lies between minus the image's width and the frame's width,
            // so narrowing it to int below loses nothing.
            if (row < 0 || row >= layer.image->height || layer.x >= frame.width || layer.x + layer.image->width <= 0)
                continue;
            // composeRow fills the full width, gaps in the ink included, so a layer without ink in
            // this row still counts as drawn.
            composeRow(out, drawn ? out : below, frame.width, layer.image->row(static_cast<int>(row)),
                       static_cast<int>(layer.x), layer.image->ink.row(static_cast<int>(row)), cap);
            drawn = true;
        }
        if (!drawn)
            std::copy(below, below + frame.width, out);
    }
}

void createCanvas(const PixelTarget& frame, const PixelImage* background) {
    composeFrame(frame, background, 0u, {}, opaqueAlpha);
}

void renderScrollFrame(const PixelTarget& frame, const PixelImage* background, CGraphicBitmapTiling* renderer,
                       const std::optional<graphics::CDoubleRect>& view) {
    if (renderer && view)
        renderer->draw(frame, background, *view);
    else
        createCanvas(frame, background);
}

void renderPageFrame(const PixelTarget& frame, const PixelImage* background, bool transparent, const PixelImage* page,
                     int alpha) {
    std::vector<Layer> layers;
    if (page)
        layers.push_back({page, 0, 0});
    if (transparent)
        composeFrame(frame, nullptr, 0u, layers, alpha);
    else
        composeFrame(frame, background, opaqueBlack, layers, alpha);
}

} // namespace rollcast
