#include "win32/shell/EmbeddedIcon.h"
#include "core/text/StringConversions.h"
#include "data/streams/CBase64Streams.h"
#include "data/streams/CStringStreams.h"
#include "win32/shell/IconHandles.h"
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace tavo::win32 {

namespace {

constexpr std::int32_t bytesPerPixel = 4;
constexpr WORD bitsPerPixel = 32;
/// The rows of a monochrome bitmap's bits are padded to whole 16-bit words.
constexpr std::int32_t maskWordBits = 16;
constexpr std::int32_t maskWordBytes = 2;
constexpr std::size_t headerBytes = 8;
constexpr std::int32_t readChunk = 4096;

void putInt32(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

std::int32_t getInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (bytes.size() < at + 4)
        return 0;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | bytes[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::vector<std::uint8_t> packEmbeddedIconRecord(const void* pixels, std::int32_t stride, std::int32_t rows) {
    const std::int32_t rowBytes = std::abs(stride);
    std::vector<std::uint8_t> bytes;
    putInt32(bytes, rowBytes / bytesPerPixel);
    putInt32(bytes, rows);
    const auto* row = static_cast<const std::uint8_t*>(pixels);
    for (std::int32_t index = 0; index < rows; ++index, row += stride)
        bytes.insert(bytes.end(), row, row + rowBytes);
    return bytes;
}

EmbeddedIconRecord readEmbeddedIconRecord(const std::vector<std::uint8_t>& bytes) {
    EmbeddedIconRecord record;
    record.width = getInt32(bytes, 0);
    record.height = getInt32(bytes, 4);
    const std::int64_t pixelBytes = std::int64_t{record.width} * record.height * bytesPerPixel;
    if (record.width < 0 || record.height < 0 || pixelBytes > std::numeric_limits<std::int32_t>::max()) {
        record.valid = false;
        return record;
    }
    if (bytes.size() > headerBytes) {
        const std::size_t held =
            std::min<std::size_t>(bytes.size() - headerBytes, static_cast<std::size_t>(pixelBytes));
        record.pixels.assign(bytes.begin() + headerBytes,
                             bytes.begin() + static_cast<std::ptrdiff_t>(headerBytes + held));
    }
    return record;
}

String encodeEmbeddedIconText(const std::vector<std::uint8_t>& bytes) {
    auto text = makeP<CStringOutStream>();
    auto base64 = makeP<CBase64OutStream>(text.get());
    base64->write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    base64->flush();
    return text->getString();
}

std::vector<std::uint8_t> decodeEmbeddedIconText(const String& text) {
    const String narrow = toCP(text);
    auto source = makeP<CStringInStream>(narrow.narrowData());
    auto base64 = makeP<CBase64InStream>(source.get());
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[readChunk];
    for (std::int32_t read; (read = base64->read(chunk, readChunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + read);
    return bytes;
}

PixelIcon createIconFromPixels(const EmbeddedIconRecord& record) {
    BITMAPINFO description{};
    description.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    description.bmiHeader.biWidth = record.width;
    description.bmiHeader.biHeight = -record.height;
    description.bmiHeader.biPlanes = 1;
    description.bmiHeader.biBitCount = bitsPerPixel;
    description.bmiHeader.biCompression = BI_RGB;
    description.bmiHeader.biSizeImage =
        static_cast<DWORD>(record.width) * static_cast<DWORD>(record.height) * bytesPerPixel;
    MemoryDC dc{::CreateCompatibleDC(nullptr)};
    void* bits = nullptr;
    GdiObject colour{::CreateDIBSection(dc.get(), &description, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!dc || !colour || !bits)
        return PixelIcon{};
    // A tall picture may have room for its pixels but not for a zeroed mask as well.
    const std::size_t maskRowBytes =
        static_cast<std::size_t>((record.width + maskWordBits - 1) / maskWordBits * maskWordBytes);
    std::unique_ptr<std::uint8_t[]> maskBits(
        new (std::nothrow) std::uint8_t[maskRowBytes * static_cast<std::size_t>(record.height)]());
    if (!maskBits)
        return PixelIcon{};
    GdiObject mask{::CreateBitmap(record.width, record.height, 1, 1, maskBits.get())};
    if (!mask)
        return PixelIcon{};
    std::memcpy(bits, record.pixels.data(), record.pixels.size());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour.get();
    return PixelIcon{true, ::CreateIconIndirect(&info)};
}

} // namespace tavo::win32
