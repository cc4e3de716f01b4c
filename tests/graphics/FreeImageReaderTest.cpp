/*
 * Tests the image reader with pictures made on the spot, along with the helpers for file URIs,
 * orientation and scaling. halvesPicture encodes a red and blue picture in memory, withExif can
 * add tags to it, and writeFixture stores it in the temporary directory for the reader to open by
 * path. A reader is given its optional size first, then loads, then reports the dimensions from
 * which the caller sizes the buffer for copyTo. Several tests break that order on purpose by
 * changing the size after the load. Copied pixels take four bytes, with alpha last.
 */
#include "graphics/imagefile/CError.h"
#include "graphics/imagefile/CFreeImageReader.h"
#include "graphics/imagefile/ImageLayout.h"
#include "graphics/imagefile/ImageScaling.h"
#include "tests/support/GuardedBytes.h"
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include <FreeImage.h>

using namespace freeimage;

namespace {

using Bytes = std::vector<std::uint8_t>;
// Used both to fill the 24-bit source rows and to compare the first three bytes of copied
// four-byte pixels.
constexpr std::uint8_t red[] = {0, 0, 255}, blue[] = {255, 0, 0}; // blue, green, red order

// The names are fixed, so a later run overwrites the files of an earlier one, and tests need
// different names to keep out of each other's way.
std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("rollcast-reader-" + name);
}

// A 32 x 16 picture, left half red, right half blue, saved through FreeImage in the format.
Bytes halvesPicture(FREE_IMAGE_FORMAT format, int width = 32, int height = 16) {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        // Asks for the start of each row because rows are padded to a multiple of four bytes: 10
        // pixels take 30 bytes but 32 in memory. FreeImage counts rows from the bottom, which
        // makes no difference here as the rows are alike.
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < width; ++x)
            std::copy_n(x < width / 2 ? red : blue, 3, row + 3 * x);
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(format, bitmap, memory, format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    // The acquired pointer refers to the stream's own buffer, so the bytes have to be copied
    // before the stream is closed.
    Bytes bytes(data, data + size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(bitmap);
    return bytes;
}

// The JPEG with an EXIF segment right after the start marker whose first directory holds the orientation and,
// when given, the camera model (at most three characters, kept in the entry) and the date.
Bytes withExif(const Bytes& jpeg, std::uint16_t orientation, const std::string& model = {},
               const std::string& dateTime = {}) {
    // Low byte first, to match the 'II' byte order mark that opens the TIFF header.
    auto put16 = [](Bytes& out, unsigned value) {
        out.push_back(value & 0xFF);
        out.push_back((value >> 8) & 0xFF);
    };
    auto put32 = [&](Bytes& out, unsigned value) {
        put16(out, value & 0xFFFF);
        put16(out, value >> 16);
    };
    constexpr unsigned shortType = 3, textType = 2, orientationTag = 0x0112, modelTag = 0x0110, dateTag = 0x0132;
    const unsigned entries = 1 + !model.empty() + !dateTime.empty();
    // Header, entry count, entries and the link to the next directory come before the date text.
    // With model and date there are three entries: 8 + 2 + 36 + 4 = 50. Offsets count from the
    // TIFF header, not from the start of the segment.
    const unsigned dataOffset = 8 + 2 + 12 * entries + 4;
    Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    put16(tiff, entries);
    if (!model.empty()) { // entries in the order of their tags
        put16(tiff, modelTag);
        put16(tiff, textType);
        // The count includes the terminating zero: "Cam" takes 4 bytes, which just fills the
        // entry's value field, so no offset is needed. The zeros in the buffer below supply the
        // terminator.
        put32(tiff, static_cast<unsigned>(model.size() + 1));
        Bytes inline_(4, 0);
        std::copy(model.begin(), model.end(), inline_.begin());
        tiff.insert(tiff.end(), inline_.begin(), inline_.end());
    }
    put16(tiff, orientationTag);
    put16(tiff, shortType);
    put32(tiff, 1);
    // The value is a 16-bit one in a four-byte field. Written low byte first, it lands in the
    // first two bytes, where a reader expects it, and the rest is zero.
    put32(tiff, orientation);
    if (!dateTime.empty()) {
        put16(tiff, dateTag);
        put16(tiff, textType);
        // A date such as "2010:05:06 07:08:09" needs 19 + 1 = 20 bytes, too many for the value
        // field, so the entry holds the offset of the text instead.
        put32(tiff, static_cast<unsigned>(dateTime.size() + 1));
        put32(tiff, dataOffset);
    }
    put32(tiff, 0); // no further directory
    tiff.insert(tiff.end(), dateTime.begin(), dateTime.end());
    if (!dateTime.empty())
        tiff.push_back(0);

    // The third and fourth bytes hold a place for the length, which is known only once the TIFF
    // data has been added.
    Bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The length leaves out the two marker bytes but counts its own two. It is stored high byte
    // first, unlike the TIFF data. With the orientation alone the TIFF part has 26 bytes and the
    // segment 36, so the length is 34.
    const std::size_t length = segment.size() - 2;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length & 0xFF);
    Bytes result = jpeg;
    result.insert(result.begin() + 2, segment.begin(), segment.end());
    return result;
}

