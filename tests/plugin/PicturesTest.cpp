// Pictures by every road from a document to a decoder, through the real DLL: valid pictures of the formats read
// draw, hostile ones are left out with a reason or drawn within their own size, and the rest of the page always
// draws.
#include "tests/plugin/RollcastDll.h"
#include "tests/support/Mutation.h"
#include "tests/support/ProcessMemory.h"

#include <windows.h>

#include <FreeImage.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

using Bytes = std::string;

enum class Road { background, element, attachment, richText, gradient };
const Road everyRoad[] = {Road::background, Road::element, Road::attachment, Road::richText, Road::gradient};

const char* roadName(Road road) {
    switch (road) {
    case Road::background:
        return "background";
    case Road::element:
        return "element file";
    case Road::attachment:
        return "attachment";
    case Road::richText:
        return "rich text";
    default:
        return "gradient";
    }
}

/// The bytes of a literal, NULs included.
template <std::size_t N>
Bytes raw(const char (&text)[N]) {
    return Bytes(text, N - 1);
}

constexpr std::uint32_t blue = 0xFF0000FFu;
constexpr std::uint32_t red = 0xFFFF0000u;

void put16(Bytes& b, unsigned v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8 & 0xFF);
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

/// A bitmap file: the header of `headerSize` bytes (40, 108 or 124), then `table` (palette or bit fields), then
/// the pixel data.
Bytes bmp(int width, int height, int bits, int compression, const Bytes& table, const Bytes& data,
          std::uint32_t headerSize = 40) {
    Bytes b = "BM";
    const std::uint32_t offset = 14 + headerSize + static_cast<std::uint32_t>(table.size());
    put32(b, offset + static_cast<std::uint32_t>(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, headerSize);
    put32(b, static_cast<std::uint32_t>(width));
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, static_cast<unsigned>(bits));
    put32(b, static_cast<std::uint32_t>(compression));
    put32(b, static_cast<std::uint32_t>(data.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    Bytes header = b;
    header.resize(14 + headerSize, '\0');
    return header + table + data;
}

/// A palette whose entry 1 is blue and every other black.
Bytes bluePalette(int entries) {
    Bytes palette(static_cast<std::size_t>(entries) * 4, '\0');
    palette[4] = '\xFF';
    return palette;
}

/// A run-length bitmap of 16 x 12 whose runs are given.
Bytes rleBmp(int bits, const Bytes& runs) {
    return bmp(16, 12, bits, bits == 8 ? 1 : 2, bluePalette(bits == 8 ? 256 : 16), runs);
}

/// 16 x 12 blue in 16-bit 5-6-5 with a 40-byte header and its three masks.
Bytes bmp565() {
    Bytes masks;
    put32(masks, 0xF800);
    put32(masks, 0x07E0);
    put32(masks, 0x001F);
    Bytes data;
    for (int i = 0; i < 16 * 12; ++i)
        put16(data, 0x001F);
    return bmp(16, 12, 16, 3, masks, data);
}

/// 16 x 4 in 32 bits with a version-5 header, rows stored from the top down: the first row red, the rest blue.
Bytes bmpV5TopDown() {
    Bytes data;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            put32(data, y == 0 ? red : blue);
    return bmp(16, -4, 32, 0, "", data, 124);
}

/// A picture of one colour saved by FreeImage in the format, in memory.
Bytes savedPicture(FREE_IMAGE_FORMAT format, int width, int height, std::uint32_t colour) {
    FIBITMAP* picture = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* line = FreeImage_GetScanLine(picture, y);
        for (int x = 0; x < width; ++x) {
            line[3 * x] = static_cast<BYTE>(colour);
            line[3 * x + 1] = static_cast<BYTE>(colour >> 8);
            line[3 * x + 2] = static_cast<BYTE>(colour >> 16);
        }
    }
    if (format == FIF_GIF) {
        FIBITMAP* quantised = FreeImage_ColorQuantize(picture, FIQ_WUQUANT);
        FreeImage_Unload(picture);
        picture = quantised;
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(format, picture, memory, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes bytes(reinterpret_cast<const char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(picture);
    return bytes;
}

std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

/// A rich text of one picture, of the toolkit's type number `type`.
std::string richTextWithPicture(const Bytes& picture, int type) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
           "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><image imagetype=\"" +
           std::to_string(type) + "\"><data>" + hex(picture) +
           "</data></image></paragraph></paragraphlayout></richtext>";
}

/// The toolkit's type number that a picture's own format has (what an honest writer puts in rich text).
int toolkitTypeOf(const Bytes& picture) {
    if (picture.rfind("\x89PNG", 0) == 0)
        return 15;
    if (picture.rfind("\xFF\xD8", 0) == 0)
        return 17;
    if (picture.rfind("GIF", 0) == 0)
        return 13;
    return 1;
}

/// The picture element's box: x 5 to 35, y 10 to 30 units; the red block: x 60 to 90, y 10 to 30.
constexpr double pictureX = 5, pictureY = 10, boxWidth = 30, boxHeight = 20;

std::string pictureElement(Road road, const Bytes& picture, const std::wstring& file) {
    std::string geometry = "<center x=\"" + std::to_string(pictureX + boxWidth / 2) + "\" y=\"" +
                           std::to_string(pictureY + boxHeight / 2) + "\"/><size width=\"" + std::to_string(boxWidth) +
                           "\" height=\"" + std::to_string(boxHeight) + "\"/>";
    if (road == Road::element) {
        std::string path(file.begin(), file.end());
        return "<image unique=\"9001\" type=\"image\" filename=\"" + path + "\">" + geometry + "</image>";
    }
    if (road == Road::attachment)
        return "<image unique=\"9001\" type=\"image\">" + geometry + "<attachment-bitmap extension=\"bmp\"><![CDATA[" +
               base64Unpadded(picture) + "]]></attachment-bitmap></image>";
    if (road == Road::richText)
        return "<text unique=\"9002\" type=\"text\">" + geometry + "<attachment-richtextbuffer><![CDATA[" +
               base64Unpadded(richTextWithPicture(picture, toolkitTypeOf(picture))) +
               "]]></attachment-richtextbuffer></text>";
    return "";
}

struct Outcome {
    int opened = -1;
    Frame frame;
    std::string error;
};

class Pictures : public RollcastDll {
protected:
    /// The picture on the road of a 64 x 32 paged filter, read in the middle of its only page. The red block is
    /// drawn on every road; the background, when the road is not one, is black.
    Outcome show(Road road, const Bytes& picture) {
        folder_.write(L"gradient.png", picture);
        folder_.write(L"picture.bin", picture);
        const std::wstring file = folder_.path(L"picture.bin");
        CFilter filter(library());
        filter.set("width", "64");
        filter.set("height", "32");
        filter.set("duration", "10");
        filter.set("color", "#FFFFFF");
        if (road == Road::background) {
            filter.set("backgroundtype", "bt_image");
            filter.set("imagepath", fileUri(file));
        } else if (road == Road::gradient) {
            filter.set("backgroundtype", "bt_gradient");
            filter.set("skinpath", fileUri(folder_.path()));
        } else {
            filter.set("backgroundtype", "bt_singlecolor");
            filter.set("color", "#000000");
        }
        std::string elements = pictureElement(road, picture, file) + rectangleXml(60, 10, 30, 20, 255, 0, 0);
        filter.set("plugindata", pluginData(documentXml(0, 0, 100, 50, elements)));
        Outcome outcome;
        outcome.opened = filter.open();
        outcome.frame = filter.read(5.0);
        outcome.error = filter.lastError();
        return outcome;
    }

    /// The host got an answer, and a frame in which the red block is drawn.
    static void expectRestDrawn(const Outcome& outcome, const std::string& what) {
        ASSERT_EQ(outcome.opened, 0) << what << ": " << outcome.error;
        ASSERT_EQ(outcome.frame.pixels.size(), 64u * 32u) << what;
        EXPECT_EQ(outcome.frame.at(48, 13), red) << what;
    }

    /// Where the picture shows: the element's box, or the frame for backgrounds.
    static std::uint32_t pictureSpot(Road road, const Frame& frame) {
        return road == Road::background || road == Road::gradient ? frame.at(2, 16) : frame.at(12, 13);
    }

    /// A 400 x 200 paged filter of one page.
    static void setPage(CFilter& filter, const std::string& plugindata) {
        filter.set("width", "400");
        filter.set("height", "200");
        filter.set("duration", "10");
        filter.set("plugindata", plugindata);
    }

    tests::TempFolder folder_{L"pictures"};
};

struct NamedPicture {
    const char* name;
    Bytes picture;
};

/// A picture of every format read and every kind of bitmap: mostly blue 16 x 12, the run-length ones a few runs.
std::vector<NamedPicture> readablePictures() {
    return {
        {"PNG", savedPicture(FIF_PNG, 16, 12, blue)},
        {"JPEG", savedPicture(FIF_JPEG, 16, 12, blue)},
        {"GIF", savedPicture(FIF_GIF, 16, 12, blue)},
        {"BMP 24", savedPicture(FIF_BMP, 16, 12, blue)},
        {"BMP 5-6-5", bmp565()},
        {"BMP V5 top down", bmpV5TopDown()},
        {"BMP RLE8", rleBmp(8, raw("\x05\x01\0\x03\x01\x02\x01\0\0\0\x0A\x01\0\1"))},
        {"BMP RLE4", rleBmp(4, raw("\x05\x12\0\x03\x12\x30\0\0\x0A\x11\0\1"))},
    };
}

TEST_F(Pictures, EveryFormatReadDrawsOnEveryRoad) {
    for (const NamedPicture& c : readablePictures())
        for (Road road : everyRoad) {
            if (road == Road::richText)
                continue; // where a picture lands in text is the text's layout: the hostile table covers the road
            const std::string what = std::string(c.name) + " on " + roadName(road);
            Outcome outcome = show(road, c.picture);
            expectRestDrawn(outcome, what);
            const std::uint32_t seen = pictureSpot(road, outcome.frame);
            if (road == Road::gradient) {
                // The gradient tints the picture's red channel: a blue picture gives black, shown as opaque.
                EXPECT_EQ(seen >> 24, 0xFFu) << what;
                EXPECT_LT(seen & 0xFFFFFF, 0x101010u) << what;
                continue;
            }
            if (std::string(c.name).find("RLE") != std::string::npos)
                continue; // a few runs only: drawn, their pixels checked by the decoder's own tests
            EXPECT_LT(seen >> 16 & 0xFF, 40u) << what << std::hex << " " << seen;
            EXPECT_GT(seen & 0xFF, 200u) << what << std::hex << " " << seen;
        }
    // The top-down picture's first row is red: 64 x 16 pixels in the frame, its top row at frame row 8.
    Outcome upright = show(Road::background, bmpV5TopDown());
    expectRestDrawn(upright, "V5 top down");
    EXPECT_GT(upright.frame.red(2, 10), 120u); // read bottom-up, the red row would be near row 22
    EXPECT_LT(upright.frame.red(2, 22), 40u);
}

/// A GIF with the LZW code size given.
Bytes gifWithCodeSize(std::uint8_t size) {
    Bytes gif = savedPicture(FIF_GIF, 16, 12, blue);
    std::size_t image = gif.find('\x2C', 13);
    if (image != Bytes::npos) {
        std::size_t at = image + 10;
        if (static_cast<unsigned char>(gif[image + 9]) & 0x80)
            at += 3u * (2u << (gif[image + 9] & 7));
        gif[at] = static_cast<char>(size);
    }
    return gif;
}

/// A GIF whose only frame declares the size, far beyond its screen and its data.
Bytes gifDeclaring(unsigned width, unsigned height) {
    Bytes gif = savedPicture(FIF_GIF, 16, 12, blue);
    std::size_t image = gif.find('\x2C', 13);
    gif[image + 5] = static_cast<char>(width & 0xFF);
    gif[image + 6] = static_cast<char>(width >> 8);
    gif[image + 7] = static_cast<char>(height & 0xFF);
    gif[image + 8] = static_cast<char>(height >> 8);
    return gif;
}

Bytes pngDeclaring(std::uint32_t width, std::uint32_t height) {
    Bytes png = savedPicture(FIF_PNG, 16, 12, blue);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

TEST_F(Pictures, HostileBytesAreLeftOutWithAReasonOnEveryRoad) {
    struct Case {
        const char* name;
        Bytes picture;
        bool leftOut; // false: admitted and drawn within its own size
    };
    const Bytes runOf255("\xFF\x01\0\1", 4);
    const Case cases[] = {
        {"BMP RLE8, first run 255 long", rleBmp(8, runOf255), false},
        {"BMP RLE4, first run 255 long", rleBmp(4, raw("\xFF\x11\0\1")), false},
        {"BMP RLE8, delta far outside", rleBmp(8, raw("\0\2\xFF\xFF\x05\x01\0\1")), false},
        {"BMP RLE8 from the top down", bmp(16, -12, 8, 1, bluePalette(256), runOf255), true},
        {"BMP of 2^31 x 2^31 pixels", bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, "", Bytes(64, '\0')), true},
        {"BMP cut short", savedPicture(FIF_BMP, 16, 12, blue).substr(0, 300), true},
        {"PNM of maxval 0", Bytes("P6\n16 12\n0\n") + Bytes(16 * 12 * 3, '\x7F'), true},
        {"PNM cut before maxval", "P6\n16 12", true},
        {"ANI of 2^32-1 steps", raw("RIFF\x40\0\0\0ACONanih\x24\0\0\0\x24\0\0\0\xFF\xFF\xFF\xFF"), true},
        {"GIF of code size 31", gifWithCodeSize(31), true},
        {"GIF of code size 13", gifWithCodeSize(13), true},
        {"GIF frame of 256 x 65281", gifDeclaring(256, 65281), false},
        {"GIF cut inside its data", savedPicture(FIF_GIF, 16, 12, blue).substr(0, 40), true},
        {"IFF of no planes", raw("FORM\0\0\0\x30ILBMBMHD\0\0\0\x14\0\x10\0\x0C\0\0\0\0\0\0\0\0\0\0\0\0\0\0"), true},
        {"IFF chunk past the end", raw("FORM\x7F\xFF\xFF\xFFILBM"), true},
        {"XPM of 100000 x 100000", "/* XPM */\nstatic char *x[] = {\n\"100000 100000 1 1\",\n\"a c #0000FF\",\n};",
         true},
        {"OpenEXR of 9 bytes", raw("\x76\x2f\x31\x01\x02\0\0\0\0"), true},
        {"Radiance HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 12 +X 16\n", true},
        {"WBMP 00 80", raw("\0\x80"), true},
        {"PSD with every row 65535 long", raw("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\x0C\0\0\0\x10\0\x08\0\3"), true},
        {"ICO of 26 bits", raw("\0\0\1\0\1\0\x10\x0C\0\0\1\0\x1A\0\x28\0\0\0\x16\0\0\0"), true},
        {"PNG declaring 100000 x 100000", pngDeclaring(100000, 100000), true},
        {"PNG declaring 0 x 12", pngDeclaring(0, 12), true},
        {"JPEG cut after its start", raw("\xFF\xD8\xFF\xE0"), true},
        {"no picture at all", "just some text", true},
        {"empty", "", true},
    };
    for (const Case& c : cases)
        for (Road road : everyRoad) {
            const std::string what = std::string(c.name) + " on " + roadName(road);
            Outcome outcome = show(road, c.picture);
            expectRestDrawn(outcome, what);
            if (!c.leftOut)
                continue;
            EXPECT_NE(outcome.error.find("left out"), std::string::npos) << what << ": " << outcome.error;
            if (road == Road::element || road == Road::attachment) {
                EXPECT_EQ(pictureSpot(road, outcome.frame), 0xFF000000u) << what;
            }
        }
}

/// How many mutants each format gets on each road; a longer run sets ROLLCAST_PICTURE_MUTANTS.
int mutantsPerRoad() {
    const char* count = std::getenv("ROLLCAST_PICTURE_MUTANTS");
    return count && std::atoi(count) > 0 ? std::atoi(count) : 12;
}

/// A few edits of a picture: bytes inserted, removed or replaced, and numbers of the header made extreme.
Bytes mutatePicture(Bytes picture, std::mt19937& random) {
    static const std::uint8_t extremes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
    if (random() % 2)
        return tests::mutated(std::move(picture), random, "", 6);
    for (int edits = static_cast<int>(random() % 4) + 1; edits > 0 && !picture.empty(); --edits) {
        // Headers live at the start: most edits land in the first 64 bytes.
        std::size_t span = random() % 4 ? std::min<std::size_t>(picture.size(), 64) : picture.size();
        std::size_t at = random() % span;
        for (std::size_t n = random() % 4 + 1; n > 0 && at < picture.size(); --n, ++at)
            picture[at] = static_cast<char>(extremes[random() % std::size(extremes)]);
    }
    return picture;
}

TEST_F(Pictures, SeededMutantsOfEveryFormatReadLeaveTheHostAnsweringOnEveryRoad) {
    const int count = mutantsPerRoad();
    for (const NamedPicture& seed : readablePictures())
        for (Road road : everyRoad) {
            std::mt19937 random(4711 + static_cast<unsigned>(road));
            for (int i = 0; i < count; ++i) {
                const std::string what =
                    std::string(seed.name) + " mutant " + std::to_string(i) + " on " + roadName(road);
                expectRestDrawn(show(road, mutatePicture(seed.picture, random)), what);
                if (HasFatalFailure())
                    return;
            }
        }
}

/// The element at column i, row j of a 20 x 10 grid of 5 x 5 units, with its attributes and content.
std::string gridElement(int i, int j, const std::string& attributes, const std::string& content) {
    return "<image unique=\"" + std::to_string(20000 + 20 * j + i) + "\" type=\"image\" " + attributes +
           "><center x=\"" + std::to_string(5 * i + 2.5) + "\" y=\"" + std::to_string(5 * j + 2.5) +
           "\"/><size width=\"5\" height=\"5\"/>" + content + "</image>";
}

TEST_F(Pictures, ManyElementsNamingOnePictureDecodeItOnceAndAllDraw) {
    const Bytes picture = savedPicture(FIF_PNG, 2000, 2000, blue);
    folder_.write(L"big.png", picture);
    const std::wstring file = folder_.path(L"big.png");
    const std::string path(file.begin(), file.end());
    const std::string attachment =
        "<attachment-bitmap extension=\"png\"><![CDATA[" + base64Unpadded(picture) + "]]></attachment-bitmap>";
    for (bool embedded : {false, true}) {
        std::string elements;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i)
                elements +=
                    embedded ? gridElement(i, j, "", attachment) : gridElement(i, j, "filename=\"" + path + "\"", "");
        const std::size_t before = tests::committedMemory();
        CFilter filter(library());
        setPage(filter, pluginData(documentXml(0, 0, 100, 50, elements)));
        ASSERT_EQ(filter.open(), 0) << filter.lastError();
        Frame frame = filter.read(5.0);
        const double grown = (static_cast<double>(tests::committedMemory()) - static_cast<double>(before)) / (1 << 20);
        ASSERT_EQ(frame.pixels.size(), 400u * 200u);
        int drawn = 0;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i)
                drawn += frame.at(20 * i + 10, 20 * j + 10) == blue;
        EXPECT_EQ(drawn, 200) << (embedded ? "embedded" : "by file name");
        // One decoded picture is 32 MB as image and bitmap; one per element would be 6 GB.
        EXPECT_LT(grown, 200.0) << (embedded ? "embedded" : "by file name");
        std::printf("200 elements naming one 2000 x 2000 picture (%s): %.0f MB held after the first frame\n",
                    embedded ? "embedded" : "by file name", grown);
    }
}

TEST_F(Pictures, OnePictureByManyNamesIsDecodedOnce) {
    const Bytes picture = savedPicture(FIF_PNG, 2000, 2000, blue);
    folder_.write(L"big.png", picture);
    const std::wstring file = folder_.path(L"big.png");
    const std::string path(file.begin(), file.end());
    const std::size_t slash = path.rfind('\\');
    const std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
    // Forty spellings of one file: dots, the way back into the folder, other cases and separators. Decoded once
    // for each, they would pass the document's share of pixels after sixteen.
    std::string elements;
    for (int k = 0; k < 40; ++k) {
        std::string spelling = folder;
        for (int d = 0; d < k % 10; ++d)
            spelling += "\\.";
        if (k >= 10)
            spelling += "\\..\\" + folder.substr(folder.rfind('\\') + 1);
        spelling += (k >= 20 ? "/" : "\\") + (k >= 30 ? std::string("BIG.PNG") : name);
        elements += gridElement(k % 20, k / 20, "filename=\"" + spelling + "\"", "");
    }
    const std::size_t before = tests::committedMemory();
    CFilter filter(library());
    setPage(filter, pluginData(documentXml(0, 0, 100, 50, elements)));
    ASSERT_EQ(filter.open(), 0);
    EXPECT_EQ(filter.lastError(), "");
    Frame frame = filter.read(5.0);
    const double grown = (static_cast<double>(tests::committedMemory()) - static_cast<double>(before)) / (1 << 20);
    ASSERT_EQ(frame.pixels.size(), 400u * 200u);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(frame.at(20 * (k % 20) + 10, 20 * (k / 20) + 10), blue) << "spelling " << k;
    EXPECT_LT(grown, 100.0);
}

/// A blue 16 x 12 picture saved by FreeImage after a conversion, with the saving flags.
Bytes convertedPicture(FREE_IMAGE_FORMAT format, FIBITMAP* (*convert)(FIBITMAP*), int flags) {
    FIBITMAP* picture = FreeImage_Allocate(16, 12, 24);
    for (int y = 0; y < 12; ++y) {
        BYTE* line = FreeImage_GetScanLine(picture, y);
        for (int x = 0; x < 16; ++x) {
            line[3 * x] = 255;
            line[3 * x + 1] = 0;
            line[3 * x + 2] = 0;
        }
    }
    FIBITMAP* converted = convert ? convert(picture) : picture;
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(format, converted, memory, flags);
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    Bytes bytes(reinterpret_cast<const char*>(data), size);
    FreeImage_CloseMemory(memory);
    if (converted != picture)
        FreeImage_Unload(converted);
    FreeImage_Unload(picture);
    return bytes;
}

TEST_F(Pictures, PicturesOfEveryDepthAndLayoutReadDrawOnEveryRoad) {
    struct Case {
        const char* name;
        Bytes picture;
        std::uint32_t colour; // blue, or the grey that blue becomes
    };
    const Case cases[] = {
        {"PNG 16-bit grey",
         convertedPicture(
             FIF_PNG, [](FIBITMAP* b) { return FreeImage_ConvertToType(b, FIT_UINT16); }, 0),
         0xFF121212u},
        {"PNG 16-bit RGB",
         convertedPicture(
             FIF_PNG, [](FIBITMAP* b) { return FreeImage_ConvertToType(b, FIT_RGB16); }, 0),
         blue},
        {"PNG 16-bit RGBA",
         convertedPicture(
             FIF_PNG, [](FIBITMAP* b) { return FreeImage_ConvertToType(b, FIT_RGBA16); }, 0),
         blue},
        {"PNG interlaced", convertedPicture(FIF_PNG, nullptr, PNG_INTERLACED), blue},
        {"PNG grey 8",
         convertedPicture(
             FIF_PNG, [](FIBITMAP* b) { return FreeImage_ConvertToGreyscale(b); }, 0),
         0xFF121212u},
        {"PNG 1 bit",
         convertedPicture(
             FIF_PNG, [](FIBITMAP* b) { return FreeImage_Threshold(b, 128); }, 0),
         0xFF000000u},
        {"PNG palette",
         convertedPicture(
             FIF_PNG, [](FIBITMAP* b) { return FreeImage_ColorQuantize(b, FIQ_WUQUANT); }, 0),
         blue},
        {"JPEG grey",
         convertedPicture(
             FIF_JPEG, [](FIBITMAP* b) { return FreeImage_ConvertToGreyscale(b); }, 0),
         0xFF121212u},
        {"JPEG progressive", convertedPicture(FIF_JPEG, nullptr, JPEG_PROGRESSIVE), blue},
        {"BMP 1 bit",
         convertedPicture(
             FIF_BMP, [](FIBITMAP* b) { return FreeImage_Threshold(b, 128); }, 0),
         0xFF000000u},
        {"BMP 4 bit",
         convertedPicture(
             FIF_BMP, [](FIBITMAP* b) { return FreeImage_ConvertTo4Bits(b); }, 0),
         0xFF111111u},
        {"BMP 32",
         convertedPicture(
             FIF_BMP, [](FIBITMAP* b) { return FreeImage_ConvertTo32Bits(b); }, 0),
         blue},
        {"BMP 555",
         convertedPicture(
             FIF_BMP, [](FIBITMAP* b) { return FreeImage_ConvertTo16Bits555(b); }, 0),
         blue},
        {"BMP 565",
         convertedPicture(
             FIF_BMP, [](FIBITMAP* b) { return FreeImage_ConvertTo16Bits565(b); }, 0),
         blue},
        {"BMP RLE8",
         convertedPicture(
             FIF_BMP, [](FIBITMAP* b) { return FreeImage_ColorQuantize(b, FIQ_WUQUANT); }, BMP_SAVE_RLE),
         blue},
    };
    auto alike = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16, 24})
            if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 3)
                return false;
        return true;
    };
    for (const Case& c : cases)
        for (Road road : {Road::background, Road::element, Road::attachment}) {
            const std::string what = std::string(c.name) + " on " + roadName(road);
            Outcome outcome = show(road, c.picture);
            expectRestDrawn(outcome, what);
            EXPECT_TRUE(alike(pictureSpot(road, outcome.frame), c.colour))
                << what << std::hex << " " << pictureSpot(road, outcome.frame) << ": " << outcome.error;
        }
}

} // namespace
} // namespace rollcast::hosttest

