/*
 * Turns the bytes of a Windows bitmap into 32-bit pixels in two steps that share one BmpLayout.
 * readBmpLayout checks the headers, chooses the channel masks, finds the colour table and measures
 * uncompressed pixel data against the file's length. decodeBmp then gives bytes and layout to a
 * Decoder, which takes either the plain-row path or the run-length path. The row path has no
 * bounds checks of its own and relies on that measurement, so the layout must come from the same
 * bytes; the run-length path checks its position as it goes.
 */
#include "graphics/imagefile/BmpDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace graphics {
namespace {

enum Compression { rgb = 0, rle8 = 1, rle4 = 2, bitFields = 3 };

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t largestHeaderSize = 124;
constexpr std::uint32_t opaque = 0xFF000000u;

// Little-endian read that yields 0 when the field would pass the end of the data, so a caller that
// must tell a missing field from a zero one has to check the length first.
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 2 <= b.size() ? b[at] | (b[at + 1] << 8) : 0;
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return at + 4 <= b.size() ? le16(b, at) | (le16(b, at + 2) << 16) : 0;
}

/// One channel of a bit-field pixel, widened or narrowed to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    // For the mask 0x03E0 the shift is 5 and bits is 5. A zero mask leaves bits at 0, which marks
    // the channel as absent.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask) {
            shift = std::countr_zero(mask);
            bits = std::min(32 - shift, static_cast<int>(std::bit_width(mask >> shift)));
        }
    }
    std::uint32_t value(std::uint32_t pixel) const {
        if (!bits)
            return 0;
        std::uint32_t v = (pixel & mask) >> shift;
        // Wider channels keep their top eight bits: a 10-bit value loses its lowest two.
        if (bits >= 8)
            return v >> (bits - 8);
        // Spread the few bits over the whole byte, so that a full channel is 255.
        std::uint32_t max = (1u << bits) - 1;
        // Adding max / 2 rounds to the nearest value: a 5-bit 16 becomes (4080 + 15) / 31 = 132,
        // and 31 becomes 255.
        return (v * 255 + max / 2) / max;
    }
};

class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, const BmpLayout& layout) : bytes_(bytes), layout_(layout) {
        out_.width = layout.width;
        out_.height = layout.height;
        // Everything starts as opaque black, since run-length data may skip pixels or end early
        // and put() then never reaches them.
        out_.pixels.assign(static_cast<std::size_t>(layout.width) * layout.height, opaque);
    }

    DecodedPixels run() {
        if (layout_.compression == rle8 || layout_.compression == rle4)
            runLengths(layout_.compression == rle4);
        else
            rows();
        // The pixels are moved out, so a decoder serves for one run only.
        return std::move(out_);
    }

