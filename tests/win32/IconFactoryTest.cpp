/*
 * Checks how icon URIs are written, taken apart and turned into loaded icons. Helpers that work on
 * text, records and bitmap sizes are tested directly, while most loading tests use IconFixture,
 * which holds a factory, a loaded resource module and the path of an icon file. Its load method
 * turns text into a URI for the factory, and firstPixel reads a colour back, so red or green tells
 * which icon was chosen. Failing loads are checked by the type or message of the error thrown.
 */
#include "core/errors/CException.h"
#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "tests/win32/ShellFixtures.h"
#include "win32/shell/CIcon.h"
#include "win32/shell/CIconFactory.h"
#include "win32/shell/EmbeddedIcon.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavo::win32 {
namespace {

using tavo::testing::uriText;
using tavo::testing::utf8;

/// The fixture module's two icons: red (resource 101, index 0) and green (102, index 1).
class IconFixture : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = ::LoadLibraryW(L"icon_fixture.dll");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use module_
        // without checking it.
        ASSERT_NE(module_, nullptr);
        wchar_t path[MAX_PATH];
        ::GetModuleFileNameW(module_, path, MAX_PATH);
        modulePath = fromWChar(path);
        ::GetFullPathNameW(L"fixtures\\icons\\green.ico", MAX_PATH, path, nullptr);
        // The module is found by its name, but this path is completed from the current directory,
        // so the tests must run where fixtures\icons can be reached.
        iconFilePath = fromWChar(path);
    }
    void TearDown() override { ::FreeLibrary(module_); }

    P<IIcon> load(const String& text) { return factory->loadIcon(makeP<CURI>(text).get()); }
    /// The colour of the icon's first pixel, as blue, green, red, alpha.
    static std::uint32_t firstPixel(IIcon& icon) {
        // GetIconInfo creates new colour and mask bitmaps that the caller owns; both are deleted
        // below, while the icon keeps its handle.
        ICONINFO info{};
        EXPECT_TRUE(::GetIconInfo(dynamic_cast<IWin32Icon&>(icon).getHandle(), &info));
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = 1;
        format.bmiHeader.biHeight = 1;
        format.bmiHeader.biPlanes = 1;
        // With 32 bits a pixel fills one std::uint32_t and rows have no padding, so width times
        // height elements hold the whole image.
        format.bmiHeader.biBitCount = 32;
        std::uint32_t pixel = 0;
        HDC screen = ::GetDC(nullptr);
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        // A negative height asks GetDIBits for the top row first, which makes pixels[0] the top
        // left pixel. A positive one would put the bottom row there.
        format.bmiHeader.biHeight = -bitmap.bmHeight;
        format.bmiHeader.biWidth = bitmap.bmWidth;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
        ::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(), &format,
                    DIB_RGB_COLORS);
        pixel = pixels.empty() ? 0 : pixels[0];
        ::ReleaseDC(nullptr, screen);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        // Drops the alpha byte, so colours compare equal whatever opacity the bitmap carries.
        return pixel & 0x00FFFFFF;
    }

    P<IIconFactory> factory = makeIconFactory();
    HMODULE module_ = nullptr;
    String modulePath;
    String iconFilePath;
};

// Read as a little-endian number, the bytes blue, green, red give 0xRRGGBB, so red sits in the
// third byte.
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;

TEST(StandardIcons, NewerSystemsTakeSomeFromTheImageLibrary) {
    EXPECT_STREQ(standardIconText(2, true), "winresicon:imageres.dll,-15");
    EXPECT_STREQ(standardIconText(2, false), "winresicon:shell32.dll,-3");
    EXPECT_STREQ(standardIconText(0, true), "winresicon:shell32.dll,-1");
    EXPECT_STREQ(standardIconText(12, true), "winresicon:explorer.exe,-101");
    // Kind 12 still has its own icon, while 13 and -1 lie outside the known kinds and share one
    // fallback on newer and older systems alike.
    for (int kind : {13, -1})
        for (bool newer : {false, true})
            EXPECT_STREQ(standardIconText(kind, newer), "winresicon:shell32,-1");
    // The test system reports release 6.1.
    EXPECT_EQ(uriText(makeIconFactory()->getStandardIconURI(1).get()), "winresicon:imageres.dll,-2");
}

TEST(IconURIs, ModulePathsSplitAtTheLastCommaOfTheLastSegment) {
    for (auto [path, module, index] : {std::tuple{"/C:/a,b/x.dll,-3", "/C:/a,b/x.dll", -3},
                                       {"/C:/a,b/x.dll", "/C:/a,b/x.dll", 0},
                                       {"shell32.dll,abc", "shell32.dll", 0},
                                       {"shell32.dll", "shell32.dll", 0},
                                       {"x,y.dll,7", "x,y.dll", 7}}) {
        // The comma in the folder "a,b" does not split, because a slash follows it. In "x,y.dll,7"
        // the last comma wins. Text after the comma that is no number, as in "shell32.dll,abc", is
        // still cut off and counts as index 0.
        const ModuleIconLocation location = splitModuleIconPath(String(path));
        EXPECT_EQ(utf8(location.module), module) << path;
        EXPECT_EQ(location.index, index) << path;
    }
}