std::wstring writeFixture(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = fixturePath(name);
    // Binary mode keeps bytes of value 10 from being expanded to line ends. The stream is a
    // temporary that closes at the end of this statement, so the file is complete before a reader
    // opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.wstring();
}

struct Copy {
    int width = 0;
    int height = 0;
    Bytes pixels;
    // Rows are packed without padding, top row first. The coordinates are not checked against the
    // size.
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Copy loadAndCopy(IFreeImageReader& reader) {
    reader.load();
    // The size is asked for after the load, since a reader reports 0 before its picture is kept.
    Copy copy{reader.getWidth(), reader.getHeight(), {}};
    // The filler differs from both 0 and 255, so a byte left unwritten can't pass for black,
    // transparent or opaque.
    copy.pixels.assign(static_cast<std::size_t>(copy.width) * copy.height * 4, 0xAB);
    reader.copyTo(copy.pixels.data(), copy.width * 4);
    return copy;
}

// Allows for JPEG loss and blending while scaling. Red and blue lie 255 apart in two channels, so
// a difference of up to 40 can't confuse them. Alpha is ignored.
bool closeTo(const std::uint8_t* pixel, const std::uint8_t* colour) {
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - colour[channel]) > 40)
            return false;
    return true;
}

TEST(FreeImageReader, TurnsJpegsUprightByTheirUnmirroredExifOrientation) {
    const Bytes jpeg = halvesPicture(FIF_JPEG);
    struct Case {
        std::uint16_t orientation;
        // The code is the reader's own numbering and differs from the EXIF value: 6 becomes 2 and
        // 8 becomes 4.
        int code, width, height;
        const std::uint8_t *first, *last; // colour at the top-left and the bottom-right corner
    };
    // EXIF 6 turns the picture clockwise, so the red left half ends up on top and 32 x 16 becomes
    // 16 x 32; EXIF 8 brings the blue half to the top. The mirrored value 5 is treated as upright
    // and changes nothing.
    for (const Case& c : {Case{1, 1, 32, 16, red, blue}, Case{3, 3, 32, 16, blue, red}, Case{6, 2, 16, 32, red, blue},
                          Case{8, 4, 16, 32, blue, red}, Case{5, 1, 32, 16, red, blue}}) {
        auto reader = createFreeImageReader(
            writeFixture("exif" + std::to_string(c.orientation) + ".jpg", withExif(jpeg, c.orientation)));
        const Copy copy = loadAndCopy(*reader);
        EXPECT_EQ(reader->getOrientation(), c.code) << "EXIF " << c.orientation;
        ASSERT_EQ(copy.width, c.width) << "EXIF " << c.orientation;
        ASSERT_EQ(copy.height, c.height);
        EXPECT_TRUE(closeTo(copy.at(1, 1), c.first)) << "EXIF " << c.orientation;
        EXPECT_TRUE(closeTo(copy.at(c.width - 2, c.height - 2), c.last)) << "EXIF " << c.orientation;
        EXPECT_EQ(copy.at(0, 0)[3], 255);
    }
}

