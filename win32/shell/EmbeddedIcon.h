#pragma once
#include "core/text/String.h"
#include <cstdint>
#include <vector>
#include <windows.h>

// The record an "embeddedresourceicon" URI carries: width and height as little-endian int32, then
// the rows of 32-bit pixels top-down, all as unpadded base64 text.

namespace tavo::win32 {

struct EmbeddedIconRecord {
    /// False for sizes that are negative or whose pixels would not fit in 2 GB.
    bool valid = true;
    std::int32_t width = 0;
    std::int32_t height = 0;
    /// The pixel bytes the record holds, at most width * height * 4.
    std::vector<std::uint8_t> pixels;
};

/// The width is |stride| / 4; each next row is stride bytes further on.
std::vector<std::uint8_t> packEmbeddedIconRecord(const void* pixels, std::int32_t stride, std::int32_t rows);
/// Sizes the data does not hold are 0.
EmbeddedIconRecord readEmbeddedIconRecord(const std::vector<std::uint8_t>& bytes);

/// The unpadded base64 characters followed by one NUL character.
String encodeEmbeddedIconText(const std::vector<std::uint8_t>& bytes);
/// Every character up to the first NUL counts as data.
std::vector<std::uint8_t> decodeEmbeddedIconText(const String& text);

struct PixelIcon {
    /// False when the bitmaps could not be made.
    bool allocated = false;
    /// What CreateIconIndirect gave, possibly null.
    HICON handle = nullptr;
};
/// An icon of the record's pixels over an all-zero mask; pixels the record lacks stay zero.
PixelIcon createIconFromPixels(const EmbeddedIconRecord& record);

} // namespace tavo::win32
