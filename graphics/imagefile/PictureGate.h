#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graphics {

/// Picture formats told apart by their first bytes. Only the first four are ever decoded; the others are named so
/// that a refusal can say what it refused.
enum class PictureFormat {
    unknown,
    png,
    jpeg,
    gif,
    bmp,
    tiff,
    psd,
    icon,
    pnm,
    pfm,
    pcx,
    xpm,
    xbm,
    iff,
    ani,
    exr,
    hdr,
    webp,
    jpeg2000,
    jng,
    dds,
    sgi,
    sunRaster,
};

/// Every way by which bytes reach a decoder.
enum class PictureRoad {
    background,  ///< the "bt_image" file, decoded for the frame's background
    elementFile, ///< the file an image element names
    attachment,  ///< the bytes an image element carries
    richText,    ///< a picture inside rich text
    gradient,    ///< the skin folder's gradient.png
    skin,        ///< the skin manager's named bitmaps
};

/// The most pixels one picture, or all the pictures of one document together, may decode to (64 Mi pixels).
constexpr double maxPicturePixels = 16384.0 * 4096.0;
/// The most pixels, and the longest side, of a picture in rich text.
constexpr double maxRichTextPixels = 2048.0 * 2048.0;
constexpr int maxRichTextSide = 4096;
/// The largest picture file or attachment that is read at all.
constexpr std::size_t maxPictureBytes = std::size_t{64} << 20;
/// The most scans a JPEG may have (a progressive picture has about ten).
constexpr int maxJpegScans = 64;

/// What the gate decided for some bytes on one road.
struct PictureVerdict {
    PictureFormat format = PictureFormat::unknown;
    int width = 0;
    int height = 0;
    /// Empty when the bytes may be decoded; otherwise why not, in a sentence.
    std::string refusal;
    /// For GIF: the length of the bytes up to and with the first picture; the decoder is given only these and a
    /// trailer, marked as a picture of one frame.
    std::size_t firstFrameEnd = 0;

    bool admitted() const { return refusal.empty(); }
    double pixels() const { return static_cast<double>(width) * height; }
};

/// The format that the bytes' signature shows, whatever the name or extension says.
PictureFormat sniffPictureFormat(std::span<const std::uint8_t> bytes);

/// A short name of the format for messages ("PNG", "OpenEXR").
const char* pictureFormatName(PictureFormat format);

/// Whether the format is decoded on the road at all.
bool admittedOn(PictureFormat format, PictureRoad road);

/// The one decision for every road: the format by content, whether the road admits it, its declared size against
/// `maxPixels`, and the structure its decoder relies on (lengths, code sizes, scans), all before any decoder runs.
PictureVerdict inspectPicture(std::span<const std::uint8_t> bytes, PictureRoad road,
                              double maxPixels = maxPicturePixels);

/// The bytes to hand the decoder for an admitted verdict: the bytes themselves, or for a GIF its first frame alone.
std::vector<std::uint8_t> decoderInput(std::span<const std::uint8_t> bytes, const PictureVerdict& verdict);

} // namespace graphics
