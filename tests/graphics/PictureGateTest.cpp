// The picture gate and the bitmap decoder, where the hostile cases can be told apart by their reasons, and the
// rich-text road in a process that has registered every handler the toolkit has.
#include "graphics/imagefile/PictureGate.h"
#include "DocumentXml.h"
#include "graphics/document/Base64Unpadded.h"
#include "graphics/document/CBase64Resources.h"
#include "graphics/drawing/NearestScaling.h"
#include "graphics/imagefile/BmpDecoder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

using namespace graphics;
using namespace graphics::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

template <std::size_t N>
Bytes raw(const char (&text)[N]) {
    // Dropping the last element removes only the literal's terminating zero. Zeros inside the text
    // survive because the length comes from the array type, not from a search for the end.
    return Bytes(text, text + N - 1);
}

// Writes the lowest byte first, as BMP stores its numbers: 0x07E0 in two bytes becomes E0 07. The
// size must not exceed 4, since a shift by 32 would be undefined.
void put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

/// A bitmap with a 40-byte header, then the table and the data.
Bytes bmp(int width, int height, int bits, int compression, const Bytes& table, const Bytes& data) {
    Bytes b{'B', 'M'};
    // The pixel data starts after the 14-byte file header, the 40-byte information header and the
    // table: 54 + 1024 = 1078 for 256 colours.
    const auto offset = static_cast<std::uint32_t>(54 + table.size());
    put(b, offset + static_cast<std::uint32_t>(data.size()), 4);
    put(b, 0, 4);
    put(b, offset, 4);
    put(b, 40, 4);
    put(b, static_cast<std::uint32_t>(width), 4);
    // A negative height, which marks rows stored from the top down, keeps its two's complement
    // pattern: -2 is written as 0xFFFFFFFE.
    put(b, static_cast<std::uint32_t>(height), 4);
    put(b, 1, 2);
    put(b, static_cast<std::uint32_t>(bits), 2);
    put(b, static_cast<std::uint32_t>(compression), 4);
    // Only 34 bytes are written so far; the remaining 20 bytes of the header become zero here,
    // including the colour count, where zero means the full palette for the depth.
    b.resize(54, 0);
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

/// Entry 1 blue, entry 2 green, the rest black.
Bytes palette(int entries) {
    Bytes table(static_cast<std::size_t>(entries) * 4, 0);
    // Entries are four bytes in the order blue, green, red, unused. Index 4 is therefore the blue
    // of entry 1, and index 9 the green of entry 2.
    table[4] = 0xFF;
    table[9] = 0xFF;
    return table;
}

DecodedPixels decoded(const Bytes& file) {
    std::string why;
    std::optional<BmpLayout> layout = readBmpLayout(file, why);
    // A fatal assertion needs a function returning void, so a refused layout is reported here and
    // empty pixels are returned.
    EXPECT_TRUE(layout) << why;
    return layout ? decodeBmp(file, *layout) : DecodedPixels{};
}

/// A 3 x 1 GIF of code size 2 with the given codes (each 3 bits, packed least significant first).
Bytes gif(std::initializer_list<int> codes) {
    // The screen descriptor ends at byte 13 and announces two colours, black and blue, which take
    // the next six bytes. The picture's descriptor follows, and the last byte of its row is the
    // LZW code size.
    Bytes b = raw("GIF89a\x03\0\x01\0\x80\0\0");
    b.insert(b.end(), {0, 0, 0, 0, 0, 0xFF});
    b.insert(b.end(), {0x2C, 0, 0, 0, 0, 3, 0, 1, 0, 0, 2});
    Bytes data;
    std::uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<std::uint32_t>(code) << count;
        count += 3;
        // Whole bytes leave as soon as they are full, and leftover bits wait for the next code.
        // The codes 4, 1, 1, 1, 5 make 15 bits and come out as 4C 52, the top bit being padding.
        while (count >= 8) {
            data.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count)
        data.push_back(static_cast<std::uint8_t>(bits));
    // The length is a single byte, so the packed codes must stay below 256 bytes; they form one
    // sub-block, closed by the zero that follows.
    b.push_back(static_cast<std::uint8_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    b.insert(b.end(), {0, 0x3B});
    return b;
}

TEST(PictureGate, TheContentDecidesTheFormatAndOnlyFourAreRead) {
    struct Case {
        Bytes bytes;
        PictureFormat format;
    };
    for (const Case& c :
         {Case{raw("\x89PNG\r\n\x1a\n"), PictureFormat::png}, Case{raw("\xFF\xD8\xFF\xE0"), PictureFormat::jpeg},
          Case{raw("GIF87a"), PictureFormat::gif}, Case{raw("BM"), PictureFormat::bmp},
          Case{raw("P6\n"), PictureFormat::pnm}, Case{raw("RIFF\0\0\0\0ACON"), PictureFormat::ani},
          Case{raw("\x76\x2f\x31\x01"), PictureFormat::exr}, Case{raw("#?RADIANCE"), PictureFormat::hdr},
          Case{raw("PF\n"), PictureFormat::pfm}, Case{raw("8BPS"), PictureFormat::psd},
          Case{raw("\0\x80"), PictureFormat::unknown}}) {
        EXPECT_EQ(sniffPictureFormat(c.bytes), c.format) << pictureFormatName(c.format);
        // The expectation is the same on all three roads: recognising a format by its first bytes
        // does not mean that it is admitted.
        const bool read = c.format == PictureFormat::png || c.format == PictureFormat::jpeg ||
                          c.format == PictureFormat::gif || c.format == PictureFormat::bmp;
        for (PictureRoad road : {PictureRoad::background, PictureRoad::attachment, PictureRoad::richText})
            EXPECT_EQ(admittedOn(c.format, road), read) << pictureFormatName(c.format);
    }
    PictureVerdict exr = inspectPicture(raw("\x76\x2f\x31\x01\x02\0\0\0\0"), PictureRoad::background);
    EXPECT_EQ(exr.refusal, "OpenEXR picture refused: the format is not read (PNG, JPEG, GIF and BMP are)");
}

TEST(PictureGate, DeclaredSizesAndTrustedFieldsAreCheckedBeforeAnyDecoder) {
    // The header declares 16384 x 4096 pixels, and the buffer ends right after it, without
    // checksum or picture data. The verdict can therefore rest on the declared values alone.
    Bytes png = raw("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x10\0\x08\x02\0\0\0");
    PictureVerdict square = inspectPicture(png, PictureRoad::attachment);
    EXPECT_TRUE(square.admitted()) << square.refusal;
    EXPECT_EQ(square.width, 16384);
    // Byte 20 is the highest byte of the height. The product is now 2^44 + 2^26, which in 32 bits
    // would wrap to 2^26, exactly the pixel count admitted above, so the check has to use wider
    // arithmetic.
    png[20] = 0x40; // 16384 x 1073745920
    EXPECT_NE(inspectPicture(png, PictureRoad::attachment).refusal.find("pixels are more than"), std::string::npos);
    png[20] = 0;
    EXPECT_FALSE(inspectPicture(png, PictureRoad::attachment, 100).admitted()) << "a smaller bound holds";

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason; // empty: admitted
    };
    Bytes gifCodeSize13 = gif({4, 1, 1, 1, 5});
    gifCodeSize13[13 + 6 + 10] = 13; // after the screen, its two colours and the picture's descriptor
    // With code size 2, code 4 clears the table, 5 ends the data and 6 is the first free code.
    // Naming 6 right after a colour is legal, since it is the entry just being formed; 7 lies
    // beyond it, and straight after a clear there is no previous code to form 6 from. The short
    // bitmap needs two rows of 12 bytes but has only 20.
    const Case cases[] = {
        {"GIF of valid codes", gif({4, 1, 1, 1, 5}), ""},
        {"GIF naming the next code", gif({4, 1, 6, 5}), ""},
        {"GIF naming a code past the table", gif({4, 1, 7, 5}), "names codes that its table does not hold"},
        {"GIF naming a code first after a clear", gif({4, 6, 5}), "names codes that its table does not hold"},
        {"GIF of code size 13", gifCodeSize13, "LZW code size is 13"},
        {"JPEG cut in its header", raw("\xFF\xD8\xFF\xC0\0\x11\x08"), "runs past the end"},
        {"JPEG of 12-bit samples", raw("\xFF\xD8\xFF\xC0\0\x0B\x0C\0\x10\0\x10\x01\x01\x11\0\xFF\xDA\0\x02\xFF\xD9"),
         "only 8-bit samples"},
        {"BMP RLE8 from the top down", bmp(4, -2, 8, 1, palette(256), raw("\x04\x01\0\1")), "from the top down"},
        {"BMP of depth 7", bmp(4, 2, 7, 0, {}, Bytes(16, 0)), "pixel depth"},
        {"BMP cut short", bmp(4, 2, 24, 0, {}, Bytes(20, 0)), "cut short"},
    };
    for (const Case& c : cases) {
        PictureVerdict verdict = inspectPicture(c.bytes, PictureRoad::richText);
        if (!*c.reason) {
            EXPECT_TRUE(verdict.admitted()) << c.name << ": " << verdict.refusal;
            continue;
        }
        EXPECT_NE(verdict.refusal.find(c.reason), std::string::npos) << c.name << ": " << verdict.refusal;
    }
}

TEST(BmpDecoder, RunsAndDeltasAreCutAtThePicturesEdges) {
    // 4 x 2, stored bottom-up: a run of 255 blue fills the bottom row only; the top row gets green from a literal.
    DecodedPixels runs = decoded(bmp(4, 2, 8, 1, palette(256), raw("\xFF\x01\0\0\0\x04\x02\x02\x02\x02\0\1")));
    // Pixels are listed from the top row down, as alpha, red, green, blue, so the run stored first
    // appears last. Its surplus 251 pixels are dropped and do not spill into the next row.
    EXPECT_EQ(runs.pixels, (std::vector<std::uint32_t>{0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF0000FFu,
                                                       0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}));
    // RLE4: one run alternating blue and green, then a delta far outside, after which nothing is drawn.
    DecodedPixels nibbles = decoded(bmp(4, 2, 4, 2, palette(16), raw("\x03\x12\0\x02\xFF\xFF\x04\x11\0\1")));
    // The bottom row is indices 4 to 7. The run of three gives blue, green, blue, and index 7,
    // which no run reaches, stays opaque black.
    EXPECT_EQ(nibbles.pixels[4], 0xFF0000FFu);
    EXPECT_EQ(nibbles.pixels[5], 0xFF00FF00u);
    EXPECT_EQ(nibbles.pixels[6], 0xFF0000FFu);
    EXPECT_EQ(nibbles.pixels[7], 0xFF000000u);
}

TEST(BmpDecoder, BitFieldsSpreadEveryMaskOverAWholeByte) {
    Bytes masks;
    // For this compression the three masks, 5, 6 and 5 bits wide, take the place of the colour
    // table after the header.
    for (std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu})
        put(masks, mask, 4);
    Bytes data;
    for (std::uint32_t pixel : {0xF800u, 0x07E0u, 0x001Fu, 0x8410u})
        put(data, pixel, 2);
    DecodedPixels pixels = decoded(bmp(4, 1, 16, 3, masks, data));
    // The last pixel holds half-range values: red and blue 16 of 31 widen to 0x84, green 32 of 63
    // to 0x82. A plain shift would give 0x80 and would keep full channels from reaching 0xFF.
    EXPECT_EQ(pixels.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF848284u}));
    // 32 bits whose alpha is zero everywhere were written without alpha.
    DecodedPixels clear = decoded(bmp(1, 1, 32, 0, {}, raw("\x10\x20\x30\0")));
    EXPECT_FALSE(clear.hasAlpha);
    EXPECT_EQ(clear.pixels[0], 0xFF302010u);
}

