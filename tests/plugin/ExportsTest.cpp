// The exported interface as a host sees it: results, messages and the parameters' handling.
#include "tests/plugin/RollcastDll.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

// Checks the exported calls from the host's side: return codes, last-error texts, handles and the
// pixels of the frames read back. Where a test needs a working filter, it makes a CFilter on the
// shared library object, gives it parameters as text, opens it and reads a frame at a given time.
// Tests of null arguments, foreign handles and call order go to the library's functions directly.
// Parameters and the last error belong to one filter, so the order of calls within a test matters,
// and several tests correct a refused filter and open it again.
class Exports : public RollcastDll {};

TEST_F(Exports, AnswerTheFixedCallsAndRefuseInputImages) {
    CFilter filter(library());
    EXPECT_EQ(filter.lastError(), "") << "no failure yet";
    // Nothing has been opened yet, so this also shows that a close without an open answers 0.
    EXPECT_EQ(library().close(filter.handle()), 0);
    EXPECT_EQ(library().getInputCount(filter.handle()), 0);
    EXPECT_EQ(library().nextFrame(filter.handle()), 0);
    EXPECT_EQ(library().setInputImage(filter.handle(), 1, 2, 3, 4, 5, 6, 7), -1);
    EXPECT_EQ(filter.lastError(), "no input parameters allowed for this filter");
    EXPECT_EQ(filter.set("width", "10"), 0) << "still usable after close";
}

TEST_F(Exports, RefuseHandlesTheyDidNotGiveOut) {
    // Calls that have nothing to do for a handle never handed out answer 0; those that would need a filter, -1.
    EXPECT_EQ(library().initInfoStore(nullptr), 0);
    EXPECT_EQ(library().releaseInfoStore(nullptr), 0);
    // The address of a local serves as a handle that is not null, yet was never handed out.
    int notAFilter = 0;
    EXPECT_EQ(library().setParam(&notAFilter, "width", "10"), -1);
    EXPECT_EQ(library().open(&notAFilter), -1);
    EXPECT_EQ(library().releaseInfoStore(&notAFilter), 0);
    EXPECT_EQ(library().endReadFrame(&notAFilter), 0);
    EXPECT_STRNE(library().getLastError(&notAFilter), nullptr);
    // Starts out as something other than null, so the check after the call shows that a refused
    // read clears the pointer. Starting from null, it would pass even if the call left the pointer
    // alone.
    unsigned char* pixels = reinterpret_cast<unsigned char*>(1);
    int stride = 1;
    EXPECT_EQ(library().beginReadFrame(&notAFilter, 0.0, &pixels, &stride), -1);
    EXPECT_EQ(pixels, nullptr);

    void* released = nullptr;
    ASSERT_EQ(library().initInfoStore(&released), 0);
    ASSERT_EQ(library().releaseInfoStore(released), 0);
    EXPECT_EQ(library().setParam(released, "width", "10"), -1) << "a released filter";
    EXPECT_EQ(library().releaseInfoStore(released), 0) << "released twice";
    EXPECT_EQ(notAFilter, 0) << "nothing written through a handle never handed out";
}

TEST_F(Exports, NeverNameALaterFilterByTheHandleOfAReleasedOne) {
    // A filter made right after another is released is often given the same memory: the old handle, which a
    // faulty host may still use, must not reach the new filter, to set it, read it or release it.
    std::vector<void*> seen;
    // Whether memory is reused is up to the allocator, so a single round could pass by luck.
    for (int round = 0; round < 20; ++round) {
        void* old = nullptr;
        ASSERT_EQ(library().initInfoStore(&old), 0);
        ASSERT_EQ(library().releaseInfoStore(old), 0);
        void* fresh = nullptr;
        ASSERT_EQ(library().initInfoStore(&fresh), 0);
        EXPECT_NE(fresh, old) << "round " << round;
        EXPECT_EQ(library().setParam(old, "width", "8"), -1) << "round " << round;
        // Answers 0 although it must do nothing. The call on the new handle comes after it,
        // because only then does its success show that the old handle did not release the new
        // filter.
        EXPECT_EQ(library().releaseInfoStore(old), 0);
        EXPECT_EQ(library().setParam(fresh, "width", "8"), 0) << "the new filter lives on, round " << round;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), fresh), seen.end()) << "a handle handed out twice";
        seen.push_back(old);
        seen.push_back(fresh);
        ASSERT_EQ(library().releaseInfoStore(fresh), 0);
    }
}

