/*
 * Loads a picture file into a 32-bit FreeImage bitmap and paints it, fitted and with filled
 * margins, into a caller's buffer. load() runs the chain: loadFile inspects and decodes the bytes,
 * readMetadata fills the tag maps, the orientation found there decides the turn, and computeLayout
 * derives the fitted rectangle that copyTo and getImageRect use. The bitmap kept between calls is
 * dib_, owned by the reader and freed by unload. setSize belongs before load, since the JPEG size
 * hint and the layout take the requested size at that time.
 */
#include "graphics/imagefile/CFreeImageReader.h"
#include "graphics/imagefile/CError.h"
#include "graphics/imagefile/FreeImageLibrary.h"
#include "graphics/imagefile/ImageLayout.h"
#include "graphics/imagefile/ImageScaling.h"
#include "graphics/imagefile/PictureLoading.h"
#include <algorithm>
#include <cstring>
#include <utility>

#include <windows.h>

#include <FreeImage.h>

namespace freeimage {

namespace {

constexpr int bytesPerPixel = 4;
constexpr int loadFailedCode = 0;
constexpr int sizeHintShift = 16; // FreeImage's JPEG flag: decode reduced towards the size in the high word

// The metadata models a load reads, in this order.
constexpr FREE_IMAGE_MDMODEL metadataModels[] = {FIMD_EXIF_MAIN, FIMD_EXIF_EXIF, FIMD_IPTC};

// Owns a FreeImage bitmap until it is handed on.
struct BitmapOwner {
    FIBITMAP* bitmap = nullptr;
    explicit BitmapOwner(FIBITMAP* owned) : bitmap(owned) {}
    ~BitmapOwner() {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
    // Copying is ruled out because two owners would unload the same bitmap twice.
    BitmapOwner(const BitmapOwner&) = delete;
    BitmapOwner& operator=(const BitmapOwner&) = delete;
    FIBITMAP* release() { return std::exchange(bitmap, nullptr); }
    // Takes ownership of other, which may be null after a failed FreeImage call; the owner is then
    // empty and later steps are skipped.
    void reset(FIBITMAP* other) {
        if (bitmap)
            FreeImage_Unload(bitmap);
        bitmap = other;
    }
};

std::string wideToUtf8(const std::wstring& text) {
    // Three bytes per UTF-16 unit are enough: a surrogate pair is two units but only four bytes.
    // Text that is empty or cannot be converted gives an empty string.
    std::string result(3 * text.size() + 2, '\0');
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                                             static_cast<int>(result.size()), nullptr, nullptr);
    result.resize(length > 0 ? length : 0);
    return result;
}

// The first value of an integer tag, sign- or zero-extended by its type; none for other types.
std::optional<std::int64_t> integerValue(FITAG* tag) {
    const void* value = FreeImage_GetTagValue(tag);
    if (!value)
        return std::nullopt;
    switch (FreeImage_GetTagType(tag)) {
    case FIDT_BYTE:
        return *static_cast<const std::uint8_t*>(value);
    case FIDT_SHORT:
        return *static_cast<const std::uint16_t*>(value);
    case FIDT_LONG:
        return *static_cast<const std::uint32_t*>(value);
    case FIDT_SBYTE:
        return *static_cast<const std::int8_t*>(value);
    case FIDT_SSHORT:
        return *static_cast<const std::int16_t*>(value);
    case FIDT_SLONG:
        return *static_cast<const std::int32_t*>(value);
    default:
        return std::nullopt;
    }
}

} // namespace

CFreeImageReader::CFreeImageReader(std::wstring path) : path_(std::move(path)) {
    // FreeImage has to be ready before any member calls it, so the library is started with the
    // object, not with the first load.
    startLibrary();
}

CFreeImageReader::~CFreeImageReader() {
    // This class's own unload: no override can run from the destructor.
    CFreeImageReader::unload();
}

namespace {

/// A bitmap file decoded by the module's own decoder, as a 32-bit FreeImage bitmap.
FIBITMAP* bitmapFromBmp(std::span<const std::uint8_t> bytes) {
    std::string why;
    std::optional<graphics::BmpLayout> layout = graphics::readBmpLayout(bytes, why);
    if (!layout)
        return nullptr;
    const graphics::DecodedPixels decoded = graphics::decodeBmp(bytes, *layout);
    FIBITMAP* bitmap =
        FreeImage_Allocate(decoded.width, decoded.height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (!bitmap)
        return nullptr;
    // FreeImage keeps the bottom row first, each pixel blue, green, red, alpha, as the decoded words are in memory.
    for (int y = 0; y < decoded.height; ++y)
        std::memcpy(FreeImage_GetScanLine(bitmap, decoded.height - 1 - y),
                    decoded.pixels.data() + static_cast<std::size_t>(y) * decoded.width,
                    static_cast<std::size_t>(decoded.width) * bytesPerPixel);
    return bitmap;
}

FREE_IMAGE_FORMAT freeImageFormat(graphics::PictureFormat format) {
    switch (format) {
    case graphics::PictureFormat::png:
        return FIF_PNG;
    case graphics::PictureFormat::jpeg:
        return FIF_JPEG;
    case graphics::PictureFormat::gif:
        return FIF_GIF;
    // Bitmaps do not come this far, as loadFile decodes them itself and returns before asking for
    // a format.
    default:
        return FIF_UNKNOWN;
    }
}

} // namespace

// Returns a bitmap owned by the caller, or null. A refusal leaves its reason in refusal_, while a
// decoder's failure leaves it empty, which is how load() knows to fill in its own text.
FIBITMAP* CFreeImageReader::loadFile() {
    // The picture gate decides by the file's content, not its name, and before FreeImage sees a byte.
    refusal_.clear();
    std::optional<std::vector<std::uint8_t>> bytes = graphics::readPictureFile(wxString(path_), refusal_);
    if (!bytes)
        return nullptr;
    const graphics::PictureVerdict verdict = graphics::inspectPicture(*bytes, graphics::PictureRoad::background);
    if (!verdict.admitted()) {
        refusal_ = verdict.refusal;
        return nullptr;
    }
    if (verdict.format == graphics::PictureFormat::bmp)
        return bitmapFromBmp(*bytes);
    const FREE_IMAGE_FORMAT format = freeImageFormat(verdict.format);
    // The larger requested side goes into the high word: a request of 200 x 100 passes 200 << 16.
    // Without a request the flags are 0 and the picture is decoded at full size.
    const int flags = format == FIF_JPEG ? std::max(requestedWidth_, requestedHeight_) << sizeHintShift : 0;
    std::vector<std::uint8_t> input = graphics::decoderInput(*bytes, verdict);
    // The file's bytes are no longer needed once the decoder has its own input; freeing them now
    // lowers the peak of memory during decoding.
    bytes.reset();
    // The memory stream only wraps input and does not copy it, so input must stay alive and
    // unchanged until the stream is closed.
    FIMEMORY* memory = FreeImage_OpenMemory(input.data(), static_cast<DWORD>(input.size()));
    if (!memory)
        return nullptr;
    FIBITMAP* loaded = FreeImage_LoadFromMemory(format, memory, flags);
    FreeImage_CloseMemory(memory);
    return loaded;
}

// Either leaves a 32-bit picture in dib_ or throws CError. Exceptions on the way are caught first,
// so a caller sees one error type for decoding failures.
void CFreeImageReader::load() {
    unload();
    try {
        BitmapOwner current{loadFile()};
        // The tags must be read before the turn below, because getOrientation answers from the
        // maps that this loop fills. A null bitmap is accepted and adds nothing.
        for (FREE_IMAGE_MDMODEL model : metadataModels)
            readMetadata(current.bitmap, model);
        const int degrees = turnDegrees(extraRotation_, static_cast<Orientation>(getOrientation()));
        // The turned copy is made before reset unloads the bitmap it was made from. If the turn
        // fails, the owner holds null and the load ends as a failure.
        if (current.bitmap && degrees != 0)
            current.reset(FreeImage_Rotate(current.bitmap, degrees));
        // A grey picture of 16 bits a sample is taken to 8 first: the conversion to 32 bits takes no such type.
        if (current.bitmap && FreeImage_GetImageType(current.bitmap) == FIT_UINT16)
            current.reset(FreeImage_ConvertTo8Bits(current.bitmap));
        if (current.bitmap)
            dib_ = FreeImage_ConvertTo32Bits(current.bitmap);
        if (!dib_ && refusal_.empty())
            refusal_ = "the picture could not be decoded";
    } catch (...) {
        unload();
    }
    // Runs before the failure is reported too, so that after a failed load the image size reads 0
    // and not that of an earlier picture.
    computeLayout();
    if (!dib_) {
        // The file's URI, and when the picture gate refused the file, why.
        std::string message = fileUriFromPath(wideToUtf8(path_));
        if (!refusal_.empty())
            message += ": " + refusal_;
        throw CError(loadFailedCode, message.c_str());
    }
}

// Fills the tag maps only: the decoded bitmap is dropped at the end of the block and dib_ stays
// null, so copyTo draws nothing afterwards. A failure is not reported; the tags are simply
// missing.
void CFreeImageReader::loadMetadata() {
    unload();
    try {
        BitmapOwner loaded{loadFile()};
        for (FREE_IMAGE_MDMODEL model : metadataModels)
            readMetadata(loaded.bitmap, model);
    } catch (...) {
    }
}

void CFreeImageReader::readMetadata(FIBITMAP* bitmap, int model) {
    const auto metadataModel = static_cast<FREE_IMAGE_MDMODEL>(model);
    try {
        if (!bitmap || FreeImage_GetMetadataCount(metadataModel, bitmap) == 0)
            return;
        FITAG* tag = nullptr;
        FIMETADATA* search = FreeImage_FindFirstMetadata(metadataModel, bitmap, &tag);
        if (!search)
            return;
        do {
            const char* key = FreeImage_GetTagKey(tag);
            // In a do-while loop, continue goes on to the condition, so the search still moves to
            // the next tag.
            if (!key)
                continue;
            if (FreeImage_GetTagType(tag) == FIDT_ASCII) {
                const auto* text = static_cast<const char*>(FreeImage_GetTagValue(tag));
                // The models share one map for text and one for numbers, so a key found again in a
                // later model replaces the earlier value of the same kind.
                textTags_[key] = text ? text : "";
            } else if (auto number = integerValue(tag)) {
                numberTags_[key] = *number;
            }
        } while (FreeImage_FindNextMetadata(search, &tag));
        FreeImage_FindCloseMetadata(search);
    } catch (...) {
    }
}

void CFreeImageReader::computeLayout() {
    imageWidth_ = imageHeight_ = 0;
    if (!dib_)
        return;
    imageWidth_ = static_cast<int>(FreeImage_GetWidth(dib_));
    imageHeight_ = static_cast<int>(FreeImage_GetHeight(dib_));
    // Without a request the picture's own size is adopted as the request. It is stored, so it also
    // applies to later loads until setSize changes it.
    if (requestedWidth_ == 0 && requestedHeight_ == 0) {
        requestedWidth_ = imageWidth_;
        requestedHeight_ = imageHeight_;
    }
    if (auto layout = fitInto(imageWidth_, imageHeight_, requestedWidth_, requestedHeight_)) {
        fitWidth_ = layout->fitWidth;
        fitHeight_ = layout->fitHeight;
        offsetX_ = layout->offsetX;
        offsetY_ = layout->offsetY;
    }
}

// The request counts only when both sides are positive; after setSize(200, 0) both getters answer
// with the image's size, never with a mix.
int CFreeImageReader::getWidth() const {
    return requestedWidth_ > 0 && requestedHeight_ > 0 ? requestedWidth_ : imageWidth_;
}

int CFreeImageReader::getHeight() const {
    return requestedWidth_ > 0 && requestedHeight_ > 0 ? requestedHeight_ : imageHeight_;
}

void CFreeImageReader::setSize(int width, int height) {
    requestedWidth_ = width;
    requestedHeight_ = height;
}

void CFreeImageReader::copyTo(unsigned char* buffer, int stride) const {
    if (!dib_ || !buffer)
        return;
    // The caller's buffer is getWidth() x getHeight(). The layout is that of the last load, which a later
    // setSize, or a load that could not lay the picture out, no longer matches: whatever of it lies
    // outside the buffer is left out.
    const int width = getWidth();
    const int height = getHeight();
    // Besides skipping empty buffers, this keeps the upper limit of the clamps below from falling
    // under 0, which std::clamp does not allow.
    if (width <= 0 || height <= 0)
        return;
    const auto alpha = static_cast<std::uint8_t>(fillAlpha_);
    auto band = [&](int x0, int x1, int y0, int y1) {
        fillBand(buffer, stride, std::clamp(x0, 0, width), std::clamp(x1, 0, width), std::clamp(y0, 0, height),
                 std::clamp(y1, 0, height), alpha);
    };
    const int pictureBottom = offsetY_ + fitHeight_;
    // The four bands surround the picture without overlapping: top and bottom span the full width,
    // left and right only the picture's rows. With height 100, offsetY_ 10 and fitHeight_ 50, rows
    // 0 to 9 and 60 to 99 are filled across.
    band(0, width, 0, offsetY_);
    band(0, width, pictureBottom, height);
    band(0, offsetX_, offsetY_, pictureBottom);
    band(offsetX_ + fitWidth_, width, offsetY_, pictureBottom);

    const std::uint8_t* bits = FreeImage_GetBits(dib_);
    if (!bits)
        return;
    // FreeImage keeps the bottom row first: count target rows from the buffer's last row upwards.
    const PixelBlock source{bits, imageWidth_, imageHeight_, static_cast<std::ptrdiff_t>(imageWidth_) * bytesPerPixel};
    // With rows counted from below, the offset is the gap under the picture: height 100,
    // fitHeight_ 50 and offsetY_ 10 give 40. The negative stride makes each following row lie
    // higher in the buffer.
    const PixelTarget target{buffer + static_cast<std::ptrdiff_t>(stride) * (height - 1),
                             offsetX_,
                             height - fitHeight_ - offsetY_,
                             fitWidth_,
                             fitHeight_,
                             -static_cast<std::ptrdiff_t>(stride),
                             width,
                             height};
    // At equal size each target pixel has exactly one source pixel, so there is nothing to
    // interpolate.
    if (fitWidth_ == imageWidth_ && fitHeight_ == imageHeight_)
        scaleNearest(source, target);
    else
        scaleInterpolating(source, target);
}

void CFreeImageReader::unload() {
    if (dib_)
        FreeImage_Unload(dib_);
    // Cleared so that a repeated call, such as load() followed by the destructor, does not unload
    // the bitmap twice.
    dib_ = nullptr;
}

// The pointer leads into the map's own string: it lasts no longer than the reader, and a later
// read of the same tag may invalidate it. Null means that the tag is absent.
const char* CFreeImageReader::textTag(const char* key) const {
    auto found = textTags_.find(key);
    return found == textTags_.end() ? nullptr : found->second.c_str();
}

// Prefers the time of the shot to the file's general time, and gives an empty string, not null,
// when neither tag was read.
const char* CFreeImageReader::getDateTime() const {
    if (const char* original = textTag("DateTimeOriginal"))
        return original;
    if (const char* dateTime = textTag("DateTime"))
        return dateTime;
    return "";
}

const char* CFreeImageReader::getModel() const {
    const char* model = textTag("Model");
    return model ? model : "";
}

// Looks among the integer tags only; an orientation stored as text counts as missing, and
// orientationFromExif is then given no value.
int CFreeImageReader::getOrientation() const {
    auto found = numberTags_.find("Orientation");
    return static_cast<int>(
        orientationFromExif(found == numberTags_.end() ? std::nullopt : std::optional{found->second}));
}

ImageRect CFreeImageReader::getImageRect() const {
    if (fitWidth_ <= 0 || fitHeight_ <= 0)
        return {};
    // Right and bottom are positions just past the picture: offset 10 and width 50 give 10 and 60.
    // Before a layout exists the rectangle is the default one.
    return {offsetX_, offsetY_, offsetX_ + fitWidth_, offsetY_ + fitHeight_};
}

tavo::P<CFreeImageReader> createReader(const std::wstring& path) {
    return tavo::makeP<CFreeImageReader>(path);
}

tavo::P<IFreeImageReader> createFreeImageReader(const std::wstring& path) {
    return createReader(path);
}

} // namespace freeimage
