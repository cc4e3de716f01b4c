#pragma once
#include "plugin/PixelLoops.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace rollcast {

/// The most pixels a frame, tile, page or background may have (a 16384 x 4096 picture).
constexpr double maxImagePixels = 16384.0 * 4096.0;

/// Where a picture is drawn into: a first row, a signed stride in pixels, a size.
struct PixelTarget {
    std::uint32_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};

/// Some rows of a picture: the first and how many.
struct PixelRows {
    int first = 0;
    int count = 0;
    bool operator==(const PixelRows&) const = default;
};

/// Makes the elements of a vector without setting them, so that growing it writes nothing: the pages of a large
/// picture are then first touched where it is drawn, not all at once.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

/// Premultiplied pixels with each row's ink: a rendered tile, a page or a background. Rows are stored
/// bottom-up, as frames are, so that a composition walks every picture in the order of its addresses.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>> pixels;
    InkRows ink;

    /// Clear pixels of the size; throws std::bad_alloc when they do not fit in memory.
    void resize(int w, int h) {
        allocate(w, h);
        std::fill(pixels.begin(), pixels.end(), 0u);
    }
    /// Pixels of the size whose values are not set, and no ink: for a picture whose rows are each written before
    /// anything reads them. Throws std::bad_alloc when they do not fit in memory.
    void allocate(int w, int h) {
        // The old pixels go first, so that the two sizes never need memory at once.
        decltype(pixels)().swap(pixels);
        width = height = 0;
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        ink.clear(h);
        width = w;
        height = h;
    }
    std::uint32_t* top() { return pixels.data() + firstRowOffset(); }
    const std::uint32_t* top() const { return pixels.data() + firstRowOffset(); }
    std::ptrdiff_t stride() const { return -static_cast<std::ptrdiff_t>(width); }
    std::uint32_t* row(int y) { return top() + y * stride(); }
    const std::uint32_t* row(int y) const { return top() + y * stride(); }
    /// Where to draw into the picture.
    PixelTarget target() { return {top(), stride(), width, height}; }

private:
    std::ptrdiff_t firstRowOffset() const { return height > 0 ? static_cast<std::ptrdiff_t>(height - 1) * width : 0; }
};

/// Draws a premultiplied image with its top-left corner at (x, y) of the target, clipped to it, its opacity
/// capped at `limit`.
void blendImage(const PixelTarget& target, const PixelImage& image, long long x, long long y, int limit);

} // namespace rollcast