TEST_F(Exports, ReportDocumentsThatDoNotParse) {
    struct Case {
        const char* name;
        std::string value;
        int result;
        std::string error;
    };
    std::string good = pluginData(documentXml(0, 0, 100, 50, ""));
    // The first entry spells out Case so that the type of the whole list can be deduced. The cases
    // show that a line break after the data is accepted but a space before it is not, that a name
    // with a suffix but no underscore still counts as a document, and that a slot number out of
    // range gets its own message although the data is good.
    for (const auto& [name, value, result, error] : {
             Case{"plugindata", good, 0, ""},
             {"plugindata_1", "   ", -1, "could not parse xml for parameter plugindata_1"},
             {"plugindata_1", "", -1, "could not parse xml for parameter plugindata_1"},
             {"plugindata_2", good + "\r\n", 0, ""},
             {"plugindata_3", " " + good, -1, "could not parse xml for parameter plugindata_3"},
             {"plugindata", good.substr(0, good.size() / 2), -1, "could not parse xml for parameter plugindata"},
             {"plugindataX", base64Unpadded("<a>"), -1, "could not parse xml for parameter plugindataX"},
             {"plugindata_-1", good, -1, "no document slot -1 for parameter plugindata_-1"},
             {"plugindata_2000000000", good, -1, "no document slot 2000000000 for parameter plugindata_2000000000"},
         }) {
        // A new filter for each case, so that an empty error text cannot be confused with one left
        // by an earlier case.
        CFilter filter(library());
        EXPECT_EQ(filter.set(name, value), result) << name << "=" << value;
        EXPECT_EQ(filter.lastError(), error) << name;
    }
}

TEST_F(Exports, RefuseNullTextsAndCutLongMessages) {
    CFilter filter(library());
    EXPECT_EQ(library().setParam(filter.handle(), nullptr, "1"), -1);
    EXPECT_EQ(filter.lastError(), "no parameter name");
    EXPECT_EQ(library().setParam(filter.handle(), "width", nullptr), -1);
    EXPECT_EQ(filter.lastError(), "no value for parameter width");
    // The name has 11 + 600 = 611 characters and the text before it 34, so the full message would
    // have 645 and the cut falls within the x's.
    std::string longName = "plugindata_" + std::string(600, 'x');
    EXPECT_EQ(filter.set(longName, ""), -1);
    EXPECT_EQ(filter.lastError(), ("could not parse xml for parameter " + longName).substr(0, 511));
    EXPECT_EQ(filter.lastError().size(), 511u);
}

TEST_F(Exports, IgnoreUnknownNamesAndReadNumbersLeniently) {
    CFilter filter(library());
    // Names are matched by case, and an unknown one answers 0 like a known one. A result of 0
    // therefore does not prove that a parameter took effect.
    for (const char* name : {"Plugindata", "WIDTH", "speed", ""})
        EXPECT_EQ(filter.set(name, "1"), 0) << name;
    // "640px" is 640 wide; a duration of "abc" is 0, so the frame is the background alone.
    EXPECT_EQ(filter.set("width", "640px"), 0);
    EXPECT_EQ(filter.set("height", "2"), 0);
    EXPECT_EQ(filter.set("duration", "abc"), 0);
    EXPECT_EQ(filter.set("backgroundtype", "bt_singlecolor"), 0);
    EXPECT_EQ(filter.set("color", "#102030"), 0);
    ASSERT_EQ(filter.open(), 0) << filter.lastError();
    Frame frame = filter.read(0.5);
    // 640 x 2 pixels. At four bytes each a row takes 2560 bytes, and the negative stride means
    // that the rows are stored bottom-up.
    ASSERT_EQ(frame.pixels.size(), 1280u);
    EXPECT_EQ(frame.stride, -2560);
    EXPECT_EQ(frame.at(639, 1), 0xFF102030u);
}

TEST_F(Exports, TurnPathsOfOtherSchemesIntoNone) {
    tests::TempFolder skin(L"exports-skin");
    ASSERT_TRUE(writePicture(skin.path(L"gradient.png"), 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu)));
    // The gradient shows whether the skin path names the folder: a path of another scheme replaces it by none.
    auto gradientAfter = [&](const std::string& laterSkinPath) {
        CFilter filter(library());
        for (auto [name, value] : {std::pair{"width", "8"}, {"height", "8"}, {"duration", "10"}})
            filter.set(name, value);
        filter.set("backgroundtype", "bt_gradient");
        filter.set("color", "white");
        // The good folder is set first, so that the later path has something to replace.
        filter.set("skinpath", fileUri(skin.path()));
        EXPECT_EQ(filter.set("skinpath", laterSkinPath), 0) << laterSkinPath;
        EXPECT_EQ(filter.open(), 0) << filter.lastError();
        return filter.read(1.0).at(4, 4);
    };
    // The control case: naming the folder again keeps the gradient, so the black of the next case
    // comes from the changed path and not from a picture that was never found.
    EXPECT_EQ(gradientAfter(fileUri(skin.path())), 0xFFFEFEFEu) << "the folder's gradient";
    EXPECT_EQ(gradientAfter("http://example.invalid/skin/"), 0xFF000000u) << "no gradient: the paged canvas";
    CFilter filter(library());
    // A long path without a drive cannot take the long-path prefix, so it does not convert: -1 with the reason.
    for (const char* name : {"skinpath", "imagepath"}) {
        EXPECT_EQ(filter.set(name, "file:///" + std::string(1000, 'a')), -1) << name;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves the rest open.
        EXPECT_EQ(filter.lastError().rfind("Error: Windows path is longer than MAX_PATH", 0), 0u) << filter.lastError();
    }
    EXPECT_EQ(filter.set("width", "8"), 0);
}