namespace rollcast::hosttest {
namespace {

/// A rich text of one picture whose box attributes are given.
std::string richTextWithSizedPicture(const Bytes& picture, const std::string& attributes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
           "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><image imagetype=\"15\" " +
           attributes + "><data>" + hex(picture) + "</data></image></paragraph></paragraphlayout></richtext>";
}

TEST_F(Pictures, APictureInRichTextIsShownWithinTheBoundWhateverSizeItsBoxAsks) {
    struct Case {
        const char* attributes; // box attributes: a length, then the toolkit's unit and validity flags
        bool sizeKept;
    };
    const Case cases[] = {
        {"height=\"100,4098\"", true},      // 100 pixels
        {"width=\"300,4097\"", true},       // 30 mm
        {"height=\"8000,4098\"", false},    // a 16 x 12 picture of 10,666 x 8000
        {"width=\"30000,4098\"", false},    // cut to the text's width, but not before it is asked for
        {"height=\"100000,4100\"", false},  // a share of a height that is not known before drawing
        {"height=\"2000000,4104\"", false}, // points
    };
    const Bytes png = savedPicture(FIF_PNG, 16, 12, blue);
    for (const Case& c : cases) {
        const std::string text = "<text unique=\"9002\" type=\"text\"><center x=\"25\" y=\"25\"/><size "
                                 "width=\"50\" height=\"50\"/><attachment-richtextbuffer><![CDATA[" +
                                 base64Unpadded(richTextWithSizedPicture(png, c.attributes)) +
                                 "]]></attachment-richtextbuffer></text>";
        const std::size_t before = tests::committedMemory();
        CFilter filter(library());
        setPage(filter, pluginData(documentXml(0, 0, 100, 50, text + rectangleXml(60, 10, 30, 20, 255, 0, 0))));
        ASSERT_EQ(filter.open(), 0) << c.attributes;
        const Frame frame = filter.read(5.0);
        const double grown = (static_cast<double>(tests::committedMemory()) - static_cast<double>(before)) / (1 << 20);
        ASSERT_EQ(frame.pixels.size(), 400u * 200u) << c.attributes;
        EXPECT_EQ(frame.at(300, 80), red) << c.attributes;
        // Shown at 133 x 100, the picture reaches below the text's first line; at its own size it does not.
        EXPECT_EQ(frame.at(20, 50) == blue, c.sizeKept) << c.attributes << std::hex << " " << frame.at(20, 50);
        EXPECT_EQ(filter.lastError().find("left out") != std::string::npos, !c.sizeKept)
            << c.attributes << ": " << filter.lastError();
        EXPECT_LT(grown, 50.0) << c.attributes;
    }
}

TEST_F(Pictures, APageOfAnotherWriterOpensWhole) {
    // A picture in base64 as most encoders write it, padded and wrapped at 76 columns with CRLF; a table whose lists
    // hold comments and instructions and whose cells carry no alignment or one of their own.
    std::string text = base64Unpadded(savedPicture(FIF_PNG, 16, 12, blue));
    while (text.size() % 4 != 0)
        text += '=';
    std::string wrapped;
    for (std::size_t at = 0; at < text.size(); at += 76)
        wrapped += text.substr(at, 76) + "\r\n";
    const std::string picture =
        "<image unique=\"9001\" type=\"image\"><!-- a picture --><center x=\"20\" y=\"25\"/>"
        "<size width=\"20\" height=\"30\"/><attachment-bitmap extension=\".png\"><![CDATA[\r\n" +
        wrapped + "]]></attachment-bitmap></image>";
    const std::string table = "<table unique=\"9002\" type=\"table\"><center x=\"50\" y=\"40\"/>"
                              "<size width=\"20\" height=\"10\"/><rows><!-- one row --><row height=\"5\"/></rows>"
                              "<cols><?col?><col width=\"10\"/><col width=\"10\"/></cols><cells><!-- two cells -->"
                              "<cell margin=\"1\"/><cell vertical-align=\"middle\"/></cells></table>";
    CFilter filter(library());
    for (auto [name, value] : {std::pair{"width", "64"},
                               {"height", "32"},
                               {"duration", "10"},
                               {"backgroundtype", "bt_singlecolor"},
                               {"color", "#000000"}})
        filter.set(name, value);
    ASSERT_EQ(filter.set("plugindata", pluginData(documentXml(
                                           0, 0, 100, 50, picture + table + rectangleXml(60, 10, 30, 20, 255, 0, 0)))),
              0);
    EXPECT_EQ(filter.open(), 0) << filter.lastError();
    EXPECT_EQ(filter.lastError(), "");
    const Frame frame = filter.read(5.0);
    ASSERT_EQ(frame.pixels.size(), 64u * 32u);
    EXPECT_EQ(frame.at(48, 13), red);
    EXPECT_EQ(frame.at(13, 16), blue) << "the picture";
}

} // namespace
} // namespace rollcast::hosttest