TEST(FreeImageReader, AnswersCameraModelAndDateFromTheTags) {
    auto reader = createFreeImageReader(
        writeFixture("tags.jpg", withExif(halvesPicture(FIF_JPEG), 1, "Cam", "2010:05:06 07:08:09")));
    // Reads the tags without keeping the picture, which is why the width stays 0.
    reader->loadMetadata();
    EXPECT_STREQ(reader->getModel(), "Cam");
    EXPECT_STREQ(reader->getDateTime(), "2010:05:06 07:08:09");
    EXPECT_EQ(reader->getWidth(), 0); // nothing kept

    auto untagged = createFreeImageReader(writeFixture("untagged.jpg", halvesPicture(FIF_JPEG)));
    untagged->load();
    // A missing tag gives an empty string and not a null pointer; EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(untagged->getModel(), "");
    EXPECT_STREQ(untagged->getDateTime(), "");
}

TEST(FreeImageReader, CopiesAtItsOwnSizeExactlyAndFitsIntoARequestedSize) {
    const std::wstring path = writeFixture("halves.png", halvesPicture(FIF_PNG, 10, 5));
    auto reader = createFreeImageReader(path);
    Copy own = loadAndCopy(*reader);
    ASSERT_EQ(own.width, 10);
    ASSERT_EQ(own.height, 5);
    const ImageRect rect = reader->getImageRect();
    // Right and bottom are exclusive, so the rectangle of an unscaled 10 x 5 picture ends at 10
    // and 5.
    EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}), (std::array{0, 0, 10, 5}));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(std::equal(red, red + 3, own.at(x, y)) == (x < 5)) << x << "," << y;

    for (int alpha : {255, 0}) {
        auto fitted = createFreeImageReader(path);
        fitted->setSize(20, 20);
        fitted->setFillAlpha(alpha);
        const Copy copy = loadAndCopy(*fitted);
        const ImageRect fit = fitted->getImageRect();
        // The smaller of 20/10 and 20/5 sets the scale, so the picture becomes 20 x 10. The 10
        // rows left over are split evenly: the picture begins at row 5 and ends before row 15.
        EXPECT_EQ((std::array{fit.left, fit.top, fit.right, fit.bottom}), (std::array{0, 5, 20, 15}));
        // The outermost and innermost rows of both borders, where a fit shifted by one row would
        // show. The border is black, and only its alpha follows setFillAlpha.
        for (int y : {0, 4, 15, 19})
            EXPECT_EQ((std::array{copy.at(7, y)[0], copy.at(7, y)[1], copy.at(7, y)[2], copy.at(7, y)[3]}),
                      (std::array<std::uint8_t, 4>{0, 0, 0, static_cast<std::uint8_t>(alpha)}))
                << "row " << y;
        EXPECT_TRUE(closeTo(copy.at(1, 5), red));
        EXPECT_TRUE(closeTo(copy.at(18, 14), blue));
    }
}

TEST(FreeImageReader, CopiesNeverReachOutsideTheSizeItReports) {
    const std::wstring path = writeFixture("halves-small.png", halvesPicture(FIF_PNG, 10, 5));
    struct Case {
        const char* name;
        std::array<int, 2> laterSize;
        bool loadAgain;
        bool pictureShows;
    };
    // Both leave the layout of a load at 20 x 20 (a fit of 20 x 10 from row 5) in place.
    const Case cases[] = {{"a smaller size after the load", {10, 10}, false, true},
                          {"a load with a side of 0", {0, 5}, true, false}};
    for (const auto& [name, laterSize, loadAgain, pictureShows] : cases)
        for (auto guard : {tests::GuardedBytes::Guard::after, tests::GuardedBytes::Guard::before}) {
            auto reader = createFreeImageReader(path);
            reader->setSize(20, 20);
            reader->load();
            reader->setSize(laterSize[0], laterSize[1]);
            if (loadAgain)
                reader->load();
            // Read after the last change of size, so the buffer holds exactly what the reader
            // reports and has no slack to hide an overrun.
            const int width = reader->getWidth(), height = reader->getHeight();
            tests::GuardedBytes buffer(Bytes(static_cast<std::size_t>(width) * height * 4, 0xAB), guard);
            reader->copyTo(buffer.data(), width * 4);
            auto at = [&](int x, int y) { return buffer.data() + (static_cast<std::size_t>(y) * width + x) * 4; };
            EXPECT_EQ(at(3, 0)[3], 255) << name << ": the border above the picture";
            // In the first case the kept layout puts the picture in rows 5 to 14, so row 9 of the
            // 10 is red; a new fit to 10 x 10 would end the picture before it. In the second the
            // last row still belongs to the border.
            EXPECT_EQ(closeTo(at(3, height - 1), red), pictureShows) << name;
        }
}

