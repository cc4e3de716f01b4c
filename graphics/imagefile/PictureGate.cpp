/*
 * Decides from the raw bytes whether a picture may go to a decoder, without decoding its pixels.
 * The leading bytes name the format, and the total size and the list of admitted formats are
 * checked. Then one inspector per format walks the structure, notes the declared size and refuses
 * what is malformed, and the size is held against the caller's pixel limit last. All steps write
 * into one verdict, where a refusal is a sentence that names the format. The same bytes and their
 * verdict then go to decoderInput, which makes the copy to decode and cuts a GIF after its first
 * frame.
 */
#include "graphics/imagefile/PictureGate.h"
#include "graphics/imagefile/BmpDecoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace graphics {
namespace {

using Bytes = std::span<const std::uint8_t>;

bool startsWith(Bytes bytes, std::string_view prefix, std::size_t at = 0) {
    // The length test comes first, so data shorter than the prefix gives false and is not read
    // past its end.
    return bytes.size() >= at + prefix.size() && std::memcmp(bytes.data() + at, prefix.data(), prefix.size()) == 0;
}

// None of these readers checks bounds: the caller must have made sure that all the bytes from `at`
// on are there.
std::uint32_t be16(Bytes b, std::size_t at) {
    return b[at] << 8 | b[at + 1];
}
std::uint32_t be32(Bytes b, std::size_t at) {
    // be16 already returns an unsigned value, so the top byte can move into bit 31 without signed
    // overflow.
    return be16(b, at) << 16 | be16(b, at + 2);
}
std::uint32_t le16(Bytes b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

struct Signature {
    std::string_view bytes;
    std::size_t at;
    PictureFormat format;
};
using namespace std::string_view_literals;
// Tried from the top, and the first match wins. The sv suffix takes the length from the literal,
// so zeros inside it count: the "II*" entry is four bytes long, its closing zero included.
constexpr Signature signatures[] = {
    {"\x89PNG\r\n\x1a\n"sv, 0, PictureFormat::png},
    {"\xff\xd8\xff"sv, 0, PictureFormat::jpeg},
    {"GIF87a"sv, 0, PictureFormat::gif},
    {"GIF89a"sv, 0, PictureFormat::gif},
    {"BM"sv, 0, PictureFormat::bmp},
    {"II*\0"sv, 0, PictureFormat::tiff},
    {"MM\0*"sv, 0, PictureFormat::tiff},
    {"8BPS"sv, 0, PictureFormat::psd},
    {"\0\0\1\0"sv, 0, PictureFormat::icon},
    {"\0\0\2\0"sv, 0, PictureFormat::icon},
    {"PF"sv, 0, PictureFormat::pfm},
    {"Pf"sv, 0, PictureFormat::pfm},
    {"/* XPM */"sv, 0, PictureFormat::xpm},
    {"#define"sv, 0, PictureFormat::xbm},
    {"FORM"sv, 0, PictureFormat::iff},
    {"ACON"sv, 8, PictureFormat::ani},
    {"WEBP"sv, 8, PictureFormat::webp},
    {"\x76\x2f\x31\x01"sv, 0, PictureFormat::exr},
    {"#?RADIANCE"sv, 0, PictureFormat::hdr},
    {"#?RGBE"sv, 0, PictureFormat::hdr},
    {"\0\0\0\x0cjP  "sv, 0, PictureFormat::jpeg2000},
    {"\xff\x4f\xff\x51"sv, 0, PictureFormat::jpeg2000},
    {"\x8bJNG"sv, 0, PictureFormat::jng},
    {"DDS "sv, 0, PictureFormat::dds},
    {"\x01\xda"sv, 0, PictureFormat::sgi},
    {"\x59\xa6\x6a\x95"sv, 0, PictureFormat::sunRaster},
};

// Writes a refusal into the verdict it was built on, so that verdict must outlive it and have its
// format set first. Calling it does not leave the inspector; each caller returns by itself. A
// second call replaces the first reason.
class Refusal {
public:
    explicit Refusal(PictureVerdict& verdict) : verdict_(verdict) {}
    PictureVerdict& operator()(const std::string& why) {
        verdict_.refusal = std::string(pictureFormatName(verdict_.format)) + " picture refused: " + why;
        return verdict_;
    }

private:
    PictureVerdict& verdict_;
};

void inspectPng(Bytes bytes, PictureVerdict& verdict, Refusal& refuse) {
    // The header chunk comes first: length 13, "IHDR", width, height.
    if (bytes.size() < 8 + 8 + 13 || be32(bytes, 8) != 13 || !startsWith(bytes, "IHDR", 12)) {
        refuse("its header chunk is missing");
        return;
    }
    // After the 8-byte signature come 4 bytes of length and 4 of type, so the width stands at 16
    // and the height at 20.
    std::uint32_t width = be32(bytes, 16), height = be32(bytes, 20);
    // The upper limit keeps the casts to int below from turning negative.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        refuse("it declares no pixels");
        return;
    }
    verdict.width = static_cast<int>(width);
    verdict.height = static_cast<int>(height);
}

bool isStartOfFrame(std::uint8_t marker) {
    // The three excluded markers lie in the same range but do not open a frame; 0xC4, for one,
    // carries Huffman tables.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the file marker by marker, from the two bytes after the start marker to the end marker.
// The frame supplies the size and must come before any scan. Once a scan has been seen, data that
// stops early is accepted; before that it is refused.
void inspectJpeg(Bytes bytes, PictureVerdict& verdict, Refusal& refuse) {
    std::size_t at = 2;
    int scans = 0;
    bool frame = false;
    while (true) {
        // Fill bytes may stand before a marker.
        while (at < bytes.size() && bytes[at] == 0xFF && at + 1 < bytes.size() && bytes[at + 1] == 0xFF)
            ++at;
        if (at + 2 > bytes.size()) {
            // A picture cut short in its scans is decoded as far as it goes; one cut before them is not a picture.
            if (!scans)
                refuse("it ends before its first scan");
            return;
        }
        if (bytes[at] != 0xFF) {
            refuse("its markers are out of step");
            return;
        }
        const std::uint8_t marker = bytes[at + 1];
        at += 2;
        if (marker == 0xD9)
            break;
        // These markers carry no length, so the two bytes after one would be wrongly taken for a
        // segment length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            refuse("a marker stands where a segment should");
            return;
        }
        // The length counts its own two bytes, so less than 2 is impossible. Past this test the
        // whole segment is known to lie inside the data, which the reads below rely on.
        if (at + 2 > bytes.size() || be16(bytes, at) < 2 || at + be16(bytes, at) > bytes.size()) {
            if (!scans)
                refuse("a segment runs past the end");
            return;
        }
        const std::size_t length = be16(bytes, at);
        if (isStartOfFrame(marker)) {
            // A second frame could declare another size after the first one was noted.
            if (frame) {
                refuse("it has two frames");
                return;
            }
            // Baseline, extended and progressive pictures of 8-bit samples only.
            if (marker > 0xC2) {
                refuse("its coding (lossless, hierarchical or arithmetic) is not read");
                return;
            }
            // The length is tested before the sample size is read. Eight bytes cover the length,
            // sample size, height, width and component count, up to at + 7.
            if (length < 8 || bytes[at + 2] != 8) {
                refuse("only 8-bit samples are read");
                return;
            }
            const std::uint32_t height = be16(bytes, at + 3), width = be16(bytes, at + 5);
            const int components = bytes[at + 7];
            if (width == 0 || height == 0) {
                refuse("it declares no pixels");
                return;
            }
            // Each component takes three bytes, so a three-component frame must be exactly 17
            // long. This also keeps the sampling loop inside the segment: its last read is at +
            // 15.
            if ((components != 1 && components != 3 && components != 4) ||
                length != 8 + 3 * static_cast<std::size_t>(components)) {
                refuse("its frame has an impossible number of components");
                return;
            }
            for (int c = 0; c < components; ++c) {
                // The upper four bits are the horizontal factor and the lower four the vertical
                // one: 0x21 means 2 by 1.
                const std::uint8_t sampling = bytes[at + 9 + 3 * c];
                if ((sampling >> 4) < 1 || (sampling >> 4) > 4 || (sampling & 15) < 1 || (sampling & 15) > 4) {
                    refuse("its sampling factors are out of range");
                    return;
                }
            }
            frame = true;
            verdict.width = static_cast<int>(width);
            verdict.height = static_cast<int>(height);
        }
        at += length;
        if (marker != 0xDA)
            continue;
        if (!frame) {
            refuse("a scan comes before the frame");
            return;
        }
        // A progressive picture can hold many tiny scans, each of which costs the decoder a pass
        // over the picture, so a limit on pixels alone does not bound the work.
        if (++scans > maxJpegScans) {
            refuse("it has more than " + std::to_string(maxJpegScans) + " scans");
            return;
        }
        // The coded data runs to the next marker that is neither a stuffed byte nor a restart.
        while (at + 1 < bytes.size() &&
               !(bytes[at] == 0xFF && bytes[at + 1] != 0 && !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)))
            ++at;
    }
    // Only the end marker leads here; the other ways out of the loop return directly.
    if (!frame || !scans)
        refuse("it has no frame or no scan");
}

