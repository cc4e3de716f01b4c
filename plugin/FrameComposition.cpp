#include "plugin/FrameComposition.h"

#include "plugin/CGraphicBitmapTiling.h"

#include <cmath>

namespace rollcast {

void CFrameBuffer::resize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    pixels_.clear();
    width_ = height_ = 0;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    width_ = width;
    height_ = height;
}

PixelTarget CFrameBuffer::target() {
    if (pixels_.empty())
        return {};
    return {pixels_.data() + static_cast<std::ptrdiff_t>(height_ - 1) * width_, -static_cast<std::ptrdiff_t>(width_),
            width_, height_};
}

std::optional<graphics::CDoubleRect> scrollView(const graphics::CDoubleRect& content,
                                                const graphics::CDoublePoint& viewSize, double duration, double t) {
    double y = (content.height + viewSize.y) * (t / duration) + (content.y - viewSize.y);
    if (!(duration > 0.0) || !std::isfinite(y) || !std::isfinite(content.x))
        return std::nullopt;
    return graphics::CDoubleRect(content.x, y, viewSize.x, viewSize.y);
}

namespace {

void drawBackground(const PixelTarget& frame, const PixelImage* background, std::uint32_t clearPixel) {
    if (background && background->width >= frame.width && background->height >= frame.height) {
        copyImage(frame, *background);
        return;
    }
    fillPixels(frame.top, frame.stride, frame.width, frame.height, clearPixel);
    if (background)
        copyImage(frame, *background);
}

} // namespace

void composeScrollFrame(const PixelTarget& frame, const PixelImage* background, CGraphicBitmapTiling* renderer,
                        const std::optional<graphics::CDoubleRect>& view) {
    drawBackground(frame, background, 0u);
    if (renderer && view)
        renderer->draw(frame, *view);
}

void composePageFrame(const PixelTarget& frame, const PixelImage* background, bool transparent, const PixelImage* page,
                      int alpha) {
    if (transparent)
        fillPixels(frame.top, frame.stride, frame.width, frame.height, 0u);
    else
        drawBackground(frame, background, opaqueBlack);
    if (page)
        blendImage(frame, *page, 0, 0, alpha);
}

} // namespace rollcast