TEST(IconURIs, MakersWriteTheirForms) {
    EXPECT_EQ(uriText(makeSystemIconURI(7).get()), "winsysicon:7");
    EXPECT_EQ(uriText(makeIconFileURI(String("C:\\a\\b.dll"), 3).get()), "iconfile:///C:/a/b.dll#3");
    // The server of a network path becomes the host of the URI instead of part of its path.
    EXPECT_EQ(makeIconFileURI(String("\\\\srv\\share\\x.ico"), 2)->getHost(), String("srv"));
}

TEST(EmbeddedIcons, RecordsCarrySizeAndRowsTopRowFirst) {
    // Sixteen rows of 64 bytes, 16 pixels of 4 bytes each. Every byte holds its row number, 0 to
    // 15, so the first and last byte reveal the row order.
    std::vector<std::uint8_t> pixels(16 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i / 64);
    const EmbeddedIconRecord down = readEmbeddedIconRecord(
        decodeEmbeddedIconText(encodeEmbeddedIconText(packEmbeddedIconRecord(pixels.data(), 64, 16))));
    EXPECT_TRUE(down.valid);
    EXPECT_EQ(down.width, 16);
    EXPECT_EQ(down.height, 16);
    EXPECT_EQ(down.pixels, pixels);
    // With a negative stride the pointer names the last row in memory, at byte 15 * 64 = 960, and
    // packing steps back 64 bytes per row. The record therefore begins with row 15 and ends with
    // row 0.
    const EmbeddedIconRecord up = readEmbeddedIconRecord(packEmbeddedIconRecord(pixels.data() + 15 * 64, -64, 16));
    EXPECT_EQ(up.width, 16);
    EXPECT_EQ(up.pixels.front(), 15);
    EXPECT_EQ(up.pixels.back(), 0);

    // Three bytes are too short for the 4-byte width. The record still reads as valid, but with
    // size 0.
    const std::vector<std::uint8_t> truncated{16, 0, 0};
    const EmbeddedIconRecord empty = readEmbeddedIconRecord(truncated);
    EXPECT_TRUE(empty.valid);
    EXPECT_EQ(empty.width, 0);
}

TEST_F(IconFixture, PixelsCarriedInTheURILoadAtTheirOwnSize) {
    // Opaque blue, a colour neither fixture icon has. The 16 pixels of a row make the stride of 64
    // bytes passed below.
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF0000FF);
    P<IURI> uri = factory->createIconURI(pixels.data(), 64, 16);
    EXPECT_TRUE(uri->isScheme(String("embeddedresourceicon")));
    P<IIcon> icon = factory->loadIcon(uri.get());
    EXPECT_EQ(icon->getSize().width, 16);
    EXPECT_EQ(icon->getSize().height, 16);
    EXPECT_EQ(firstPixel(*icon), 0x0000FFu);

    // Null pixels are no error: the URI loads as an icon object with a null handle and size 0.
    P<IIcon> none = factory->loadIcon(factory->createIconURI(nullptr, 0, 0).get());
    EXPECT_EQ(dynamic_cast<IWin32Icon&>(*none).getHandle(), nullptr);
    EXPECT_EQ(none->getSize().width, 0);
}

TEST_F(IconFixture, SizesOutOfReachRaiseTheLoadingError) {
    // In 32 bits, 65536 x 65536 pixels wrap to 0. 40000 x 40000 is 1600000000 pixels, which fits,
    // but at 4 bytes each they need 6400000000 bytes. 1 x 500000000 needs 2000000000 bytes, which
    // a signed 32-bit number can still hold, so checking for overflow alone would not refuse it.
    for (auto [width, height] : {std::pair{-1, 4}, {4, -3}, {65536, 65536}, {40000, 40000}, {1, 500000000}}) {
        std::vector<std::uint8_t> record;
        // Writes width, then height, low byte first; -3 becomes FD FF FF FF.
        for (std::int32_t value : {width, height})
            for (int shift = 0; shift < 32; shift += 8)
                record.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        const P<IURI> uri =
            makeURI(String("embeddedresourceicon"), encodeEmbeddedIconText(record), String(String::null),
                    String(String::null), String(String::null), String(String::null), String(String::null));
        try {
            factory->loadIcon(uri.get());
            // Unlike FAIL, this does not leave the test, so the remaining sizes are still tried.
            ADD_FAILURE() << "no error for " << width << " x " << height;
        } catch (const CError& error) {
            // rfind with position 0 tests for a prefix. The rest of the message holds the encoded
            // record, which differs for each size.
            EXPECT_EQ(utf8(error.getMessage()).rfind("Error loading icon 'embeddedresourceicon:", 0), 0u);
        }
    }
}