TEST_F(Exports, RefuseToOpenAtASizeWithoutPixelsAndOpenOnceCorrected) {
    CFilter filter(library());
    filter.set("plugindata", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 255, 255, 255))));
    // Zero, negative, too large and not a number. In the third pair each side fits an int, but the
    // product of 10,000,000,000 pixels exceeds 32 bits; "x" reads as 0.
    for (auto [width, height] : {std::pair{"0", "10"}, {"10", "-3"}, {"100000", "100000"}, {"x", "10"}}) {
        filter.set("width", width);
        filter.set("height", height);
        EXPECT_EQ(filter.open(), -1) << width << " x " << height;
        EXPECT_EQ(filter.lastError().rfind("invalid frame size", 0), 0u) << filter.lastError();
        EXPECT_TRUE(filter.read(1.0).pixels.empty());
    }
    filter.set("width", "20");
    filter.set("height", "10");
    filter.set("duration", "10");
    ASSERT_EQ(filter.open(), 0) << filter.lastError();
    // The frame has the 2:1 shape of the 100 x 50 page, which the rectangle fills, and the pixel
    // checked is in the middle.
    Frame frame = filter.read(2.5);
    ASSERT_FALSE(frame.pixels.empty());
    EXPECT_EQ(frame.at(10, 5), 0xFFFFFFFFu) << "the page, opaque over the paged canvas";
}

TEST_F(Exports, ReportADocumentThatCannotBeReadAndOpenOnceItIsReplaced) {
    CFilter filter(library());
    filter.set("width", "20");
    filter.set("height", "10");
    filter.set("duration", "10");
    // Well-formed XML, so setting it succeeds; the element is refused only when the filter is
    // opened.
    std::string broken = documentXml(0, 0, 100, 50, "<custom unique=\"7\" type=\"custom\"/>");
    ASSERT_EQ(filter.set("plugindata", pluginData(broken)), 0);
    EXPECT_EQ(filter.open(), -1);
    EXPECT_NE(filter.lastError(), "");
    // Unlike after a refused size, a frame can still be read here, since width and height are
    // valid.
    Frame frame = filter.read(2.5);
    ASSERT_FALSE(frame.pixels.empty()) << "a frame of the background alone";
    EXPECT_EQ(frame.at(10, 5), 0xFF000000u);
    // Setting the same name again replaces the broken document; the size and duration set before
    // stay in force.
    filter.set("plugindata", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 0, 0, 255))));
    ASSERT_EQ(filter.open(), 0) << filter.lastError();
    EXPECT_EQ(filter.read(2.5).at(10, 5), 0xFF0000FFu);
}

TEST_F(Exports, RefuseAFrameWithoutPlaceForIt) {
    CFilter filter(library());
    filter.set("width", "4");
    filter.set("height", "4");
    // A size is enough to open: neither a document nor a duration has been set.
    ASSERT_EQ(filter.open(), 0);
    int stride = 0;
    unsigned char* pixels = nullptr;
    // Both out pointers are required, so each is left out in turn while the other is valid.
    EXPECT_EQ(library().beginReadFrame(filter.handle(), 0.0, nullptr, &stride), -1);
    EXPECT_EQ(library().beginReadFrame(filter.handle(), 0.0, &pixels, nullptr), -1);
    EXPECT_EQ(pixels, nullptr);
    // Twice without an end, an end without a begin, and a release while reading.
    EXPECT_EQ(library().beginReadFrame(filter.handle(), 0.0, &pixels, &stride), 0);
    EXPECT_EQ(library().beginReadFrame(filter.handle(), 0.0, &pixels, &stride), 0);
    EXPECT_EQ(library().endReadFrame(filter.handle()), 0);
    EXPECT_EQ(library().endReadFrame(filter.handle()), 0);
    // No end follows, so the filter goes out of scope with this frame still begun.
    EXPECT_EQ(library().beginReadFrame(filter.handle(), 0.0, &pixels, &stride), 0);
}

} // namespace
} // namespace rollcast::hosttest
