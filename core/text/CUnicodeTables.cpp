#include "core/text/CUnicodeTables.h"

namespace tavo {

extern const int unicodeCodePointCount;
extern const int unicodeDeltaBlockCount;
extern const unsigned char unicodeLowerPageIndex[];
extern const int unicodeLowerPageIndexSize;
extern const unsigned char unicodeUpperPageIndex[];
extern const int unicodeUpperPageIndexSize;
extern const unsigned char unicodeTitlePageIndex[];
extern const int unicodeTitlePageIndexSize;
extern const unsigned char unicodeDeltaBlocks[];
extern const int unicodeDeltaBlocksSize;

namespace {

constexpr int singleValueLimit = 0x80;
constexpr int longRunMarker = 0xC0;
constexpr int runLengthMask = 0x3F;
constexpr int shortestLongRun = 65;

template <class Value, int width>
std::unique_ptr<Value[]> unpackRunLength(const unsigned char* data, std::int32_t length, std::int32_t outputCount) {
    if (!data || length < 0 || outputCount < 0)
        return nullptr;
    auto output = std::make_unique<Value[]>(static_cast<std::size_t>(outputCount) + 1);
    std::int32_t out = 0;
    std::int32_t in = 0;
    while (in < length) {
        if (out >= outputCount)
            return nullptr;
        const int control = data[in];
        std::int32_t run = 1;
        std::int32_t valueAt = in;
        if (control >= longRunMarker) {
            run = (control & runLengthMask) + 1;
            valueAt = in + 1;
        } else if (control >= singleValueLimit) {
            if (in + 1 >= length)
                return nullptr;
            run = (((control & runLengthMask) << 8) | data[in + 1]) + shortestLongRun;
            valueAt = in + 2;
        }
        if (valueAt + width > length || run > outputCount - out)
            return nullptr;
        Value value = width == 1 ? data[valueAt] : Value(data[valueAt] << 8 | data[valueAt + 1]);
        for (std::int32_t i = 0; i < run; ++i)
            output[out++] = value;
        in = valueAt + width;
    }
    if (out != outputCount)
        return nullptr;
    return output;
}

std::int16_t signExtend15(std::uint16_t value) {
    constexpr std::uint16_t low15 = 0x7FFF;
    constexpr std::uint16_t signBit = 0x4000;
    constexpr std::int32_t range15 = 0x8000;
    const std::int32_t v = value & low15;
    return static_cast<std::int16_t>((v & signBit) ? v - range15 : v);
}

} // namespace

std::unique_ptr<std::uint8_t[]> unpackRunLength8(const unsigned char* data, std::int32_t length,
                                                 std::int32_t outputCount) {
    return unpackRunLength<std::uint8_t, 1>(data, length, outputCount);
}

std::unique_ptr<std::uint16_t[]> unpackRunLength16(const unsigned char* data, std::int32_t length,
                                                   std::int32_t outputCount) {
    return unpackRunLength<std::uint16_t, 2>(data, length, outputCount);
}

void CUnicodeTables::clear() {
    count_ = 0;
    lowerPages_.reset();
    upperPages_.reset();
    titlePages_.reset();
    deltaPool_.reset();
}

bool CUnicodeTables::init(std::int32_t codePointCount, Packed lowerIndex, Packed upperIndex, Packed titleIndex,
                          Packed deltaBlocks, std::int32_t deltaBlockCount) {
    clear();
    if (codePointCount <= 0 || deltaBlockCount <= 0)
        return false;
    const std::int32_t pageCount = (codePointCount + pageSize - 1) / pageSize;
    auto deltas = unpackRunLength16(deltaBlocks.data, deltaBlocks.size, deltaBlockCount * pageSize);
    auto lower = unpackRunLength8(lowerIndex.data, lowerIndex.size, pageCount);
    auto upper = unpackRunLength8(upperIndex.data, upperIndex.size, pageCount);
    auto title = unpackRunLength8(titleIndex.data, titleIndex.size, pageCount);
    if (!deltas || !lower || !upper || !title)
        return false;
    for (std::int32_t page = 0; page < pageCount; ++page)
        if (lower[page] >= deltaBlockCount || upper[page] >= deltaBlockCount || title[page] >= deltaBlockCount)
            return false;

    deltaPool_ = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(deltaBlockCount) * pageSize);
    for (std::int32_t i = 0; i < deltaBlockCount * pageSize; ++i)
        deltaPool_[i] = signExtend15(deltas[i]);
    auto pagesOf = [&](const std::uint8_t* index) {
        auto pages = std::make_unique<const std::int16_t*[]>(pageCount);
        for (std::int32_t page = 0; page < pageCount; ++page)
            pages[page] = deltaPool_.get() + index[page] * pageSize;
        return pages;
    };
    lowerPages_ = pagesOf(lower.get());
    upperPages_ = pagesOf(upper.get());
    titlePages_ = pagesOf(title.get());
    count_ = codePointCount;
    return true;
}

const CUnicodeTables& unicodeTables() {
    static const CUnicodeTables tables = [] {
        CUnicodeTables built;
        built.init(unicodeCodePointCount, {unicodeLowerPageIndex, unicodeLowerPageIndexSize},
                   {unicodeUpperPageIndex, unicodeUpperPageIndexSize},
                   {unicodeTitlePageIndex, unicodeTitlePageIndexSize}, {unicodeDeltaBlocks, unicodeDeltaBlocksSize},
                   unicodeDeltaBlockCount);
        return built;
    }();
    return tables;
}

namespace {
// Build the tables while the library loads, before the host can call in.
[[maybe_unused]] const CUnicodeTables& builtAtLoad = unicodeTables();
} // namespace

} // namespace tavo
