#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace graphics {

/// What a Windows bitmap file declares, checked against its own length.
struct BmpLayout {
    int width = 0;
    int height = 0; ///< always positive; `topDown` tells the row order
    bool topDown = false;
    int bitCount = 0;
    int compression = 0;
    std::uint32_t masks[4] = {};   ///< red, green, blue, alpha, for 16 and 32 bits per pixel
    std::size_t paletteOffset = 0; ///< where the colour table starts
    int paletteEntries = 0;        ///< entries present in the file
    int paletteEntrySize = 4;
    std::size_t dataOffset = 0;
};

/// The layout of a bitmap file, or why it cannot be read (an empty result sets `why`).
std::optional<BmpLayout> readBmpLayout(std::span<const std::uint8_t> bytes, std::string& why);

/// A decoded picture: straight-alpha 0xAARRGGBB pixels, rows top-down.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t> pixels;
};

/// Decodes a bitmap file of a layout that readBmpLayout gave. Runs, deltas and rows that the file declares beyond
/// the picture are cut at its edges; pixels that the file leaves out stay black.
DecodedPixels decodeBmp(std::span<const std::uint8_t> bytes, const BmpLayout& layout);

} // namespace graphics