/// Skips the data sub-blocks at `at`; false when they run past the end.
bool skipSubBlocks(Bytes bytes, std::size_t& at) {
    // A zero length byte ends the chain and leaves `at` just behind it: 02 aa bb 00 moves it by
    // four. A block that claims too much carries `at` past the end, which stops the loop and gives
    // false.
    while (at < bytes.size()) {
        const std::size_t length = bytes[at++];
        if (length == 0)
            return true;
        at += length;
    }
    return false;
}

/// Walks a picture's LZW codes as a decoder reads them (least significant bit first, across sub-blocks) up to the
/// end code, the end of the data or a full picture, and answers whether every code names a string the table
/// holds: a decoder takes them on trust and follows an unknown code into memory it never wrote.
bool validLzwCodes(Bytes bytes, std::size_t at, int codeSize, double pixels) {
    constexpr int maxCodes = 4096;
    // With a code size of 2, codes 0 to 3 are single pixels, 4 clears the table, 5 ends the data,
    // 6 is the first free entry and codes start 3 bits wide.
    const int clear = 1 << codeSize, end = clear + 1;
    // Only the length of each string is kept, not its pixels: that is enough to know how much of
    // the picture is filled.
    std::vector<std::uint32_t> lengths(maxCodes, 1);
    int width = codeSize + 1, next = clear + 2, previous = -1;
    std::uint32_t buffer = 0;
    int buffered = 0;
    std::size_t blockLeft = 0;
    double written = 0;
    while (written < pixels) {
        // At most 11 bits are waiting when a byte is added, so the 32-bit buffer cannot overflow.
        while (buffered < width) {
            if (blockLeft == 0) {
                if (at >= bytes.size() || bytes[at] == 0)
                    return true; // the data ends: a decoder stops here too
                blockLeft = bytes[at++];
                if (at + blockLeft > bytes.size())
                    return true;
            }
            buffer |= static_cast<std::uint32_t>(bytes[at++]) << buffered;
            buffered += 8;
            --blockLeft;
        }
        const int code = static_cast<int>(buffer & ((1u << width) - 1));
        buffer >>= width;
        buffered -= width;
        if (code == end)
            return true;
        if (code == clear) {
            width = codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        // A code may name a string already in the table, or the one about to be made from the previous code.
        if (code > next || (code == next && previous < 0))
            return false;
        // A code equal to next stands for the previous string with its own first pixel added,
        // hence one longer. With code size 2, the codes 4, 1, 6 write one pixel and then two.
        const std::uint32_t length = code < clear ? 1 : code == next ? lengths[previous] + 1 : lengths[code];
        written += length;
        // The first code after a clear has no previous string and so adds no entry. A full table
        // of 4096 stays as it is, at 12 bits, until the next clear.
        if (previous >= 0 && next < maxCodes) {
            lengths[next] = lengths[previous] + 1;
            ++next;
            // The width grows as soon as the next entry no longer fits: at 3 bits, next becoming 8
            // makes it 4. Growing a code earlier or later would misread all that follows.
            if (next > (1 << width) - 1 && width < 12)
                ++width;
        }
        previous = code;
    }
    return true;
}

// Steps over the screen descriptor, the global colour table and the extensions to the first
// picture, and checks only that one. What follows it is not looked at, and firstFrameEnd marks
// where it stops so that decoderInput can leave the rest out.
void inspectGif(Bytes bytes, PictureVerdict& verdict, Refusal& refuse) {
    if (bytes.size() < 13) {
        refuse("its screen descriptor is cut short");
        return;
    }
    const std::uint32_t screenWidth = le16(bytes, 6), screenHeight = le16(bytes, 8);
    std::size_t at = 13;
    // The low three bits give the table size as a power of two: 0 means 2 colours or 6 bytes, 7
    // means 256 colours or 768 bytes. A table that runs past the end is caught by the test at the
    // top of the loop.
    if (bytes[10] & 0x80)
        at += 3 * (2u << (bytes[10] & 7));
    while (true) {
        if (at >= bytes.size()) {
            refuse("it ends before its first picture");
            return;
        }
        const std::uint8_t block = bytes[at++];
        if (block == 0x21) {
            if (at >= bytes.size()) {
                refuse("an extension is cut short");
                return;
            }
            const std::uint8_t label = bytes[at++];
            // The decoder reads a graphic control block as exactly four bytes and a terminator.
            if (label == 0xF9 && (at + 6 > bytes.size() || bytes[at] != 4 || bytes[at + 5] != 0)) {
                refuse("its graphic control block has the wrong length");
                return;
            }
            if (!skipSubBlocks(bytes, at)) {
                refuse("an extension runs past the end");
                return;
            }
            continue;
        }
        if (block != 0x2C) {
            refuse(block == 0x3B ? "it holds no picture" : "a block of an unknown kind stands before its picture");
            return;
        }
        if (at + 9 > bytes.size()) {
            refuse("its picture descriptor is cut short");
            return;
        }
        // The first four bytes of the descriptor are the picture's position, so the width comes at
        // offset 4.
        const std::uint32_t width = le16(bytes, at + 4), height = le16(bytes, at + 6);
        const std::uint8_t flags = bytes[at + 8];
        at += 9;
        if (width == 0 || height == 0) {
            refuse("it declares no pixels");
            return;
        }
        if (flags & 0x80)
            at += 3 * (2u << (flags & 7));
        // A local colour table may have carried `at` past the end, and the code size byte must
        // still be there to read.
        if (at >= bytes.size()) {
            refuse("its picture is cut short");
            return;
        }
        // Codes of more than 12 bits are outside the format; the decoder's tables hold 4096 codes.
        const std::uint8_t codeSize = bytes[at++];
        if (codeSize < 2 || codeSize > 8) {
            refuse("its LZW code size is " + std::to_string(codeSize) + " (2 to 8 are allowed)");
            return;
        }
        // `at` goes in by value, so it still points to the first sub-block afterwards and
        // skipSubBlocks can walk the same data again.
        if (!validLzwCodes(bytes, at, codeSize, static_cast<double>(width) * height)) {
            refuse("its LZW data names codes that its table does not hold");
            return;
        }
        // validLzwCodes accepts data that stops early, so it is this walk that refuses a missing
        // terminator. It also leaves `at` where the frame ends.
        if (!skipSubBlocks(bytes, at)) {
            refuse("its picture data runs past the end");
            return;
        }
        // The larger of picture and screen is taken on each side, so a 10 x 10 picture on a 5000 x
        // 4000 screen counts as 20 million pixels against the limit.
        verdict.width = static_cast<int>(std::max(width, screenWidth));
        verdict.height = static_cast<int>(std::max(height, screenHeight));
        verdict.firstFrameEnd = at;
        return;
    }
}

void inspectBmp(Bytes bytes, PictureVerdict& verdict, Refusal& refuse) {
    std::string why;
    std::optional<BmpLayout> layout = readBmpLayout(bytes, why);
    if (!layout) {
        refuse(why);
        return;
    }
    verdict.width = layout->width;
    verdict.height = layout->height;
}

} // namespace

