// What a careless host may do: mutated documents and parameters, repeated loading and unloading, and leaving
// with a filter alive.
// The toolkit's headers come before <windows.h>.
#include <wx/app.h>
#include <wx/init.h>

#include "tests/plugin/RollcastDll.h"
#include "tests/support/Mutation.h"

#include <windows.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

/// A few edits of a document: numbers made extreme, pieces cut out or doubled, stray bytes, an element without
/// content.
std::string mutate(std::string text, std::mt19937& random) {
    static const std::array<const char*, 10> numbers{"-1",  "0",           "1e308",   "-1e308", "nan",
                                                     "inf", "99999999999", "-0.0001", "1e-300", "2147483648"};
    std::uniform_int_distribution<int> kind(0, 4);
    int edits = std::uniform_int_distribution<int>(1, 6)(random);
    for (int i = 0; i < edits && !text.empty(); ++i) {
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        switch (kind(random)) {
        case 0: {
            std::size_t digit = text.find_first_of("0123456789", at);
            if (digit != std::string::npos)
                text.replace(digit, 1, numbers[random() % numbers.size()]);
            break;
        }
        case 1:
            text.erase(at, std::uniform_int_distribution<std::size_t>(1, 12)(random));
            break;
        case 2:
            text.insert(at, text.substr(at, std::uniform_int_distribution<std::size_t>(1, 80)(random)));
            break;
        case 3:
            text = tests::mutated(text, random, "");
            break;
        default:
            text.insert(at, "<rectangle unique=\"5\" type=\"rectangle\"/>");
            break;
        }
    }
    return text;
}

/// A picture element with an embedded attachment of random bytes, or naming a file that is not a picture.
std::string imageXml(std::mt19937& random) {
    std::string bytes(random() % 200, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return "<image unique=\"" + std::to_string(random() % 50) + "\" type=\"image\"" +
           (random() % 2 ? std::string(" filename=\"C:\\windows\\win.ini\"") : std::string()) +
           "><center x=\"50\" y=\"20\"/><size width=\"30\" height=\"10\"/><attachment-bitmap><![CDATA[" +
           base64Unpadded(bytes) + "]]></attachment-bitmap></image>";
}

std::string document(std::mt19937& random) {
    std::string elements;
    int count = std::uniform_int_distribution<int>(0, 4)(random);
    if (random() % 3 == 0)
        elements += imageXml(random);
    for (int i = 0; i < count; ++i)
        elements += rectangleXml(random() % 120 - 10.0, random() % 300 - 10.0, random() % 60 + 0.5, random() % 40 + 0.5,
                                 random() % 256, random() % 256, random() % 256, random() % 256);
    return documentXml(0, 0, 100, 300, elements);
}

class Robustness : public RollcastDll {};

TEST_F(Robustness, SurvivesMutatedDocumentsAndParameters) {
    std::mt19937 random(4711);
    const std::array<const char*, 8> sizes{"1", "7", "64", "0", "-3", "100000", "abc", "33"};
    const std::array<const char*, 6> durations{"10", "0", "-1", "nan", "1e308", "0.001"};
    const std::array<const char*, 6> backgrounds{"bt_gradient", "bt_singlecolor", "bt_image", "bt_transparent", "",
                                                 "bt_other"};
    const std::array<double, 7> times{0.0, 2.5, -3.0, 1e300, std::numeric_limits<double>::quiet_NaN(), 9.99, 5.0};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CFilter filter(library());
        filter.set("width", sizes[random() % sizes.size()]);
        filter.set("height", sizes[random() % sizes.size()]);
        filter.set("duration", durations[random() % durations.size()]);
        filter.set("type", random() % 2 ? "ct_scrolling" : "ct_paged");
        filter.set("direction", random() % 2 ? "cd_topToBottom" : "");
        filter.set("backgroundtype", backgrounds[random() % backgrounds.size()]);
        filter.set("color", random() % 2 ? "#12345" : "red");
        filter.set("skinpath", random() % 2 ? "file:///C:/windows/" : "::/\\?*");
        filter.set("imagepath", random() % 2 ? "file:///C:/windows/win.ini" : "");
        int pages = std::uniform_int_distribution<int>(0, 3)(random);
        for (int page = 0; page < pages; ++page) {
            std::string xml = document(random);
            std::string value = random() % 3 ? pluginData(mutate(xml, random)) : mutate(pluginData(xml), random);
            filter.set("plugindata_" + std::to_string(random() % 4), value);
        }
        filter.open();
        for (int frame = 0; frame < 4; ++frame)
            filter.read(times[random() % times.size()]);
        if (random() % 2) {
            filter.set("width", sizes[random() % sizes.size()]);
            filter.read(times[random() % times.size()]);
        }
    }
}

