/*
 * Bounds frame sizes by estimated memory rather than by pixel count alone; the check and its
 * budget share one per-buffer estimate.
 */
#include "plugin/FrameBudget.h"

#include "plugin/PixelLoops.h"

#include <cstdint>

namespace rollcast {

namespace {

double bufferBytes(double pixels, double rows) {
    // Each buffer holds its pixels and, per row, where its ink runs start and at least one run.
    return pixels * sizeof(std::uint32_t) + rows * (sizeof(std::uint32_t) + sizeof(InkRun));
}

} // namespace

double frameBytesNeeded(int width, int height) {
    return frameSizedBuffers * bufferBytes(static_cast<double>(width) * height, height);
}

bool frameSizeRenders(int width, int height) {
    // maxFramePixels spread over maxFrameSide rows is the costliest shape accepted: 1024 x 16384
    // meets the budget exactly, while 4097 x 4096 still fits, because its fewer rows save more
    // than its extra 4096 pixels cost.
    static const double budget = frameSizedBuffers * bufferBytes(maxFramePixels, maxFrameSide);
    return width > 0 && height > 0 && width <= maxFrameSide && height <= maxFrameSide &&
           frameBytesNeeded(width, height) <= budget;
}

std::string frameSizeError(int width, int height) {
    std::string text = "invalid frame size " + std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0)
        return text;
    return text + ": frames have at most " + std::to_string(maxFrameSide) +
           " pixels a side and about 16.8 million pixels in all (4096 x 4096)";
}

} // namespace rollcast