TEST(FreeImageReader, EverySizeBeforeAndAfterALoadCopiesInsideTheBufferBothWaysUp) {
    const std::wstring path = writeFixture("halves-sweep.png", halvesPicture(FIF_PNG, 10, 5));
    using Size = std::array<int, 2>;
    // Covers no request, the picture's own size, larger and smaller ones, narrow and wide shapes,
    // a single side of 0 and a negative side.
    const Size before[] = {{0, 0}, {20, 20}, {1, 1}, {3, 40}, {40, 3}, {0, 7}, {-5, 5}, {10, 5}};
    // An empty entry means that setSize is not called again after the load.
    const std::optional<Size> after[] = {std::nullopt, Size{0, 5},  Size{10, 10},
                                         Size{3, 40},  Size{40, 3}, Size{-1, -1}};
    int copies = 0;
    for (const Size& first : before)
        for (const auto& later : after)
            for (bool loadAgain : {false, true}) {
                auto reader = createFreeImageReader(path);
                reader->setSize(first[0], first[1]);
                reader->load();
                if (later)
                    reader->setSize((*later)[0], (*later)[1]);
                if (loadAgain)
                    reader->load();
                const int width = reader->getWidth(), height = reader->getHeight();
                // Whatever was requested, zero and negative sides included, the reported size must
                // be positive. The check is fatal because the buffer and the pointer arithmetic
                // below depend on it.
                ASSERT_GT(width, 0);
                ASSERT_GT(height, 0);
                const int rowBytes = width * 4;
                for (auto guard : {tests::GuardedBytes::Guard::after, tests::GuardedBytes::Guard::before})
                    for (bool upwards : {false, true}) {
                        tests::GuardedBytes buffer(Bytes(static_cast<std::size_t>(rowBytes) * height, 0xAB), guard);
                        // Upwards: the top row is the last one in memory, and rows step back.
                        std::uint8_t* top =
                            upwards ? buffer.data() + static_cast<std::size_t>(rowBytes) * (height - 1) : buffer.data();
                        // A negative row step makes the copy walk back through the buffer from its
                        // last row.
                        reader->copyTo(top, upwards ? -rowBytes : rowBytes);
                        // Border or picture, every pixel is written and opaque; the corners show it.
                        const std::uint8_t* bottomRight =
                            top + (upwards ? -1 : 1) * static_cast<std::ptrdiff_t>(rowBytes) * (height - 1) + rowBytes -
                            4;
                        EXPECT_EQ(top[3], 255) << width << " x " << height;
                        // With 40 bytes per row and 5 rows, an upward copy starts at byte 160, and
                        // the bottom-right pixel is at 160 - 160 + 40 - 4 = 36, the end of the
                        // first row in memory.
                        EXPECT_EQ(bottomRight[3], 255) << width << " x " << height;
                        ++copies;
                    }
            }
    // Two guards times two directions give the 4, so 384 copies in total; the count shows that no
    // combination was skipped.
    EXPECT_EQ(copies, 8 * 6 * 2 * 4);
}