/// Dispatches what waits in the thread's queue, as a host's message loop would, for a little while.
void pumpMessages() {
    DWORD until = ::GetTickCount() + 300;
    while (::GetTickCount() < until) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::Sleep(10);
    }
}

TEST(ModuleLifetime, LoadsRendersAndUnloadsRepeatedly) {
    tests::TempFolder skin(L"lifetime-skin");
    ASSERT_TRUE(writePicture(skin.path(L"gradient.png"), 4, 4, std::vector<std::uint32_t>(16, 0xFF808080u)));
    for (int cycle = 0; cycle < 4; ++cycle) {
        {
            CRollcastLibrary library;
            ASSERT_TRUE(library.loaded());
            CFilter filter(library);
            // A skin path starts the module's platform services, with their window and timer.
            filter.set("skinpath", fileUri(skin.path()));
            filter.set("backgroundtype", "bt_gradient");
            filter.set("color", "white");
            filter.set("width", "64");
            filter.set("height", "32");
            filter.set("duration", "10");
            filter.set("type", "ct_scrolling");
            filter.set("plugindata", pluginData(documentXml(0, 0, 100, 300, rectangleXml(10, 100, 20, 10, 255, 0, 0))));
            ASSERT_EQ(filter.open(), 0) << filter.lastError();
            EXPECT_EQ(filter.read(4.0).at(10, 10), 0xFFFF0000u);
            EXPECT_EQ(filter.read(4.0).at(60, 30), 0xFF7F7F7Fu) << "the gradient beside the block";
            pumpMessages();
            // A second filter left for the unloading to clean up.
            void* forgotten = nullptr;
            library.initInfoStore(&forgotten);
            library.setParam(forgotten, "width", "8");
            library.setParam(forgotten, "height", "8");
            library.open(forgotten);
        }
        EXPECT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr) << "unloaded after cycle " << cycle;
        // Nothing of the module may be left to receive a message.
        pumpMessages();
    }
}

TEST(ModuleLifetime, LeavesAToolkitTheHostStartedAlone) {
    ASSERT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr);
    ASSERT_TRUE(wxInitialize());
    wxAppConsole* hostApp = wxTheApp;
    {
        CRollcastLibrary library;
        ASSERT_TRUE(library.loaded());
        CFilter filter(library);
        filter.set("width", "64");
        filter.set("height", "32");
        filter.set("duration", "10");
        filter.set("plugindata", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 0, 255, 0))));
        ASSERT_EQ(filter.open(), 0) << filter.lastError();
        EXPECT_EQ(filter.read(2.5).at(32, 16), 0xFF00FF00u);
    }
    EXPECT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr);
    EXPECT_EQ(wxTheApp, hostApp) << "the host's toolkit still runs";
    wxUninitialize();
}

TEST(ModuleLifetime, LeavesTheProcessWithAFilterAlive) {
    // Loaded for the rest of the process, with a filter in the middle of reading: the process must still end
    // cleanly after the last test.
    host::RollcastApi dll;
    ASSERT_TRUE(dll.load(::LoadLibraryW(L"rollcast.dll")));
    void* filter = nullptr;
    ASSERT_EQ(dll.initInfoStore(&filter), 0);
    dll.setParam(filter, "width", "16");
    dll.setParam(filter, "height", "16");
    dll.setParam(filter, "type", "ct_scrolling");
    dll.setParam(filter, "plugindata", pluginData(documentXml(0, 0, 100, 300, "")).c_str());
    ASSERT_EQ(dll.open(filter), 0);
    unsigned char* pixels = nullptr;
    int stride = 0;
    EXPECT_EQ(dll.beginReadFrame(filter, 1.0, &pixels, &stride), 0);
}

} // namespace
} // namespace rollcast::hosttest