private:
    std::uint32_t colour(std::uint32_t index) const {
        // A pixel may name an entry that the table does not have; it becomes black instead of
        // reading past the table.
        if (index >= static_cast<std::uint32_t>(layout_.paletteEntries))
            return opaque;
        std::size_t at = layout_.paletteOffset + index * layout_.paletteEntrySize;
        // Table entries are stored blue, green, red; a fourth byte, where the entry size is 4, is
        // ignored.
        return opaque | bytes_[at + 2] << 16 | bytes_[at + 1] << 8 | bytes_[at];
    }
    /// The pixel at column x of file row `row` (rows counted in the file's order).
    void put(int x, int row, std::uint32_t pixel) {
        // Run-length data can lead to positions outside the picture through deltas, so the limits
        // are tested here for both paths.
        if (x < 0 || x >= layout_.width || row < 0 || row >= layout_.height)
            return;
        // In a bottom-up file of height 10, file row 0 lands in output row 9.
        int y = layout_.topDown ? row : layout_.height - 1 - row;
        out_.pixels[static_cast<std::size_t>(y) * layout_.width + x] = pixel;
    }

    void rows() {
        const int bits = layout_.bitCount;
        // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits make (120 + 31) / 32 *
        // 4 = 16 bytes. readBmpLayout measures the data with the same formula, and the two must
        // stay in step.
        const std::size_t rowSize = (static_cast<std::size_t>(layout_.width) * bits + 31) / 32 * 4;
        Channel red(layout_.masks[0]), green(layout_.masks[1]), blue(layout_.masks[2]), alpha(layout_.masks[3]);
        bool anyAlpha = false;
        for (int row = 0; row < layout_.height; ++row) {
            const std::uint8_t* line = bytes_.data() + layout_.dataOffset + row * rowSize;
            for (int x = 0; x < layout_.width; ++x) {
                std::uint32_t pixel = opaque;
                if (bits <= 8) {
                    std::size_t bit = static_cast<std::size_t>(x) * bits;
                    // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 3
                    // starts at bit 12, so byte 1 is shifted by 0 and its low half is taken.
                    std::uint32_t index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                    pixel = colour(index);
                } else if (bits == 24) {
                    const std::uint8_t* p = line + 3 * x;
                    pixel = opaque | p[2] << 16 | p[1] << 8 | p[0];
                } else {
                    std::uint32_t raw = bits == 16 ? line[2 * x] | line[2 * x + 1] << 8
                                                   : line[4 * x] | line[4 * x + 1] << 8 | line[4 * x + 2] << 16 |
                                                         static_cast<std::uint32_t>(line[4 * x + 3]) << 24;
                    // Without an alpha mask each pixel is opaque; anyAlpha then stays false and
                    // the repair after the loop is not needed.
                    std::uint32_t a = alpha.bits ? alpha.value(raw) : 255;
                    anyAlpha = anyAlpha || (alpha.bits && a != 0);
                    pixel = a << 24 | red.value(raw) << 16 | green.value(raw) << 8 | blue.value(raw);
                }
                put(x, row, pixel);
            }
        }
        // A 32-bit picture whose alpha is zero everywhere was written without alpha.
        if (alpha.bits && !anyAlpha)
            for (std::uint32_t& pixel : out_.pixels)
                pixel |= opaque;
        out_.hasAlpha = alpha.bits && anyAlpha;
    }

    void runLengths(bool nibbles) {
        std::size_t at = layout_.dataOffset;
        const std::size_t end = bytes_.size();
        int x = 0, row = 0;
        // Picks pixel k's palette index: the whole byte, or with nibbles the high half for even k
        // and the low half for odd k. In a 4-bit run the two halves therefore alternate as two
        // colours.
        auto index = [&](std::uint8_t byte, int k) -> std::uint32_t {
            return nibbles ? (k % 2 ? byte & 0x0F : byte >> 4) : byte;
        };
        // The loop needs a full pair of bytes to go on, so data that ends without an end marker
        // simply stops the decoding and keeps what was drawn.
        while (at + 2 <= end && row < layout_.height) {
            const std::uint8_t count = bytes_[at], value = bytes_[at + 1];
            at += 2;
            if (count > 0) {
                // A run stops at the right edge and does not wrap; only an end-of-line or delta
                // code changes the row.
                for (int k = 0; k < count && x < layout_.width; ++k, ++x)
                    put(x, row, colour(index(value, k)));
                continue;
            }
            if (value == 0) { // end of line
                x = 0;
                ++row;
            } else if (value == 1) { // end of picture
                return;
            } else if (value == 2) { // delta
                if (at + 2 > end)
                    return;
                // The delta moves right and on in file order, which is upwards in the picture
                // because run-length files are bottom-up. The pixels passed over keep their
                // initial black.
                x += bytes_[at];
                row += bytes_[at + 1];
                at += 2;
            } else { // a literal run of `value` pixels, padded to a whole number of 16-bit words
                // Five 4-bit pixels take (5 + 1) / 2 = 3 bytes, and the step past the run below
                // rounds that up to 4.
                const std::size_t length = nibbles ? (value + 1) / 2 : value;
                if (at + length > end)
                    return;
                // x keeps counting past the right edge while nothing is drawn, and the position in
                // the data still moves by the whole run, so the next code is read from the right
                // place.
                for (int k = 0; k < value; ++k, ++x)
                    if (x < layout_.width)
                        put(x, row, colour(index(bytes_[at + (nibbles ? k / 2 : k)], k)));
                at += (length + 1) & ~std::size_t{1};
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    // Held by reference, as the bytes are held by a span: both must outlive the decoder, which
    // lives only for the call of decodeBmp.
    const BmpLayout& layout_;
    DecodedPixels out_;
};

} // namespace

std::optional<BmpLayout> readBmpLayout(std::span<const std::uint8_t> bytes, std::string& why) {
    auto refuse = [&](const char* reason) -> std::optional<BmpLayout> {
        why = reason;
        return std::nullopt;
    };
    // These 26 bytes cover the smallest header, so its fields can be read without another length
    // check; larger headers are checked once their size is known.
    if (bytes.size() < fileHeaderSize + coreHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return refuse("the bitmap's header is cut short");
    BmpLayout layout;
    const std::uint32_t headerSize = le32(bytes, 14);
    if (headerSize != coreHeaderSize && (headerSize < infoHeaderSize || headerSize > largestHeaderSize))
        return refuse("the bitmap's header has a size that no version has");
    if (fileHeaderSize + headerSize > bytes.size())
        return refuse("the bitmap's header is cut short");
    // 64 bits wide so that the most negative 32-bit height can be negated; it becomes 2^31 and is
    // then refused by the range check below.
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0;
    if (headerSize == coreHeaderSize) {
        width = le16(bytes, 18);
        height = static_cast<std::int16_t>(le16(bytes, 20));
        planes = le16(bytes, 22);
        layout.bitCount = static_cast<int>(le16(bytes, 24));
        // The short header's colour table has three bytes per entry, without the filler byte of
        // the later form.
        layout.paletteEntrySize = 3;
    } else {
        width = static_cast<std::int32_t>(le32(bytes, 18));
        height = static_cast<std::int32_t>(le32(bytes, 22));
        planes = le16(bytes, 26);
        layout.bitCount = static_cast<int>(le16(bytes, 28));
        layout.compression = static_cast<int>(le32(bytes, 30));
    }
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return refuse("the bitmap declares no pixels");
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    const int bits = layout.bitCount;
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return refuse("the bitmap has a pixel depth that no version has");
    switch (layout.compression) {
    case rgb:
        break;
    case rle8:
    case rle4:
        if (bits != (layout.compression == rle8 ? 8 : 4))
            return refuse("the bitmap's run-length coding does not match its pixel depth");
        if (layout.topDown)
            return refuse("the bitmap is run-length coded from the top down, which no version allows");
        break;
    case bitFields:
        if (bits != 16 && bits != 32)
            return refuse("the bitmap's bit fields do not match its pixel depth");
        break;
    default:
        return refuse("the bitmap's compression is not read (only plain, run-length and bit-field bitmaps are)");
    }
    if (bits == 16 || bits == 32) {
        if (layout.compression == bitFields) {
            // The masks follow a 40-byte header and are part of every later one.
            const std::size_t masksEnd = fileHeaderSize + infoHeaderSize + 12;
            // With a 40-byte header the masks lie beyond the part already checked, so bytes up to
            // offset 66 must be there; otherwise le32 would quietly supply zero masks.
            if (masksEnd > bytes.size())
                return refuse("the bitmap's bit fields are cut short");
            for (int i = 0; i < 3; ++i)
                layout.masks[i] = le32(bytes, fileHeaderSize + infoHeaderSize + 4 * i);
            // Only a header of 56 bytes or more holds the fourth mask. With a shorter one it stays
            // 0 and the picture decodes as opaque.
            if (headerSize >= infoHeaderSize + 16)
                layout.masks[3] = le32(bytes, fileHeaderSize + infoHeaderSize + 12);
        } else if (bits == 16) {
            layout.masks[0] = 0x7C00;
            layout.masks[1] = 0x03E0;
            layout.masks[2] = 0x001F;
        } else {
            layout.masks[0] = 0x00FF0000;
            layout.masks[1] = 0x0000FF00;
            layout.masks[2] = 0x000000FF;
            layout.masks[3] = 0xFF000000;
        }
        // A 16-bit pixel has no upper half, so mask bits there are cleared before Channel derives
        // its shift and width from them.
        if (bits == 16)
            for (std::uint32_t& mask : layout.masks)
                mask &= 0xFFFF;
    }
    // The colour table follows the header (and a 40-byte header's bit fields).
    std::size_t tableStart = fileHeaderSize + headerSize;
    if (headerSize == infoHeaderSize && layout.compression == bitFields)
        tableStart += 12;
    if (bits <= 8) {
        std::uint32_t used = headerSize == coreHeaderSize ? 0 : le32(bytes, 46);
        std::uint32_t most = 1u << bits;
        // Zero stands for a full table, and a count above what the depth can index is cut: at 4
        // bits, both 0 and 300 give 16.
        std::uint32_t entries = used == 0 || used > most ? most : used;
        std::size_t available = bytes.size() > tableStart ? (bytes.size() - tableStart) / layout.paletteEntrySize : 0;
        layout.paletteOffset = tableStart;
        // A table cut off by the end of the file keeps its whole entries only; colour() answers
        // black for the rest.
        layout.paletteEntries = static_cast<int>(std::min<std::size_t>(entries, available));
    }
    layout.dataOffset = le32(bytes, 10);
    if (layout.dataOffset < fileHeaderSize + headerSize || layout.dataOffset >= bytes.size())
        return refuse("the bitmap's pixels lie outside the file");
    // Run-length data has no length that follows from the picture's size, so it is not measured
    // here; runLengths watches the end of the data itself.
    if (layout.compression == rgb || layout.compression == bitFields) {
        // Floating point keeps the product of row size and height from wrapping round for huge
        // declared sizes, which would let a short file pass.
        const double rowSize = std::floor((static_cast<double>(layout.width) * bits + 31) / 32) * 4;
        if (rowSize * layout.height > static_cast<double>(bytes.size() - layout.dataOffset))
            return refuse("the bitmap's pixels are cut short");
    }
    return layout;
}

DecodedPixels decodeBmp(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
    return Decoder(bytes, layout).run();
}

} // namespace graphics