TEST(NearestScaling, EverySourcePixelCoversItsShareOfALargeStretch) {
    wxImage source(16, 1);
    for (int x = 0; x < 16; ++x)
        source.SetRGB(x, 0, static_cast<unsigned char>(x), 0, 0);
    // Each source pixel covers 10000 / 16 = 625 columns. Checking the first and the last column of
    // each share catches a boundary that is off by one as well as any blending between neighbours.
    wxImage wide = scaleNearest(source, 10000, 1);
    ASSERT_TRUE(wide.IsOk());
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(wide.GetRed(625 * x, 0), x) << "first pixel of column " << x;
        EXPECT_EQ(wide.GetRed(625 * x + 624, 0), x) << "last pixel of column " << x;
    }
}

TEST(PictureGate, RichTextReachesOnlyAdmittedDecodersWhateverTheHostRegistered) {
    // This process has registered every handler of the toolkit, as a host may have.
    wxImage blue(4, 3);
    blue.SetRGB(wxRect(0, 0, 4, 3), 0, 0, 255);
    wxMemoryOutputStream png;
    ASSERT_TRUE(blue.SaveFile(png, wxBITMAP_TYPE_PNG));
    std::string pngHex;
    const auto* start = static_cast<const unsigned char*>(png.GetOutputStreamBuffer()->GetBufferStart());
    // The rich-text XML carries picture data as hexadecimal text, two digits per byte, so the
    // leading zero of small values must be kept.
    for (std::size_t i = 0; i < png.GetLength(); ++i)
        pngHex += wxString::Format("%02X", start[i]).utf8_string();
    auto richText = [](int type, const std::string& hex) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
               "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><image imagetype=\"" +
               std::to_string(type) + "\"><data>" + hex + "</data></image></paragraph></paragraphlayout></richtext>";
    };
    struct Case {
        const char* name;
        std::string text;
        bool kept;
    };
    // The number in the markup is only a claim. The PNG declared as PNM is kept because its
    // content is admitted, while the other two have to be refused by content even though their
    // claims are true.
    const Case cases[] = {
        {"PNG typed as PNM", richText(19, pngHex), true},
        {"PNM of maxval 0", richText(19, "50360A31362031320A300A"), false},
        {"ANI typed as ANI", richText(27, "524946460000000041434F4E"), false},
    };
    for (const Case& c : cases) {
        auto xml = parseXml("<p><a><![CDATA[" +
                            wxString::FromUTF8(*base64EncodeUnpadded(
                                reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size())) +
                            "]]></a></p>");
        // A new store for each case keeps the list of left-out pictures from carrying over into
        // the next one.
        tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
        std::unique_ptr<wxRichTextBuffer> buffer(store->readRichText(xml->GetRoot(), "a"));
        ASSERT_TRUE(buffer) << c.name;
        wxRichTextObject* first = buffer->GetChildCount() ? buffer->GetChild(0) : nullptr;
        // The cast of a null pointer gives null, so an empty buffer fails here. A refused picture
        // must cost only itself; the paragraph around it has to remain.
        auto* paragraph = wxDynamicCast(first, wxRichTextParagraph);
        ASSERT_TRUE(paragraph) << c.name;
        wxRichTextImage* image = nullptr;
        for (wxRichTextObject* child : paragraph->GetChildren())
            if (auto* found = wxDynamicCast(child, wxRichTextImage))
                image = found;
        EXPECT_EQ(image != nullptr, c.kept) << c.name;
        if (image) {
            // The kept image must carry the type found in its content, not the PNM type that the
            // markup claimed.
            EXPECT_EQ(image->GetImageBlock().GetImageType(), wxBITMAP_TYPE_PNG) << c.name;
        }
        // A refusal must leave a record: the list is empty exactly when the picture was kept.
        EXPECT_EQ(store->leftOut().empty(), c.kept) << c.name;
    }
}

} // namespace
