#include "plugin/PixelLoops.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace rollcast {
namespace {

constexpr std::uint32_t evenChannels = 0x00FF00FFu;
constexpr std::uint32_t oddChannels = 0xFF00FF00u;
constexpr std::uint32_t halfInEvenChannels = 0x00800080u;

std::uint32_t alphaOf(std::uint32_t pixel) {
    return pixel >> 24;
}

/// Premultiplied source over destination: source + destination * (255 - source alpha) / 255, rounded, two
/// channels per multiplication.
std::uint32_t over(std::uint32_t source, std::uint32_t destination) {
    std::uint32_t inverse = 255u - alphaOf(source);
    std::uint32_t even = (destination & evenChannels) * inverse + halfInEvenChannels;
    even = ((even + ((even >> 8) & evenChannels)) >> 8) & evenChannels;
    std::uint32_t odd = ((destination >> 8) & evenChannels) * inverse + halfInEvenChannels;
    odd = (odd + ((odd >> 8) & evenChannels)) & oddChannels;
    return source + even + odd;
}

/// Fixed-point factors (16 bits) that bring a premultiplied pixel of alpha a down to alpha `limit`.
using LimitFactors = std::array<std::uint32_t, 256>;

LimitFactors limitFactors(int limit) {
    LimitFactors factors{};
    for (int a = 0; a < 256; ++a)
        factors[a] = a <= limit ? 65536u : (static_cast<std::uint32_t>(limit) << 16) / static_cast<std::uint32_t>(a);
    return factors;
}

std::uint32_t limited(std::uint32_t pixel, int limit, const LimitFactors& factors) {
    std::uint32_t alpha = alphaOf(pixel);
    if (alpha <= static_cast<std::uint32_t>(limit))
        return pixel;
    std::uint32_t factor = factors[alpha];
    auto scale = [factor](std::uint32_t channel) { return (channel * factor + 32768u) >> 16; };
    return (static_cast<std::uint32_t>(limit) << 24) | (scale((pixel >> 16) & 0xFFu) << 16) |
           (scale((pixel >> 8) & 0xFFu) << 8) | scale(pixel & 0xFFu);
}

} // namespace

void fillPixels(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, std::uint32_t value) {
    for (int y = 0; y < height; ++y)
        std::fill_n(top + y * stride, width, value);
}

void copyPixels(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
                int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(top + y * stride, sourceTop + y * sourceStride, static_cast<std::size_t>(width) * 4);
}

void sanitizePremultiplied(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, InkSpan* spans) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = top + y * stride;
        InkSpan span{width, 0};
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            std::uint32_t alpha = alphaOf(pixel);
            if (alpha == 0) {
                row[x] = 0;
                continue;
            }
            auto cap = [alpha](std::uint32_t channel) { return std::min(channel & 0xFFu, alpha); };
            row[x] = (alpha << 24) | (cap(pixel >> 16) << 16) | (cap(pixel >> 8) << 8) | cap(pixel);
            span.begin = std::min(span.begin, x);
            span.end = x + 1;
        }
        spans[y] = span.end == 0 ? InkSpan{} : span;
    }
}

void blendOver(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
               const InkSpan* spans, int sourceLeft, int width, int height, int limit) {
    limit = std::clamp(limit, 0, opaqueAlpha);
    if (limit == 0)
        return;
    LimitFactors factors = limitFactors(limit);
    for (int y = 0; y < height; ++y) {
        int begin = std::max(spans[y].begin - sourceLeft, 0);
        int end = std::min(spans[y].end - sourceLeft, width);
        std::uint32_t* row = top + y * stride;
        const std::uint32_t* source = sourceTop + y * sourceStride;
        if (limit == opaqueAlpha) {
            for (int x = begin; x < end; ++x) {
                std::uint32_t pixel = source[x];
                std::uint32_t alpha = alphaOf(pixel);
                if (alpha == 255u)
                    row[x] = pixel;
                else if (alpha != 0)
                    row[x] = over(pixel, row[x]);
            }
        } else {
            for (int x = begin; x < end; ++x) {
                std::uint32_t pixel = source[x];
                if (alphaOf(pixel) != 0)
                    row[x] = over(limited(pixel, limit, factors), row[x]);
            }
        }
    }
}

void tintGreyRamp(const std::uint8_t* rgb, std::uint8_t* out, std::size_t count, std::uint8_t red, std::uint8_t green,
                  std::uint8_t blue) {
    for (std::size_t i = 0; i < count; ++i) {
        unsigned level = rgb[3 * i];
        out[3 * i] = static_cast<std::uint8_t>((red * level) >> 8);
        out[3 * i + 1] = static_cast<std::uint8_t>((green * level) >> 8);
        out[3 * i + 2] = static_cast<std::uint8_t>((blue * level) >> 8);
    }
}

void opaqueFromStraight(std::uint32_t* out, const std::uint8_t* rgb, const std::uint8_t* alpha, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t a = alpha ? alpha[i] : 255u;
        auto channel = [a](std::uint32_t value) { return (value * a + 127u) / 255u; };
        out[i] = opaqueBlack | (channel(rgb[3 * i]) << 16) | (channel(rgb[3 * i + 1]) << 8) | channel(rgb[3 * i + 2]);
    }
}

} // namespace rollcast