TEST_F(IconFixture, ModuleIconsLoadByIndexOrResourceId) {
    const std::string module = utf8(fromNativePath(modulePath)->getPath());
    // Numbers from 0 up count the icons by position, negative ones name a resource id, so 1 and
    // -102 both mean the green icon. A missing or unreadable number counts as 0, the red one. The
    // module path starts with a slash, which gives the iconfile URIs an empty host.
    for (auto [text, colour] : {std::pair{"winresicon:" + module + ",0", red},
                                {"winresicon:" + module + ",1", green},
                                {"winresicon:" + module + ",-102", green},
                                {"winresicon:" + module, red},
                                {"winresicon:" + module + ",abc", red},
                                {"iconfile://" + module + "#1", green},
                                {"iconfile://" + module + "#-102", green}}) {
        P<IIcon> icon = load(String(text.c_str()));
        // Icons from modules come at the system's small icon width, whereas pixels carried in a
        // URI keep their own size.
        EXPECT_EQ(icon->getSize().width, ::GetSystemMetrics(SM_CXSMICON)) << text;
        EXPECT_EQ(firstPixel(*icon), colour) << text;
    }
    try {
        load(String(("winresicon:" + module + ",5").c_str()));
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(utf8(error.getMessage()),
                  "CIconFactory::loadIcon: ResourceIcon with URI: winresicon:" + module + ",5 could not be loaded");
    }
}

TEST_F(IconFixture, IconFilesAndLoadedModulesLoadTheirIcons) {
    const std::string file = uriText(fromNativePath(iconFilePath).get());
    EXPECT_EQ(firstPixel(*load(String(("iconfile" + file.substr(4)).c_str()))), green);
    EXPECT_EQ(firstPixel(*load(String(("iconfile" + file.substr(4) + "#-1").c_str()))), green);
    EXPECT_EQ(firstPixel(*load(String(file.c_str()))), green);

    // The module handle is written as a decimal number in the place of the host; the number behind
    // the asterisk is the resource id.
    const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(module_));
    EXPECT_EQ(firstPixel(*load(String(("winModRes://" + handle + "/*101").c_str()))), red);
    EXPECT_EQ(firstPixel(*load(String(("winModRes://" + handle + "/*102").c_str()))), green);
    // A number that is no loaded module is refused, not used as an address.
    EXPECT_THROW(load(String("winModRes://12345/*101")), CError);
    // An unreadable system icon index raises an error, while an unreadable module icon index falls
    // back to 0.
    EXPECT_THROW(load(String("winsysicon:abc")), CParseError);
    try {
        load(String("nothing:/at/all.ico"));
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_EQ(utf8(error.getMessage()), "Error loading icon 'nothing:/at/all.ico'.");
    }
    // A module named without a path is found where the system looks for modules.
    EXPECT_TRUE(load(String("winresicon:shell32.dll")));
    EXPECT_TRUE(load(String("winresicon:icon_fixture.dll,1")));
    P<IIcon> system = load(String("winsysicon:0"));
    EXPECT_GT(system->getSize().width, 0);
}

TEST_F(IconFixture, TheHandleURIGivesItsHandleOnceAndLaterLoadsCopyIt) {
    // Loaded without LR_SHARED, so the handle has one owner that must destroy it. The first load
    // passes it on to its icon, and later loads, also those through a clone of the URI, get
    // handles of their own.
    HICON loaded = static_cast<HICON>(::LoadImageW(module_, L"#102", IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(loaded, nullptr);
    P<IURI> uri = makeIconHandleURI(loaded);
    P<IIcon> first = factory->loadIcon(uri.get());
    P<IIcon> second = factory->loadIcon(uri.get());
    P<IIcon> cloned = factory->loadIcon(uri->clone().get());
    auto handleOf = [](const P<IIcon>& icon) { return dynamic_cast<IWin32Icon&>(*icon).getHandle(); };
    EXPECT_EQ(handleOf(first), loaded);
    EXPECT_NE(handleOf(second), loaded);
    EXPECT_NE(handleOf(cloned), loaded);
    // Releasing the URI must leave the handle alive, since the first icon still uses it;
    // GetIconInfo would fail for a destroyed one.
    uri = nullptr;
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(loaded, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    // Releasing the copies must not touch the first icon either, so its pixels are read last.
    second = nullptr;
    cloned = nullptr;
    EXPECT_EQ(firstPixel(*first), green);
}

TEST(IconSizes, AMonochromeIconIsHalfItsMaskHigh) {
    BITMAP mask{};
    // Without a colour bitmap the mask stacks two images, the AND mask above the XOR mask, so 64
    // rows mean an icon 32 high.
    mask.bmWidth = 32;
    mask.bmHeight = 64;
    const IconSize monochrome = iconSizeFromBitmaps(nullptr, mask);
    EXPECT_EQ(monochrome.width, 32);
    EXPECT_EQ(monochrome.height, 32);
    BITMAP colour{};
    colour.bmWidth = 24;
    // A negative height only marks the row order, so the size takes its absolute value. A colour
    // bitmap also takes precedence over the mask, which would give another height here.
    colour.bmHeight = -24;
    EXPECT_EQ(iconSizeFromBitmaps(&colour, mask).height, 24);
}

TEST(IconFactoryService, IsSharedAndMadeOnce) {
    EXPECT_TRUE(getIconFactory());
    EXPECT_EQ(getIconFactory().get(), getIconFactory().get());
}

} // namespace
} // namespace tavo::win32
