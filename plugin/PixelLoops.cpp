#include "plugin/PixelLoops.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <emmintrin.h>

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

using LimitFactors = std::array<std::uint16_t, 256>;

std::uint32_t limited(std::uint32_t pixel, int limit, const LimitFactors& factors) {
    std::uint32_t alpha = alphaOf(pixel);
    if (alpha <= static_cast<std::uint32_t>(limit))
        return pixel;
    std::uint32_t factor = factors[alpha];
    auto scale = [factor](std::uint32_t channel) { return (channel * factor + 128u) >> 8; };
    return (static_cast<std::uint32_t>(limit) << 24) | (scale((pixel >> 16) & 0xFFu) << 16) |
           (scale((pixel >> 8) & 0xFFu) << 8) | scale(pixel & 0xFFu);
}

/// Two pixels in 16-bit lanes: each pixel's alpha copied into its four lanes.
__m128i broadcastAlpha(__m128i pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

/// Two premultiplied pixels over two others, in 16-bit lanes, rounded as `over`.
__m128i overLanes(__m128i source, __m128i destination) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    __m128i product = _mm_add_epi16(_mm_mullo_epi16(destination, _mm_sub_epi16(full, broadcastAlpha(source))), half);
    return _mm_add_epi16(source, _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8));
}

/// The factors of two pixels of these alphas, each in its pixel's four lanes.
__m128i pairFactor(const LimitFactors& factors, std::uint32_t firstAlpha, std::uint32_t secondAlpha) {
    auto f0 = static_cast<short>(factors[firstAlpha]), f1 = static_cast<short>(factors[secondAlpha]);
    return _mm_set_epi16(f1, f1, f1, f1, f0, f0, f0, f0);
}

/// Two pixels in 16-bit lanes brought down to alpha `limit` by their factors, as `limited`.
__m128i limitedLanes(__m128i source, __m128i factor, __m128i limit) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i scaled = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(source, factor), _mm_set1_epi16(128)), 8);
    __m128i alpha = _mm_min_epi16(broadcastAlpha(source), limit);
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, scaled), _mm_and_si128(alphaLanes, alpha));
}

/// Opaque pixels capped at alpha L are a mix of the source and what lies below: (s * L + d * (255 - L)) / 255,
/// rounded as `over` rounds.
std::uint32_t fadedOpaque(std::uint32_t source, std::uint32_t destination, std::uint32_t limit) {
    std::uint32_t inverse = 255u - limit;
    auto mix = [&](int shift) {
        std::uint32_t t = ((source >> shift) & 0xFFu) * limit + ((destination >> shift) & 0xFFu) * inverse + 128u;
        return ((t + (t >> 8)) >> 8) << shift;
    };
    return mix(0) | mix(8) | mix(16) | mix(24);
}

/// fadedOpaque for two pixels in 16-bit lanes: (t * 257) >> 16 is the same rounding as (t + (t >> 8)) >> 8.
__m128i fadedOpaqueLanes(__m128i source, __m128i destination, __m128i limit, __m128i inverse) {
    __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(source, limit), _mm_mullo_epi16(destination, inverse)),
                              _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

/// One pixel of blendRow.
std::uint32_t blendPixel(std::uint32_t pixel, std::uint32_t below, int limit, const LimitFactors& factors) {
    if (alphaOf(pixel) == 0)
        return below;
    if (alphaOf(pixel) == 255u && limit != opaqueAlpha)
        return fadedOpaque(pixel, below, static_cast<std::uint32_t>(limit));
    return over(limited(pixel, limit, factors), below);
}

bool aligned(const std::uint32_t* address) {
    return (reinterpret_cast<std::uintptr_t>(address) & 15u) == 0;
}

void store(std::uint32_t* out, __m128i pixels) {
    _mm_store_si128(reinterpret_cast<__m128i*>(out), pixels);
}