TEST(FreeImageReader, UnreadableFilesRaiseTheirFileUri) {
    for (const std::string name : {"picture.unknownformat", "missing.png"}) {
        const std::filesystem::path path = fixturePath(name);
        if (name != "missing.png")
            writeFixture(name, {1, 2, 3});
        else
            std::filesystem::remove(path);
        // Outside the try block: creating a reader for an unreadable path must succeed, and the
        // error is expected from load.
        auto reader = createFreeImageReader(path.wstring());
        try {
            reader->load();
            ADD_FAILURE() << name << " loaded";
        } catch (const CError& error) {
            EXPECT_EQ(error.getCode(), 0);
            std::string uri = error.getMessage();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(uri.rfind("file:///", 0), 0u) << uri;
            EXPECT_NE(uri.find(name), std::string::npos) << uri;
            EXPECT_EQ(uri.find('\\'), std::string::npos) << uri;
        }
        EXPECT_EQ(reader->getWidth(), 0);
    }
}

TEST(ImageLayout, FileUrisOfLocalAndNetworkPaths) {
    // A drive path has an empty host, hence three slashes; for a network path the host follows the
    // first two.
    EXPECT_EQ(fileUriFromPath("C:\\Pictures\\a.jpg"), "file:///C:/Pictures/a.jpg");
    EXPECT_EQ(fileUriFromPath("\\\\host\\share\\a.jpg"), "file://host/share/a.jpg");
}

TEST(ImageLayout, OrientationTurnsRoundToWholeDegrees) {
    // Only 3, 6 and 8 turn the picture. Mirrored values, values out of range and a missing tag
    // count as upright.
    for (auto [exif, code] : {std::pair<std::int64_t, Orientation>{3, Orientation::HalfTurn},
                              {6, Orientation::QuarterClockwise},
                              {8, Orientation::QuarterCounterClockwise},
                              {2, Orientation::Upright},
                              {7, Orientation::Upright},
                              {-1, Orientation::Upright},
                              {std::int64_t{1} << 33, Orientation::Upright}})
        EXPECT_EQ(orientationFromExif(exif), code) << exif;
    EXPECT_EQ(orientationFromExif(std::nullopt), Orientation::Upright);
    const double degree = std::numbers::pi / 180;
    EXPECT_EQ(turnDegrees(0, Orientation::QuarterClockwise), -90);
    EXPECT_EQ(turnDegrees(89.6 * degree, Orientation::Upright), 90);
    // The angle comes in radians and the orientation's turn is added to it, counter-clockwise
    // positive. The sum is not folded into a half circle: 30 + 180 stays 210.
    EXPECT_EQ(turnDegrees(30 * degree, Orientation::HalfTurn), 210);
}

TEST(ImageScaling, WideSourcesMapTheirLastPixelOntoTheLastTargetPixel) {
    // 40000 x 65536 is 2,621,440,000, above the signed 32-bit limit of 2,147,483,647, so 16.16
    // positions need a wider type.
    const int width = 40000; // (width << 16) does not fit in 32 bits
    std::vector<std::uint8_t> source(static_cast<std::size_t>(width) * 4, 0);
    // The first byte of the last pixel is the only one that isn't zero, so the target shows 200
    // only if its second pixel maps exactly onto that source pixel.
    source[source.size() - 4] = 200;
    for (auto scale : {scaleNearest, scaleInterpolating}) {
        std::array<std::uint8_t, 8> target{};
        scale({source.data(), width, 1, width * 4}, {target.data(), 0, 0, 2, 1, 8, 2, 1});
        EXPECT_EQ(target[4], 200);
        EXPECT_EQ(target[0], 0);
    }
}

TEST(ImageScaling, InterpolationWeighsNeighboursAndStaysInsideTheSource) {
    const std::uint8_t source[] = {0, 0, 0, 0, 128, 128, 128, 128}; // two pixels
    std::array<std::uint8_t, 12> target{};
    scaleInterpolating({source, 2, 1, 8}, {target.data(), 0, 0, 3, 1, 12, 3, 1});
    EXPECT_EQ(target[0], 0);
    // Three target pixels span two source pixels in steps of (2-1)/(3-1) = 0.5. The middle one
    // lies halfway, (0+128)/2 = 64, and the third falls on the last source pixel, which has no
    // neighbour to its right.
    EXPECT_EQ(target[4], 64);
    EXPECT_EQ(target[8], 128);
}

} // namespace