PictureFormat sniffPictureFormat(std::span<const std::uint8_t> bytes) {
    for (const Signature& signature : signatures)
        if (startsWith(bytes, signature.bytes, signature.at))
            return signature.format;
    // These two formats have no fixed signature long enough for the table: here a digit from 1 to
    // 7 follows the P.
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7')
        return PictureFormat::pnm;
    // A single leading byte proves little, so the version and encoding bytes must also hold values
    // that PCX uses.
    if (bytes.size() >= 4 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[2] <= 1)
        return PictureFormat::pcx;
    return PictureFormat::unknown;
}

// The names are string literals, so the pointer stays valid for good. A value outside the
// enumeration also gives "unknown".
const char* pictureFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::png:
        return "PNG";
    case PictureFormat::jpeg:
        return "JPEG";
    case PictureFormat::gif:
        return "GIF";
    case PictureFormat::bmp:
        return "BMP";
    case PictureFormat::tiff:
        return "TIFF";
    case PictureFormat::psd:
        return "PSD";
    case PictureFormat::icon:
        return "ICO/CUR";
    case PictureFormat::pnm:
        return "PNM";
    case PictureFormat::pfm:
        return "PFM";
    case PictureFormat::pcx:
        return "PCX";
    case PictureFormat::xpm:
        return "XPM";
    case PictureFormat::xbm:
        return "XBM";
    case PictureFormat::iff:
        return "IFF";
    case PictureFormat::ani:
        return "ANI";
    case PictureFormat::exr:
        return "OpenEXR";
    case PictureFormat::hdr:
        return "Radiance HDR";
    case PictureFormat::webp:
        return "WebP";
    case PictureFormat::jpeg2000:
        return "JPEG 2000";
    case PictureFormat::jng:
        return "JNG";
    case PictureFormat::dds:
        return "DDS";
    case PictureFormat::sgi:
        return "SGI";
    case PictureFormat::sunRaster:
        return "Sun raster";
    case PictureFormat::unknown:
        break;
    }
    return "unknown";
}