/// Columns [begin, end) of `out`: the source over `below`, capped at the limit. The vector loop stores to aligned
/// addresses.
void blendRow(std::uint32_t* out, const std::uint32_t* below, const std::uint32_t* source, int begin, int end,
              int limit, const LimitFactors& factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i limitLanes = _mm_set1_epi16(static_cast<short>(limit));
    const __m128i inverseLanes = _mm_set1_epi16(static_cast<short>(opaqueAlpha - limit));
    int x = begin;
    for (; x < end && !aligned(out + x); ++x)
        out[x] = blendPixel(source[x], below[x], limit, factors);
    for (; x + 4 <= end; x += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        __m128i alphas = _mm_srli_epi32(pixels, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) {
            if (out != below)
                store(out + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x)));
            continue;
        }
        if (limit == opaqueAlpha && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, opaque)) == 0xFFFF) {
            store(out + x, pixels);
            continue;
        }
        __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
        __m128i low = _mm_unpacklo_epi8(pixels, zero);
        __m128i high = _mm_unpackhi_epi8(pixels, zero);
        if (limit != opaqueAlpha) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, opaque)) == 0xFFFF) {
                // Opaque pixels, the most common in a page, mix with what lies below by one weight.
                store(out + x, _mm_packus_epi16(
                                   fadedOpaqueLanes(low, _mm_unpacklo_epi8(under, zero), limitLanes, inverseLanes),
                                   fadedOpaqueLanes(high, _mm_unpackhi_epi8(under, zero), limitLanes, inverseLanes)));
                continue;
            } else {
                low = limitedLanes(low, pairFactor(factors, source[x] >> 24, source[x + 1] >> 24), limitLanes);
                high = limitedLanes(high, pairFactor(factors, source[x + 2] >> 24, source[x + 3] >> 24), limitLanes);
            }
        }
        low = overLanes(low, _mm_unpacklo_epi8(under, zero));
        high = overLanes(high, _mm_unpackhi_epi8(under, zero));
        store(out + x, _mm_packus_epi16(low, high));
    }
    for (; x < end; ++x)
        out[x] = blendPixel(source[x], below[x], limit, factors);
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

namespace {

/// Transparent gaps shorter than this stay inside a mixed run, and opaque stretches shorter than this are blended
/// with it: a run of its own costs more than the vector loop spends on them.
constexpr int shortestRun = 32;

/// Appends a run to the row whose runs start at `rowFirst`, joining it to the row's last one when they touch and
/// are of one kind. A run of the row above is never joined: its end says nothing of this row.
void appendRun(std::vector<InkRun>& runs, std::size_t rowFirst, int begin, int end, bool opaque) {
    if (begin >= end)
        return;
    if (runs.size() > rowFirst && runs.back().end == begin && runs.back().opaque == opaque)
        runs.back().end = end;
    else
        runs.push_back({begin, end, opaque});
}

/// Four pixels from p on, as one register.
__m128i fourAt(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

/// Bit i set when pixel i of the four has alpha 0 (valid pixels: is 0).
int transparentMask(__m128i pixels) {
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_setzero_si128())));
}

/// Bit i set when pixel i of the four is opaque.
int opaqueMask(__m128i pixels) {
    return _mm_movemask_ps(
        _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(pixels, 24), _mm_set1_epi32(static_cast<int>(255)))));
}

constexpr int allFour = 0xF;

/// The first column from x on whose alpha is (transparent) or is not (!transparent) 0, or width.
int skipWhile(const std::uint32_t* row, int x, int width, bool transparent) {
    for (; x + 4 <= width; x += 4) {
        const int mask = transparentMask(fourAt(row + x));
        if (mask != (transparent ? allFour : 0))
            break;
    }
    while (x < width && (alphaOf(row[x]) == 0) == transparent)
        ++x;
    return x;
}

/// The first column from x on, below end, that is not opaque.
int skipOpaque(const std::uint32_t* row, int x, int end) {
    for (; x + 4 <= end; x += 4)
        if (opaqueMask(fourAt(row + x)) != allFour)
            break;
    while (x < end && alphaOf(row[x]) == 255u)
        ++x;
    return x;
}

