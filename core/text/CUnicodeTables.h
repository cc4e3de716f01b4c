#pragma once
#include "core/text/ICharEncoding.h"
#include <cstdint>
#include <memory>

namespace tavo {

/// The simple (one-to-one) case mappings of Unicode 4.0, unpacked from the run-length-packed
/// tables compiled into the library. Every ignore-case operation folds through toLower; no locale,
/// no special casing. While the tables are not built every code point maps to itself.
/// Pages of 512 code points share delta blocks, so the unpacked tables stay a few kilobytes.
class CUnicodeTables {
public:
    static constexpr std::int32_t pageSize = 512;

    /// One packed array with its byte length.
    struct Packed {
        const unsigned char* data;
        std::int32_t size;
    };

    /// Builds the tables from the packed page indexes (one block number per page) and delta blocks
    /// (512 big-endian values each); false, and empty tables, when any array fails to unpack.
    bool init(std::int32_t codePointCount, Packed lowerIndex, Packed upperIndex, Packed titleIndex, Packed deltaBlocks,
              std::int32_t deltaBlockCount);
    void clear();

    CodePoint toLower(CodePoint c) const { return map(lowerPages_.get(), c); }
    CodePoint toUpper(CodePoint c) const { return map(upperPages_.get(), c); }
    CodePoint toTitle(CodePoint c) const { return map(titlePages_.get(), c); }
    /// Code points covered, 0 while the tables are not built.
    std::int32_t count() const { return count_; }

private:
    CodePoint map(const std::int16_t* const* pages, CodePoint c) const {
        if (c >= static_cast<CodePoint>(count_))
            return c;
        return c + static_cast<CodePoint>(static_cast<std::int32_t>(pages[c >> 9][c & (pageSize - 1)]));
    }

    std::int32_t count_ = 0;
    std::unique_ptr<std::int16_t[]> deltaPool_;
    std::unique_ptr<const std::int16_t*[]> lowerPages_;
    std::unique_ptr<const std::int16_t*[]> upperPages_;
    std::unique_ptr<const std::int16_t*[]> titlePages_;
};

/// Run-length unpacking: a newly allocated array of exactly outputCount values, or null when the
/// input ends early, overruns the output or leaves data over.
std::unique_ptr<std::uint8_t[]> unpackRunLength8(const unsigned char* data, std::int32_t length,
                                                 std::int32_t outputCount);
std::unique_ptr<std::uint16_t[]> unpackRunLength16(const unsigned char* data, std::int32_t length,
                                                   std::int32_t outputCount);

/// The process-wide tables, built from the compiled data on first use (at the latest while the
/// library loads), so no static initialiser of another file can see them half made.
const CUnicodeTables& unicodeTables();

/// Ignore-case folding of one code point.
inline CodePoint foldCase(CodePoint c) {
    return unicodeTables().toLower(c);
}

} // namespace tavo