bool admittedOn(PictureFormat format, PictureRoad) {
    // Every road admits the same four: the formats whose decoders the module's own mutation runs hold to.
    return format == PictureFormat::png || format == PictureFormat::jpeg || format == PictureFormat::gif ||
           format == PictureFormat::bmp;
}

// The format is set before the first refusal because each message begins with its name. The cheap
// tests on size and format come before any walk through the data.
PictureVerdict inspectPicture(std::span<const std::uint8_t> bytes, PictureRoad road, double maxPixels) {
    PictureVerdict verdict;
    verdict.format = sniffPictureFormat(bytes);
    Refusal refuse(verdict);
    if (verdict.format == PictureFormat::unknown) {
        verdict.refusal = bytes.empty() ? "the picture is empty" : "the bytes are not a picture of a known format";
        return verdict;
    }
    if (bytes.size() > maxPictureBytes)
        return refuse("it is larger than " + std::to_string(maxPictureBytes >> 20) + " MB");
    if (!admittedOn(verdict.format, road))
        return refuse("the format is not read (PNG, JPEG, GIF and BMP are)");
    switch (verdict.format) {
    case PictureFormat::png:
        inspectPng(bytes, verdict, refuse);
        break;
    case PictureFormat::jpeg:
        inspectJpeg(bytes, verdict, refuse);
        break;
    case PictureFormat::gif:
        inspectGif(bytes, verdict, refuse);
        break;
    // Only BMP is left here, since admittedOn lets four formats through and three have their own
    // case. A format newly admitted there needs a case here too, or it would be inspected as a
    // BMP.
    default:
        inspectBmp(bytes, verdict, refuse);
        break;
    }
    // The product is compared as a floating-point limit, and only while the verdict is still
    // admitted, so that an inspector's own reason is not replaced.
    if (verdict.admitted() && verdict.pixels() > maxPixels)
        refuse(std::to_string(verdict.width) + " x " + std::to_string(verdict.height) + " pixels are more than " +
               std::to_string(static_cast<long long>(maxPixels)) + " allowed");
    return verdict;
}

// The verdict must come from these same bytes, as firstFrameEnd is used as an offset without
// another check. Formats other than GIF are copied whole.
std::vector<std::uint8_t> decoderInput(std::span<const std::uint8_t> bytes, const PictureVerdict& verdict) {
    if (verdict.format != PictureFormat::gif || verdict.firstFrameEnd == 0)
        return {bytes.begin(), bytes.end()};
    std::vector<std::uint8_t> input(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(verdict.firstFrameEnd));
    // The cut removed the file's own trailer, so one is added to close the shortened GIF.
    input.push_back(0x3B);
    // A picture of the first version is one frame to every decoder, even if its data puts it out of step.
    std::memcpy(input.data() + 3, "87a", 3);
    return input;
}

} // namespace graphics