/// The runs of one valid premultiplied row.
void findRuns(const std::uint32_t* row, int width, std::vector<InkRun>& runs) {
    const std::size_t rowFirst = runs.size();
    int x = skipWhile(row, 0, width, true);
    while (x < width) {
        // A stretch of ink, up to a gap long enough to leave out.
        int begin = x, end = x;
        while (x < width) {
            end = x = skipWhile(row, x, width, false);
            const int gap = x;
            x = skipWhile(row, x, width, true);
            if (x - gap >= shortestRun || x == width)
                break;
        }
        int mixed = begin;
        for (int i = begin; i < end;) {
            if (alphaOf(row[i]) != 255u) {
                ++i;
                continue;
            }
            const int j = skipOpaque(row, i, end);
            if (j - i >= shortestRun) {
                appendRun(runs, rowFirst, mixed, i, false);
                appendRun(runs, rowFirst, i, j, true);
                mixed = j;
            }
            i = j;
        }
        appendRun(runs, rowFirst, mixed, end, false);
    }
}

/// Valid premultiplied pixels: each channel at most the pixel's alpha, so a pixel without alpha becomes 0.
void sanitizeRow(std::uint32_t* out, const std::uint32_t* row, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = fourAt(row + x);
        __m128i alpha = _mm_srli_epi32(pixels, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_min_epu8(pixels, alpha));
    }
    for (; x < width; ++x) {
        const std::uint32_t alpha = alphaOf(row[x]);
        auto cap = [alpha](std::uint32_t channel) { return std::min(channel & 0xFFu, alpha); };
        out[x] = (alpha << 24) | (cap(row[x] >> 16) << 16) | (cap(row[x] >> 8) << 8) | cap(row[x]);
    }
}

} // namespace

void sanitizePremultiplied(std::uint32_t* top, std::ptrdiff_t stride, int width, int height, InkRows& ink) {
    sanitizePremultiplied(top, stride, top, stride, width, height, ink);
}

void sanitizePremultiplied(std::uint32_t* top, std::ptrdiff_t stride, const std::uint32_t* sourceTop,
                           std::ptrdiff_t sourceStride, int width, int height, InkRows& ink) {
    ink.clear(height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = top + y * stride;
        sanitizeRow(row, sourceTop + y * sourceStride, width);
        const std::size_t from = ink.runs.size();
        findRuns(row, width, ink.runs);
        ink.record(y, from);
    }
}

void takeSanitized(std::uint32_t* top, std::ptrdiff_t stride, std::uint32_t* sourceTop, std::ptrdiff_t sourceStride,
                   int width, int height, InkRows& ink, int firstInkRow) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = top + y * stride;
        std::uint32_t* source = sourceTop + y * sourceStride;
        sanitizeRow(row, source, width);
        std::memset(source, 0, static_cast<std::size_t>(width) * 4);
        const std::size_t from = ink.runs.size();
        findRuns(row, width, ink.runs);
        ink.record(firstInkRow + y, from);
    }
}

OpacityCap opacityCap(int limit) {
    OpacityCap cap;
    cap.limit = std::clamp(limit, 0, opaqueAlpha);
    for (int a = 0; a < 256; ++a)
        // The limit is at least 0, so an alpha above it is at least 1.
        // cppcheck-suppress zerodiv
        cap.factors[a] = static_cast<std::uint16_t>(a <= cap.limit ? 256 : (cap.limit * 256 + a / 2) / a);
    return cap;
}

void composeRow(std::uint32_t* out, const std::uint32_t* below, int width, const std::uint32_t* source, int sourceLeft,
                std::span<const InkRun> runs, const OpacityCap& cap) {
    bool copying = out != below;
    int done = 0;
    if (cap.limit != 0) {
        for (const InkRun& run : runs) {
            int begin = std::clamp(sourceLeft + run.begin, 0, width);
            int end = std::clamp(sourceLeft + run.end, begin, width);
            if (begin == end)
                continue;
            if (copying)
                std::memcpy(out + done, below + done, static_cast<std::size_t>(begin - done) * 4);
            const std::uint32_t* from = source + (begin - sourceLeft);
            if (run.opaque && cap.limit == opaqueAlpha)
                std::memcpy(out + begin, from, static_cast<std::size_t>(end - begin) * 4);
            else
                blendRow(out + begin, below + begin, from, 0, end - begin, cap.limit, cap.factors);
            done = end;
        }
    }
    if (copying)
        std::memcpy(out + done, below + done, static_cast<std::size_t>(width - done) * 4);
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
