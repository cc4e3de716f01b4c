// What a careless host may do: mutated documents and parameters, repeated loading and unloading, and leaving
// with a filter alive.
// The toolkit's headers come before <windows.h>.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include "tests/graphics/RichTextTesting.h"
#include "tests/plugin/RollcastDll.h"
#include "tests/support/Mutation.h"

#include <wx/mstream.h>
#include <wx/zstream.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace rollcast::hosttest {
namespace {

/// A few edits of a document: numbers made extreme, pieces cut out or doubled, stray bytes, an element without
/// content.
std::string mutate(std::string text, std::mt19937& random) {
    // One of these takes the place of a single digit, not of the whole number: with "50" picked at
    // its 5, "1e308" gives "1e3080".
    static const std::array<const char*, 10> numbers{"-1",  "0",           "1e308",   "-1e308", "nan",
                                                     "inf", "99999999999", "-0.0001", "1e-300", "2147483648"};
    std::uniform_int_distribution<int> kind(0, 4);
    int edits = std::uniform_int_distribution<int>(1, 6)(random);
    // An erasure can leave nothing, and size() - 1 would then wrap round to a huge upper bound, so
    // the edits stop at an empty text.
    for (int i = 0; i < edits && !text.empty(); ++i) {
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        switch (kind(random)) {
        case 0: {
            // The search runs from the chosen place to the end; when no digit follows, this edit
            // changes nothing.
            std::size_t digit = text.find_first_of("0123456789", at);
            if (digit != std::string::npos)
                text.replace(digit, 1, numbers[random() % numbers.size()]);
            break;
        }
        case 1:
            // The place lies inside the text, and erase, like substr in the next case, cuts a
            // count that runs past the end down to what is there.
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
    // Between 0 and 199 bytes, so the attachment is sometimes empty.
    std::string bytes(random() % 200, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return "<image unique=\"" + std::to_string(random() % 50) + "\" type=\"image\"" +
           (random() % 2 ? std::string(" filename=\"C:\\windows\\win.ini\"") : std::string()) +
           "><center x=\"50\" y=\"20\"/><size width=\"30\" height=\"10\"/><attachment-bitmap><![CDATA[" +
           base64Unpadded(bytes) + "]]></attachment-bitmap></image>";
}

// Puts a picture first in about one document of three, then up to four rectangles. Their corners
// run from -10 to 109 across and from -10 to 289 down, so some reach over the edges of the 100 x
// 300 page. A document without elements is possible too.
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

// Nothing is expected of the results: the test passes if the process comes through. Return values
// go unchecked because many of the parameters are meant to be refused, and frames are read even
// where opening failed. The fixed seed makes a failing round come back under the same number on
// the next run.
TEST_F(Robustness, SurvivesMutatedDocumentsAndParameters) {
    std::mt19937 random(4711);
    const std::array<const char*, 8> sizes{"1", "7", "64", "0", "-3", "100000", "abc", "33"};
    const std::array<const char*, 6> durations{"10", "0", "-1", "nan", "1e308", "0.001"};
    const std::array<const char*, 6> backgrounds{"bt_gradient", "bt_singlecolor", "bt_image", "bt_transparent", "",
                                                 "bt_other"};
    // The durations above are mostly 10, zero or odd, so these times fall before the start, within
    // the run, far past the end, or nowhere at all.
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
            // Two values out of three are broken as XML and then encoded properly, so the damage
            // reaches the parser. The third is encoded first and damaged afterwards, which tests
            // the decoder itself.
            std::string value = random() % 3 ? pluginData(mutate(xml, random)) : mutate(pluginData(xml), random);
            // Slots are drawn from 0 to 3 with repeats, so a later page can replace an earlier one
            // and gaps can stay between the slots.
            filter.set("plugindata_" + std::to_string(random() % 4), value);
        }
        filter.open();
        for (int frame = 0; frame < 4; ++frame)
            filter.read(times[random() % times.size()]);
        // Half the filters get a new width after they were opened, followed by a read, so a
        // parameter that arrives late is covered as well.
        if (random() % 2) {
            filter.set("width", sizes[random() % sizes.size()]);
            filter.read(times[random() % times.size()]);
        }
    }
}

/// Documents whose structure, not their values, is hostile: deep nesting, an element repeated, mirrors of mirrors
/// that share their reflections through repeated "unique" ids, sizes huge, empty or not numbers at all.
namespace hostile {

// An empty document leaves out the nested element altogether instead of writing an empty one, so a
// mirror with nothing to reflect is a case of its own.
std::string mirror(int unique, double y, const std::string& size, const std::string& document) {
    return "<mirror unique=\"" + std::to_string(unique) + "\" type=\"mirror\"><center x=\"50\" y=\"" +
           std::to_string(y) + "\"/><size " + size + "/>" +
           (document.empty() ? std::string() : "<graphic-document>" + document + "</graphic-document>") + "</mirror>";
}

/// `count` mirrors, each reflecting `references` references to the one before it; the first reflects a bar.
std::string mirrorChain(int count, int references, const std::string& size = "width=\"40\" height=\"20\"") {
    // The first mirror is centred at 40 and 20 high by default, so its top edge is at 30, and the
    // bar from 25 to 35 reaches 5 units above that edge.
    std::string elements = mirror(1, 40, size, rectangleXml(30, 25, 40, 10, 255, 0, 0));
    // Each mirror comes after the one it refers to, so a reference points back to an element
    // already written. With no references the string stays empty, and mirrors 2 and up get no
    // document.
    for (int k = 2; k <= count; ++k) {
        std::string shared;
        for (int r = 0; r < references; ++r)
            shared += "<mirror unique=\"" + std::to_string(k - 1) + "\" type=\"mirror\"/>";
        elements += mirror(k, 40, size, shared);
    }
    return documentXml(0, 0, 100, 50, elements);
}

// The depth counts the ignored elements alone; the elements that documentXml puts around them come
// on top. A depth near the bound of 256 may therefore be refused earlier than the number suggests.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<ignored>";
        close += "</ignored>";
    }
    return documentXml(0, 0, 100, 50, open + close);
}

/// One element written once and referred to again and again.
std::string repeated(int times) {
    std::string elements = rectangleXml(10, 10, 30, 10, 0, 0, 255);
    // Cuts the attribute out up to, but without, its closing quote, which the loop below adds
    // again. This relies on rectangleXml writing the type straight after the number.
    std::string unique =
        elements.substr(elements.find("unique=\""), elements.find("\" type") - elements.find("unique=\""));
    for (int i = 0; i < times; ++i)
        elements += "<rectangle " + unique + "\" type=\"rectangle\"/>";
    return documentXml(0, 0, 100, 50, elements);
}

// Complete attribute pairs for a mirror's size element. One pair is ordinary, 40 x 20, so that
// some of the documents get as far as drawing a normal reflection.
const std::array<const char*, 8> sizes{"width=\"1e6\" height=\"1e6\"", "width=\"0\" height=\"0\"",
                                       "width=\"-5\" height=\"20\"",   "width=\"nan\" height=\"inf\"",
                                       "width=\"40\" height=\"1e-9\"", "width=\"100000\" height=\"3\"",
                                       "width=\"40\" height=\"20\"",   "width=\"3000\" height=\"3000\""};

// Picks one of five shapes of document with sizes drawn at random. The caller's generator is
// passed on, so a round depends on the rounds before it as well as on the seed.
std::string any(std::mt19937& random) {
    switch (random() % 5) {
    case 0:
        // From 1 to 400 levels lies on both sides of the bound of 256, so some of these documents
        // are refused and others are read.
        return nested(std::uniform_int_distribution<int>(1, 400)(random));
    case 1:
        return repeated(std::uniform_int_distribution<int>(0, 3000)(random));
    case 2:
        return mirrorChain(std::uniform_int_distribution<int>(1, 40)(random),
                           std::uniform_int_distribution<int>(0, 3)(random), sizes[random() % sizes.size()]);
    case 3: {
        // Mirrors of mirrors of mirrors, nested in place rather than by reference.
        std::string inner = rectangleXml(30, 0, 40, 10, 0, 255, 0);
        int depth = std::uniform_int_distribution<int>(1, 40)(random);
        // Each step wraps what there is so far into one more mirror. The numbers from 500 up
        // differ, so no mirror contains itself and the nesting alone is tested.
        for (int k = 0; k < depth; ++k)
            inner = mirror(500 + k, 20 + k, sizes[random() % sizes.size()], inner);
        return documentXml(0, 0, 100, 50, inner);
    }
    default:
        // A sliver two million units wide and 1e-7 high, a rectangle without any area, and a
        // mirror of random size over an ordinary bar.
        return documentXml(0, 0, 100, 50,
                           rectangleXml(-1e6, 10, 2e6, 1e-7, 9, 9, 9) + rectangleXml(0, 0, 0, 0, 1, 1, 1) +
                               mirror(900, 25, sizes[random() % sizes.size()], rectangleXml(0, 0, 100, 20, 0, 0, 9)));
    }
}

/// Two mirrors a level, a little apart, each reflecting both of the level below: the mirrors of a level are reached
/// along 2^level paths, each under a transform of its own, so no reflection is met twice where it was drawn. The
/// top mirror is referred to `references` times.
/// A document of `count` elements: the rectangle, then references to it under its "unique" number.
std::string referencedOften(const std::string& rectangle, int count) {
    std::string elements = rectangle;
    // The 17 is the length of the text searched for, so the opening tag is kept whole with its
    // number, and the content is dropped. The rectangle passed in must hold that text, or the cut
    // falls in the wrong place.
    const std::string reference = rectangle.substr(0, rectangle.find("type=\"rectangle\">") + 17) + "</rectangle>";
    // Counts from 1 because the rectangle itself is the first element: 2000 gives one rectangle
    // and 1999 references.
    for (int i = 1; i < count; ++i)
        elements += reference;
    return elements;
}

// Writes a fan of mirrors in which both mirrors of a level reflect both of the level below. The
// set of numbers already written keeps the text short: 14 levels come to 29 mirrors in full,
// although the lowest level is reached along 2^14 = 16384 paths from the top.
std::string mirrorFan(int levels, int references) {
    std::set<int> written;
    std::function<std::string(int, int)> mirrorAt = [&](int level, int which) {
        // Two numbers belong to each level, so no two mirrors share one: level 3 has 700006 and
        // 700007.
        const int unique = 700000 + level * 2 + which;
        // The number is entered before the recursion below, so the first visit writes the mirror
        // in full and a later one gets a bare reference.
        if (!written.insert(unique).second)
            return "<mirror unique=\"" + std::to_string(unique) + "\" type=\"mirror\"/>";
        // A level lies 5 units above the next, which is the height of a mirror. With 14 levels the
        // top mirror is at 110 and the lowest pair at 40. The shift of 0.7 sideways gives the two
        // mirrors of a level different places.
        const double y = 110 - (levels - level) * 5.0, x = 50 + which * 0.7;
        // A mirror's content comes before any reference to it, in document order.
        std::string content = level == 0 ? rectangleXml(10, y - 7.5, 80, 2.5, 255, 0, 0) : mirrorAt(level - 1, 0);
        if (level > 0)
            content += mirrorAt(level - 1, 1);
        return "<mirror unique=\"" + std::to_string(unique) + "\" type=\"mirror\"><center x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\"/><size width=\"100\" height=\"5\"/><graphic-document>" + content +
               "</graphic-document></mirror>";
    };
    std::string elements;
    // The first round writes the whole fan; the others add one short reference each, since the top
    // mirror's number is in the set by then.
    for (int r = 0; r < references; ++r)
        elements += mirrorAt(levels, 0);
    return documentXml(0, 0, 100, 120, elements);
}

/// A PNG that declares a size of its own but holds a few rows only.
std::string pngDeclaring(std::uint32_t width, std::uint32_t height) {
    // The CRC-32 that PNG asks for, worked out bit by bit. The checksums have to be right, or a
    // decoder could turn the file down for them before it acts on the size declared.
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    // PNG stores its numbers with the highest byte first.
    auto big = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The checksum covers the type and the data but not the length in front of them.
        return big(static_cast<std::uint32_t>(data.size())) + type + data + big(crc(type + data));
    };
    wxMemoryOutputStream packed;
    {
        // The inner block ends the compressor before the size is taken: its destructor writes out
        // what it still holds, and without that the stream would be cut short.
        wxZlibOutputStream zlib(packed, -1, wxZLIB_ZLIB);
        // A row has one filter byte and three bytes a pixel, for at most 4096 pixels. A declared
        // width of 60000 thus gets 12289 bytes a row instead of 180001, which keeps the test's own
        // file small.
        const std::string row(1 + std::min<std::uint32_t>(width, 4096) * 3, '\x40');
        for (int i = 0; i < 4; ++i)
            zlib.Write(row.data(), row.size());
    }
    std::string data(packed.GetSize(), '\0');
    packed.CopyTo(data.data(), data.size());
    // The header's five closing bytes need their length stated, because the last three are zero
    // and a plain literal would end at the first of them. They say 8 bits a channel, RGB, and no
    // interlacing.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", big(width) + big(height) + std::string("\x08\x02\0\0\0", 5)) + chunk("IDAT", data) +
           chunk("IEND", "");
}

std::string utf8(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

} // namespace hostile

/// Milliseconds the call took.
template <class Call>
double timed(Call call) {
    // The subtraction is done in unsigned 32-bit numbers, so it stays right when the tick count
    // wraps round to zero during the call. The clock moves in steps of some milliseconds, which is
    // fine for a bound of a minute.
    DWORD start = ::GetTickCount();
    call();
    return static_cast<double>(::GetTickCount() - start);
}

/// A hang detector, not a speed goal (make bench measures speed): several times what the costliest call takes
/// under Wine on a loaded machine, and well inside the runner's own limit.
constexpr double callBound = 60000.0;

TEST_F(Robustness, RefusesDocumentsNestedBeyondTheBoundAndWorksOn) {
    CFilter filter(library());
    for (auto [name, value] : {std::pair{"width", "20"}, {"height", "10"}, {"duration", "10"}})
        filter.set(name, value);
    std::string page = pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 0, 0, 255)));
    ASSERT_EQ(filter.set("plugindata_0", page), 0);
    // This fills slot 1 with a page that is accepted, so the refusal in the next step also has to
    // clear what the slot held before.
    EXPECT_EQ(filter.set("plugindata_1", pluginData(hostile::nested(200))), 0) << "deep, but within the bound";
    // The expectation sits inside the timed call, so the encoding of the 50,000 levels counts
    // towards the time as well.
    double ms = timed([&] { EXPECT_EQ(filter.set("plugindata_1", pluginData(hostile::nested(50000))), -1); });
    EXPECT_LT(ms, callBound);
    EXPECT_EQ(filter.lastError(), "document nested deeper than 256 levels for parameter plugindata_1");
    // The earlier slot stays, the refused one is an empty page, and the filter opens and renders.
    ASSERT_EQ(filter.open(), 0) << filter.lastError();
    // Two slots share a duration of 10, so 2.5 falls in the first page and 7.5 in the second. The
    // colours are alpha, red, green, blue: opaque blue for the page that stayed, opaque black for
    // the empty one.
    EXPECT_EQ(filter.read(2.5).at(10, 5), 0xFF0000FFu);
    EXPECT_EQ(filter.read(7.5).at(10, 5), 0xFF000000u);
}

TEST_F(Robustness, DrawsMirrorsThatShareReflectionsInTimeThatGrowsWithTheDocument) {
    // With two references a mirror, a drawing that followed every path would reach the bar 2^15 =
    // 32768 times for 16 mirrors and 2^29, over 500 million times, for 30, while the document not
    // even doubles. The second count would run past the bound, so it shows that shared reflections
    // are not drawn anew for each path.
    for (int count : {16, 30}) {
        CFilter filter(library());
        for (auto [name, value] : {std::pair{"width", "200"}, {"height", "100"}, {"duration", "10"}})
            filter.set(name, value);
        ASSERT_EQ(filter.set("plugindata", pluginData(hostile::mirrorChain(count, 2))), 0) << filter.lastError();
        ASSERT_EQ(filter.open(), 0) << filter.lastError();
        Frame frame;
        double ms = timed([&] { frame = filter.read(5.0); });
        EXPECT_LT(ms, callBound) << count << " mirrors";
        ASSERT_FALSE(frame.pixels.empty());
        // The bar's reflection under the mirror's top edge, over the black canvas.
        EXPECT_GT(frame.red(100, 62), 0u);
        // At two pixels a unit, (100, 62) is the point (50, 31), one unit below the mirrors' top
        // edge at 30. Red without green tells the bar's reflection from a light background.
        EXPECT_EQ(frame.green(100, 62), 0u);
    }
}

// Compared with lastError as a whole, so a change in the module's wording has to be made here too.
const char reflectionsLeftOut[] = "reflections left out of the frame: together they would draw more than one frame may";

// Reflections cost what they draw: many small ones all show, and a fan whose reflections would draw without end
// is cut where one frame's budget runs out, which lastError says while the frame is handed out.
TEST_F(Robustness, BoundsReflectionsByWhatTheyDrawAndSaysWhenItLeavesSomeOut) {
    std::string small;
    constexpr int columns = 44, rows = 25;
    // A grid of 1100 mirrors, each 0.8 high under a red rectangle of the same height. The
    // rectangle ends where the mirror begins, so its reflection fills the mirror. The two take 1.6
    // of a row's 1.9 units, so neighbouring rows do not touch, and the last row ends at 48 on a
    // page of 50.
    for (int i = 0; i < columns * rows; ++i) {
        const double x = 1.2 + 2.25 * (i % columns), y = 2.0 + 1.9 * (i / columns);
        small += "<mirror unique=\"" + std::to_string(900000000 + i) + "\" type=\"mirror\"><center x=\"" +
                 std::to_string(x) + "\" y=\"" + std::to_string(y) +
                 "\"/><size width=\"2\" height=\"0.8\"/><graphic-document>" +
                 rectangleXml(x - 1, y - 1.2, 2, 0.8, 255, 0, 0) + "</graphic-document></mirror>";
    }
    {
        // The block ends this filter before the costly one below is made.
        CFilter page(library());
        for (auto [name, value] : {std::pair{"width", "400"},
                                   {"height", "200"},
                                   {"duration", "10"},
                                   {"type", "ct_paged"},
                                   {"backgroundtype", "bt_transparent"}})
            page.set(name, value);
        ASSERT_EQ(page.set("plugindata", pluginData(documentXml(0, 0, 100, 50, small))), 0) << page.lastError();
        ASSERT_EQ(page.open(), 0) << page.lastError();
        Frame frame = page.read(5.0);
        ASSERT_FALSE(frame.pixels.empty());
        // Checked after the read, since the message about reflections left out comes with the
        // drawing of a frame and not with the opening.
        EXPECT_NE(page.lastError(), reflectionsLeftOut);
        // The last mirror's reflection, under its top edge.
        const int last = columns * rows - 1;
        // Mirror 1099 is in column 43 and row 24, so its centre is (97.95, 47.6). At four pixels a
        // unit the pixel looked at is (391, 189), one below the row that holds the mirror's top
        // edge.
        const double x = 1.2 + 2.25 * (last % columns), y = 2.0 + 1.9 * (last / columns);
        EXPECT_GT(frame.red(static_cast<int>(x * 4), static_cast<int>((y - 0.4) * 4) + 1), 0u);
    }
    // Mirrors apart, each reflecting a document of 2,000 elements (one rectangle referred to again and again): every
    // reflection draws them all.
    std::string heavy;
    const std::string many = hostile::referencedOften(rectangleXml(10, 2, 80, 1, 0, 0, 255), 2000);
    // Thirty reflections of 2000 elements ask for 60,000 drawings in one frame, which is meant to
    // exceed the budget. The mirrors differ in number and place, so none can stand in for another.
    for (int i = 0; i < 30; ++i)
        heavy += hostile::mirror(800000000 + i, 10 + i * 1.2, "width=\"40\" height=\"20\"", many);
    CFilter costly(library());
    for (auto [name, value] : {std::pair{"width", "400"}, {"height", "200"}, {"duration", "10"}, {"type", "ct_paged"}})
        costly.set(name, value);
    ASSERT_EQ(costly.set("plugindata", pluginData(documentXml(0, 0, 100, 50, heavy))), 0) << costly.lastError();
    ASSERT_EQ(costly.open(), 0) << costly.lastError();
    Frame frame;
    const double ms = timed([&] { frame = costly.read(5.0); });
    EXPECT_LT(ms, callBound);
    EXPECT_FALSE(frame.pixels.empty());
    // The loss of reflections is reported although the read succeeded, so a caller has to look at
    // lastError even when it gets a frame.
    EXPECT_EQ(costly.lastError(), reflectionsLeftOut);
}

// A mirror of many elements that a page draws within its budget also shows whole in a scrolling roll, however many
// bands of rows its reflection crosses: each frame's new rows draw with a budget of their own.
TEST_F(Robustness, ShowsAReflectionThatAPageAffordsWholeAsTheRollsBandsComeIntoView) {
    // 3,000 elements, more than a third of a picture's budget for each time the reflection is drawn; the mirror is
    // 46 units (184 pixels, six bands) tall, within the second tile.
    const std::string mirror = hostile::mirror(700000000, 75, "width=\"60\" height=\"46\"",
                                               hostile::referencedOften(rectangleXml(10, 20, 80, 30, 0, 0, 255), 3000));
    // The roll and a view make the duration, so each time t shows the view from t - 50 on, at whole pixels.
    constexpr double duration = 1024, viewHeight = 50;
    // The roll is 974 units high, and with the view of 50 it makes 1024, the duration, so one unit
    // of time moves the view by one unit. This filter is kept for all the views below, so that its
    // rows come in step by step as in a real run.
    auto scrolling =
        openedFilter(documentXml(0, 0, 100, duration - viewHeight, mirror), "ct_scrolling", 400, 200, duration);
    // Steps of 3.5 units are 14 whole pixels, so no view needs rows blended between two positions.
    // The mirror spans 52 to 98: the first view, 10 to 60, shows its top 8 units, and the last,
    // from 97.5 on, its lowest half unit.
    for (double top = 10; top <= 100; top += 3.5) {
        Frame scrolled = scrolling->read(top + viewHeight);
        EXPECT_NE(scrolling->lastError(), reflectionsLeftOut) << "view at " << top;
        // The reference picture: a still page cut to the same 50 units. A new filter for each view
        // makes sure that it is drawn afresh and owes nothing to the view before.
        auto page = openedFilter(documentXml(0, top, 100, viewHeight, mirror), "ct_paged", 400, 200, 10);
        Frame paged = page->read(5.0);
        EXPECT_NE(page->lastError(), reflectionsLeftOut);
        // The comparison below walks both frames with one index, so their sizes must agree first.
        ASSERT_EQ(scrolled.pixels.size(), paged.pixels.size());
        int differing = 0;
        // Counts all differing pixels rather than stopping at the first, so a failure tells a
        // stray pixel from a missing band.
        for (std::size_t i = 0; i < scrolled.pixels.size(); ++i)
            differing += scrolled.pixels[i] != paged.pixels[i];
        EXPECT_EQ(differing, 0) << "view at " << top;
    }
}

TEST_F(Robustness, SurvivesHostileStructureWithinBoundedCalls) {
    std::mt19937 random(20261229);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CFilter filter(library());
        // One filter in four is five times as wide, which makes its frames cost more without
        // changing the documents.
        filter.set("width", random() % 4 ? "200" : "1000");
        filter.set("height", "100");
        filter.set("duration", "10");
        filter.set("type", random() % 2 ? "ct_scrolling" : "ct_paged");
        filter.set("direction", random() % 2 ? "cd_topToBottom" : "");
        // About one round in eight has 300 pages. Only the first three of them are hostile and the
        // rest are empty, so these rounds test the number of slots rather than the content.
        int pages = random() % 8 ? std::uniform_int_distribution<int>(1, 3)(random) : 300;
        double longest = 0;
        for (int page = 0; page < pages; ++page) {
            std::string xml = page < 3 ? hostile::any(random) : documentXml(0, 0, 100, 50, "");
            if (random() % 4 == 0)
                xml = mutate(xml, random);
            // Keeps the longest single call, not the sum: the bound holds for each call by itself,
            // and a round of 300 pages may take longer altogether.
            longest =
                std::max(longest, timed([&] { filter.set("plugindata_" + std::to_string(page), pluginData(xml)); }));
        }
        // A document may be refused here, and the reads below are made all the same.
        longest = std::max(longest, timed([&] { filter.open(); }));
        for (double t : {0.1, 2.5, 5.0, 9.9})
            longest = std::max(longest, timed([&] { filter.read(t); }));
        EXPECT_LT(longest, callBound);
    }
}

TEST_F(Robustness, SurvivesStructureBeyondTheMutatedRunWithinBoundedCalls) {
    using graphics::testing::elementXml;
    using graphics::testing::richTextAttachment;
    // The mirror's top edge is at 90, and the bar defined below spans 80 to 85, so its reflection
    // falls at 95 to 100, inside the mirror.
    auto mirrorHolding = [](int unique, const std::string& document) {
        return hostile::mirror(unique, 100, "width=\"40\" height=\"20\"", document);
    };
    const std::string bar = rectangleXml(30, 80, 40, 5, 0, 0, 255);
    // At three bytes a pixel the declared size would unpack to 10.8 GB, while the file holds four
    // short rows. Reserving memory by the header alone would be the failure looked for.
    const std::string hugePicture = "<attachment-bitmap extension=\"png\"><![CDATA[" +
                                    base64Unpadded(hostile::pngDeclaring(60000, 60000)) + "]]></attachment-bitmap>";
    // Mirror 73 is written in full inside the outline of the free form and nowhere else. The case
    // that uses it refers to it from outside, so the reference has to be found within the outline.
    const wxString freeForm = "<shape>free-form</shape><free-form name=\"freeform.triangle\"><graphic-document>" +
                              elementXml("point", 0, -1, 0, 0, "unique=\"71\" type=\"point\"", "") +
                              elementXml("point", 1, 1, 0, 0, "unique=\"72\" type=\"point\"", "") +
                              wxString::FromUTF8(mirrorHolding(73, bar)) + "</graphic-document></free-form>";
    // A table of 7-unit rows and 12-unit columns, each row and column stated once.
    auto table = [](int id, int rows, int columns) {
        // No cell is written, so the size of the grid comes from the rows and columns alone: 2000
        // short elements describe a table of a million cells. The size of 24 x 14 stated below
        // would fit two rows and two columns, so larger tables disagree with it.
        std::string xml = "<rows>";
        for (int r = 0; r < rows; ++r)
            xml += "<row height=\"7\"/>";
        xml += "</rows><cols>";
        for (int c = 0; c < columns; ++c)
            xml += "<col width=\"12\"/>";
        return documentXml(0, 0, 100, 300,
                           "<table unique=\"" + std::to_string(id) +
                               "\" type=\"table\"><center x=\"50\" y=\"150\"/>"
                               "<size width=\"24\" height=\"14\"/>" +
                               xml + "</cols></table>");
    };
    // States whether opening succeeds; setting the document succeeds in every case, because a
    // document that contains itself is noticed only when the filter opens.
    struct Case {
        const char* name;
        std::string xml;
        bool opens;
        int width = 400; // the frame's; its height is half that
    };
    // The first two cases close a circle, directly with 5 inside 5 and by a detour with 7, 8 and 7
    // again, and are refused. The others are large or expensive but sound in structure, so they
    // must open and give frames. The fan alone offers 16384 paths for each of its 100 references,
    // at 1920 pixels across. The rest state sizes far beyond what a frame can show, to be met
    // without giving each unit or cell its share of memory or time.
    const std::vector<Case> cases{
        {"a mirror inside its own document", documentXml(0, 0, 100, 300, mirrorHolding(5, mirrorHolding(5, bar))),
         false},
        {"two mirrors inside each other's documents",
         documentXml(0, 0, 100, 300, mirrorHolding(7, mirrorHolding(8, mirrorHolding(7, bar)))), false},
        {"a mirror in a free form's outline, referred to outside it",
         documentXml(0, 0, 100, 300,
                     hostile::utf8(elementXml("shape", 50, 100, 30, 20, "unique=\"70\" type=\"shape\"", freeForm)) +
                         "<mirror unique=\"73\" type=\"mirror\"/>"),
         true},
        {"a fan of mirrors referred to 100 times", hostile::mirrorFan(14, 100), true, 1920},
        {"a table of 100,000 rows", table(20, 100000, 1), true},
        {"a table of 1000 x 1000 cells", table(21, 1000, 1000), true},
        {"a picture that declares 60000 x 60000 pixels",
         documentXml(0, 0, 100, 300,
                     hostile::utf8(elementXml("image", 50, 100, 40, 20, "unique=\"30\" type=\"image\"",
                                              wxString::FromUTF8(hugePicture)))),
         true},
        {"a picture ten million units wide",
         documentXml(0, 0, 100, 300,
                     hostile::utf8(elementXml("image", 50, 100, 1e7, 1e7, "unique=\"31\" type=\"image\"",
                                              wxString::FromUTF8("<attachment-bitmap extension=\"png\"><![CDATA[" +
                                                                 base64Unpadded(hostile::pngDeclaring(4, 4)) +
                                                                 "]]></attachment-bitmap>")))),
         true},
        {"text of 100,000 points",
         documentXml(
             0, 0, 100, 300,
             hostile::utf8(elementXml("text", 50, 100, 90, 20, "unique=\"40\" type=\"text\"",
                                      richTextAttachment({{"Huge Ag", "fontface=\"Arial\" fontsize=\"100000\""}})))),
         true},
        {"a label of two billion points",
         documentXml(0, 0, 100, 300,
                     "<label unique=\"42\" type=\"label\" text=\"Label\"><center x=\"50\" y=\"100\"/><size "
                     "width=\"40\" height=\"20\"/><font name=\"Arial\" pointsize=\"2000000000\" style=\"90\" "
                     "weight=\"92\" underlined=\"false\"/></label>"),
         true},
    };
    // Each case runs as a roll and as a page, since the two present the same document differently.
    for (const Case& c : cases)
        for (const char* type : {"ct_scrolling", "ct_paged"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + type);
            CFilter filter(library());
            filter.set("width", std::to_string(c.width));
            filter.set("height", std::to_string(c.width / 2));
            filter.set("duration", "10");
            filter.set("type", type);
            filter.set("backgroundtype", "bt_singlecolor");
            filter.set("color", "#FFFFFF");
            double longest = timed([&] { EXPECT_EQ(filter.set("plugindata", pluginData(c.xml)), 0); });
            // Starts as a failure, so the check below cannot pass on a value that the timed call
            // did not set.
            int opened = -1;
            longest = std::max(longest, timed([&] { opened = filter.open(); }));
            EXPECT_EQ(opened, c.opens ? 0 : -1) << filter.lastError();
            if (!c.opens) {
                // The exact message matters: a refusal for some other reason would also return -1.
                EXPECT_EQ(filter.lastError(), "A nested document refers to an element that contains it.");
            }
            // Frames of full size are expected from the refused cases too: a filter that did not
            // open still hands out a picture.
            for (double t : {2.5, 5.0, 7.5}) {
                Frame frame;
                longest = std::max(longest, timed([&] { frame = filter.read(t); }));
                EXPECT_EQ(frame.pixels.size(), static_cast<std::size_t>(c.width) * (c.width / 2)) << "t=" << t;
            }
            EXPECT_LT(longest, callBound);
        }
}

namespace hostile {

/// The page without its declaration, in UTF-16 of the byte order and without a byte-order mark, after a first
/// character that is not "<". Every character of the page is ASCII but for the escapes "\u" + 4 hex digits.
std::string utf16Page(const std::string& first, const std::string& xml, bool bigEndian) {
    // Drops everything up to the end of the XML declaration, which names another encoding and
    // would contradict the bytes written here. The page passed in must have a declaration.
    std::string text = first + xml.substr(xml.find("?>") + 2), out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        // An escape takes six characters: five are skipped here and the loop steps over the sixth.
        // Its four digits give one 16-bit unit, so characters beyond U+FFFF cannot be written this
        // way.
        if (text.compare(i, 2, "\\u") == 0) {
            unit = static_cast<unsigned>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
            i += 5;
        }
        // The low byte goes first in little-endian order. U+2200 becomes 00 22, and 22 is also the
        // code of a quote, so a scan that went byte by byte would see a quote that is not there.
        out += static_cast<char>(bigEndian ? unit >> 8 : unit & 0xFF);
        out += static_cast<char>(bigEndian ? unit & 0xFF : unit >> 8);
    }
    return out;
}

/// `depth` levels of the tag around the content; unclosed when `close` is false.
std::string around(int depth, const std::string& open, const std::string& end, const std::string& content,
                   bool close = true) {
    // The opening text may hold several tags, in which case the end text has to close them in
    // reverse order. The space is reserved up front because some callers ask for 200,000 levels.
    std::string text;
    text.reserve(depth * (open.size() + end.size()) + content.size());
    for (int i = 0; i < depth; ++i)
        text += open;
    text += content;
    for (int i = 0; close && i < depth; ++i)
        text += end;
    return text;
}

/// Rich text in the stored form around the paragraphs given.
std::string richText(const std::string& paragraphs) {
    // The declaration is 38 characters long with no line break after it. A test below cuts it off
    // by that number to put a document type in its place, so the two must change together.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
           "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout fontsize=\"10\" fontface=\"Arial\">" +
           paragraphs + "</paragraphlayout></richtext>";
}

std::string paragraph(const std::string& content) {
    return "<paragraph>" + content + "</paragraph>";
}

/// A rich-text table of the counts holding the children given.
std::string richTable(const std::string& rows, const std::string& columns, const std::string& children) {
    // The counts are text and are not compared with the children, so a table can claim -1 rows or
    // a hundred million and hold a single cell.
    return "<table rows=\"" + rows + "\" cols=\"" + columns + "\">" + children + "</table>";
}

/// An empty element of `count` attributes.
std::string manyAttributes(const std::string& name, int count) {
    // The names are numbered because XML forbids the same attribute twice on one element; repeated
    // names would be refused for that and not for their number.
    std::string text = "<" + name;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text + "/>";
}

std::string cells(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<cell>" + paragraph("<text>c</text>") + "</cell>";
    return text;
}

} // namespace hostile

TEST_F(Robustness, ReadsPagesAsTheirEncodingSaysAndBoundsTheirNesting) {
    using hostile::utf16Page;
    const std::string red = rectangleXml(0, 0, 100, 50, 255, 0, 0);
    std::string siblings;
    // One more than the 256 levels allowed, but side by side. A count that rises with each opening
    // tag and misses the closing ones would refuse this page.
    for (int i = 0; i < 257; ++i)
        siblings += rectangleXml(0, 0, 100, 50, 255, 0, 0);
    // Wide characters whose bytes are quotes: U+2200 and U+223C in little-endian order, U+0122 in big-endian.
    auto deep = [](const std::string& attribute, bool close) {
        // The escapes are turned into wide characters by utf16Page, once in the attribute and once
        // in the content of each of the 100,000 levels. Misread bytes would open or close a quoted
        // value and hide the tags behind it from the count.
        return documentXml(
            0, 0, 100, 50,
            hostile::around(100000, "<ignored a=\"" + attribute + "\">\\u223C", "</ignored>", "", close));
    };
    const std::string tooDeep = "document nested deeper than 256 levels for parameter plugindata_1";
    struct Case {
        const char* name;
        std::string page;
        int result;
        std::string error;
    };
    // A document type has to come after the declaration or stand first, so the declaration, 38
    // characters long, is cut off and the type put in front. The bracket within the quoted
    // "a[1].dtd" opens no internal subset and the page is read; the bracket in the next case does
    // open one and the page is refused. The attributes show that size alone, without depth, is no
    // reason to refuse.
    const std::vector<Case> cases{
        {"UTF-16LE after a line break, 100,000 deep", utf16Page("\n", deep("\\u2200", true), false), -1, tooDeep},
        {"the same unclosed", utf16Page("\n", deep("\\u2200", false), false), -1, tooDeep},
        {"UTF-16BE after a blank, 100,000 deep", utf16Page(" ", deep("\\u0122", true), true), -1, tooDeep},
        {"UTF-16LE after a line break, 257 siblings", utf16Page("\n", documentXml(0, 0, 100, 50, siblings), false), 0,
         ""},
        {"UTF-16BE after a blank, 257 siblings", utf16Page(" ", documentXml(0, 0, 100, 50, siblings), true), 0, ""},
        {"a bracket in the literal of a document type",
         "<!DOCTYPE document SYSTEM \"a[1].dtd\">" + documentXml(0, 0, 100, 50, red).substr(38), 0, ""},
        {"an internal subset", "<!DOCTYPE document [<!ENTITY e \"x\">]>" + documentXml(0, 0, 100, 50, red).substr(38),
         -1, "document declares an internal subset for parameter plugindata_1"},
        {"300,000 attributes on one element",
         documentXml(0, 0, 100, 50, red + hostile::manyAttributes("ignored", 300000)), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFilter filter(library());
        for (auto [name, value] : {std::pair{"width", "20"}, {"height", "10"}, {"duration", "10"}})
            filter.set(name, value);
        // A sound blue page in slot 0, which must come out unharmed whatever happens to slot 1.
        ASSERT_EQ(
            filter.set("plugindata_0", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 0, 0, 255)))),
            0);
        double ms = timed([&] { EXPECT_EQ(filter.set("plugindata_1", pluginData(c.page)), c.result); });
        EXPECT_LT(ms, callBound);
        // An accepted page must leave no message behind, so the empty string is compared as
        // strictly as the others.
        EXPECT_EQ(filter.lastError(), c.error);
        ASSERT_EQ(filter.open(), 0) << filter.lastError();
        EXPECT_EQ(filter.read(2.5).at(10, 5), 0xFF0000FFu);
        // A refused page is an empty one; an accepted one draws its red.
        EXPECT_EQ(filter.read(7.5).at(10, 5), c.result == 0 ? 0xFFFF0000u : 0xFF000000u);
    }
}

TEST_F(Robustness, LeavesOutRichTextItCannotTrustAndDrawsTheRest) {
    using namespace hostile;
    const std::string text = "<text>t</text>";
    const std::string leftOut = "rich text left out: ";
    struct Case {
        const char* name;
        std::string richText;
        std::string reason; // "" when the rich text is read
    };
    // A table must hold exactly rows times columns cells, so too many are refused as well as too
    // few. The counts of -1 x -1 would multiply to 1, yet they are refused as counts. Besides the
    // bound of 256 on elements there is one of 8 on layout boxes: nine text boxes exceed it, and
    // so do five tables with their cells. The first and last cases must be read without complaint,
    // so that the checks do not turn away sound text.
    const std::vector<Case> cases{
        {"a table and text boxes as the toolkit writes them",
         richText(paragraph(richTable("2", "2", cells(4)) +
                            around(3, "<textbox>" + std::string("<paragraph>"), "</paragraph></textbox>", text))),
         ""},
        {"3,000 nested paragraph layouts", richText(around(3000, "<paragraphlayout>", "</paragraphlayout>", "")),
         "nested deeper than 256 levels"},
        {"200,000 nested elements", richText(around(200000, "<x>", "</x>", "")), "nested deeper than 256 levels"},
        {"an internal subset", "<!DOCTYPE richtext [<!ENTITY e \"t\">]>" + richText(paragraph(text)).substr(38),
         "declares an internal subset"},
        {"a 2 x 2 table with one cell", richText(paragraph(richTable("2", "2", cells(1)))),
         "a table of 2 x 2 holding 1 cells"},
        {"a 1 x 2 table with one cell", richText(paragraph(richTable("1", "2", cells(1)))),
         "a table of 1 x 2 holding 1 cells"},
        {"a 3 x 3 table with none", richText(paragraph(richTable("3", "3", ""))), "a table of 3 x 3 holding 0 cells"},
        {"a 1 x 1 table with three", richText(paragraph(richTable("1", "1", cells(3)))),
         "a table of 1 x 1 holding 3 cells"},
        {"a -1 x -1 table with two cells", richText(paragraph(richTable("-1", "-1", cells(2)))),
         "a table of -1 x -1 cells"},
        {"a 1 x 1 table holding a paragraph", richText(paragraph(richTable("1", "1", paragraph(text)))),
         "a <paragraph> inside a <table>"},
        {"a 1 x 1 table holding text", richText(paragraph(richTable("1", "1", text))), "a <text> inside a <table>"},
        {"a table of 100,000,000 x 1 with one cell", richText(paragraph(richTable("100000000", "1", cells(1)))),
         "a table of more than 10000 cells"},
        {"text boxes 3,000 deep", richText(around(3000, "<paragraph><textbox>", "</textbox></paragraph>", "")),
         "nested deeper than 256 levels"},
        {"text boxes 9 deep", richText(around(9, "<paragraph><textbox>", "</textbox></paragraph>", paragraph(text))),
         "layout boxes nested deeper than 8 levels"},
        {"tables in tables 5 deep",
         richText(around(5, "<paragraph><table rows=\"1\" cols=\"1\"><cell>", "</cell></table></paragraph>",
                         paragraph(text))),
         "layout boxes nested deeper than 8 levels"},
        {"text straight in a paragraph layout", richText(text), "a <text> inside a <paragraphlayout>"},
        {"300,000 attributes on one element", richText(paragraph(text + manyAttributes("x", 300000))), ""},
    };
    auto attachment = [](const std::string& richXml) {
        return "<attachment-richtextbuffer><![CDATA[" + base64Unpadded(richXml) + "]]></attachment-richtextbuffer>";
    };
    auto element = [](const std::string& kind, const std::string& attributes, const std::string& content) {
        return "<" + kind + " unique=\"77\" type=\"" + kind + "\"" + attributes +
               "><center x=\"50\" y=\"40\"/><size width=\"40\" height=\"20\"/>" + content + "</" + kind + ">";
    };
    // The three places in a page that can carry rich text. Every case goes through each of them,
    // so a check made on one road and missing on another would show.
    const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> roads{
        {"text", [&](const std::string& a) { return element("text", "", a); }},
        {"circular text", [&](const std::string& a) { return element("text-circle", " circle-type=\"convex\"", a); }},
        {"table cell",
         [&](const std::string& a) {
             return element("table", "",
                            "<rows><row height=\"20\"/></rows><cols><col width=\"40\"/></cols><cells><cell "
                            "vertical-align=\"top\">" +
                                a + "</cell></cells>");
         }},
    };
    for (const auto& [road, place] : roads)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road) + ": " + c.name);
            CFilter filter(library());
            for (auto [name, value] : {std::pair{"width", "200"}, {"height", "100"}, {"duration", "10"}})
                filter.set(name, value);
            const std::string page =
                documentXml(0, 0, 100, 50, rectangleXml(0, 0, 10, 10, 255, 0, 0) + place(attachment(c.richText)));
            // Setting and opening succeed even for rich text that is refused: the loss is confined
            // to that text and is told through lastError alone.
            double longest = timed([&] { EXPECT_EQ(filter.set("plugindata", pluginData(page)), 0); });
            longest = std::max(longest, timed([&] { EXPECT_EQ(filter.open(), 0); }));
            EXPECT_EQ(filter.lastError(), c.reason.empty() ? "" : leftOut + c.reason);
            Frame frame;
            longest = std::max(longest, timed([&] { frame = filter.read(2.5); }));
            ASSERT_FALSE(frame.pixels.empty());
            // At two pixels a unit the red square covers pixels 0 to 20, while the element with
            // the text begins at 30 units across. The pixel shows red whether or not the text was
            // drawn.
            EXPECT_EQ(frame.at(10, 10), 0xFFFF0000u) << "the rest of the page";
            EXPECT_LT(longest, callBound);
        }
}

/// Dispatches what waits in the thread's queue, as a host's message loop would, for a little while.
void pumpMessages() {
    // Waits out the full 300 milliseconds even with an empty queue, so that timers that fall due
    // in the meantime get their messages dispatched.
    DWORD until = ::GetTickCount() + 300;
    while (::GetTickCount() < until) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::Sleep(10);
    }
}

TEST(ModuleLifetime, LoadsRendersAndUnloadsRepeatedly) {
    // Lives outside the cycles, so the same skin serves every loading of the module.
    tests::TempFolder skin(L"lifetime-skin");
    ASSERT_TRUE(writePicture(skin.path(L"gradient.png"), 4, 4, std::vector<std::uint32_t>(16, 0xFF808080u)));
    for (int cycle = 0; cycle < 4; ++cycle) {
        {
            // Declared before the filter, so the filter is destroyed first and the module is
            // unloaded after it.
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
            // The page is 300 units high and the view 50, so a duration of 10 moves 35 units for
            // each unit of time. At 4.0 the view starts at 140 - 50 = 90, and pixel (10, 10) lies
            // near (16, 106), inside the block that spans 10 to 30 across and 100 to 110 down.
            EXPECT_EQ(filter.read(4.0).at(10, 10), 0xFFFF0000u);
            EXPECT_EQ(filter.read(4.0).at(60, 30), 0xFF7F7F7Fu) << "the gradient beside the block";
            // Lets the module's window and timer do some work while it is loaded, so the unloading
            // meets them in use.
            pumpMessages();
            // A second filter left for the unloading to clean up.
            void* forgotten = nullptr;
            // Made through the bare function and not through the wrapper, so nothing on this side
            // gives the filter back.
            library.initInfoStore(&forgotten);
            library.setParam(forgotten, "width", "8");
            library.setParam(forgotten, "height", "8");
            library.open(forgotten);
        }
        // The handle is null only when the last reference to the module is gone, so a reference
        // kept by the module itself would show here.
        EXPECT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr) << "unloaded after cycle " << cycle;
        // Nothing of the module may be left to receive a message.
        pumpMessages();
    }
}

TEST(ModuleLifetime, StartsTheToolkitOnceForFiltersMadeOnSeveralThreadsAtOnce) {
    // A module left loaded by an earlier test would have its toolkit started already, and the race
    // tested here would not take place.
    ASSERT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Loaded anew in each cycle, so the first start happens again and the race gets several
        // chances.
        CRollcastLibrary library;
        ASSERT_TRUE(library.loaded());
        constexpr int threads = 4;
        std::atomic<int> waiting{threads};
        // Starts at zero, which is not the green expected, so a thread whose filter fails to open
        // makes the test fail. Each thread writes its own element and the main thread reads after
        // joining, so no lock is needed.
        std::array<std::uint32_t, threads> seen{};
        std::mutex rendering;
        std::vector<std::thread> makers;
        for (int i = 0; i < threads; ++i)
            makers.emplace_back([&, i] {
                // All first calls at once: each thread's filter is the module's first.
                --waiting;
                // The threads wait for the last one to arrive and then go on together; without
                // this the first could be done before the next had begun.
                while (waiting.load() > 0)
                    std::this_thread::yield();
                // Made before the lock is taken, since the simultaneous making is what the test is
                // about. The lock covers the setting, opening and reading that follow.
                CFilter filter(library);
                // Documents draw through shared objects: a host renders one filter at a time.
                std::lock_guard one(rendering);
                filter.set("width", "16");
                filter.set("height", "8");
                filter.set("duration", "10");
                filter.set("plugindata",
                           pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 0, 255, 0))));
                if (filter.open() == 0) {
                    Frame frame = filter.read(2.5);
                    seen[static_cast<std::size_t>(i)] = frame.pixels.empty() ? 0u : frame.at(8, 4);
                }
            });
        // Joined before the library leaves its scope, as the threads use it through a reference.
        for (std::thread& maker : makers)
            maker.join();
        for (std::uint32_t pixel : seen)
            EXPECT_EQ(pixel, 0xFF00FF00u) << "cycle " << cycle;
    }
    EXPECT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr);
}

/// The colour in the middle of a bitmap that the host's own toolkit fills with green.
wxColour hostToolkitFill() {
    wxBitmap bitmap(8, 8, 24);
    {
        // The drawing context holds the bitmap while it exists, so it is ended by the block before
        // the bitmap is converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(0, 255, 0)));
        dc.Clear();
    }
    wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(4, 4), image.GetGreen(4, 4), image.GetBlue(4, 4));
}

// The module carries a toolkit of its own: the host's, started before it and used while it starts and ends its
// own, goes on working.
TEST(ModuleLifetime, LeavesAToolkitTheHostStartedAlone) {
    ASSERT_EQ(::GetModuleHandleW(L"rollcast.dll"), nullptr);
    ASSERT_TRUE(wxInitialize());
    wxAppConsole* hostApp = wxTheApp;
    // The same drawing is made before the module is loaded and after it is gone, so a failure at
    // the end can be laid to what happened in between.
    ASSERT_EQ(hostToolkitFill(), wxColour(0, 255, 0));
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
    // Compares the pointer and not just its presence: a module that put an application of its own
    // in place would show up.
    EXPECT_EQ(wxTheApp, hostApp) << "the host's toolkit still runs";
    EXPECT_EQ(hostToolkitFill(), wxColour(0, 255, 0)) << "the host's toolkit still draws";
    wxUninitialize();
}

// Has to stay the last test: it leaves the module loaded, while the tests above require that it is
// not. Tests of one suite run in the order they are written unless shuffling is asked for.
TEST(ModuleLifetime, LeavesTheProcessWithAFilterAlive) {
    // Loaded for the rest of the process, with a filter in the middle of reading: the process must still end
    // cleanly after the last test.
    host::RollcastApi dll;
    // Loaded through the bare interface instead of the wrapper used above, which would unload the
    // module at the end of the test.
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
    // The frame is begun but not ended and the filter is not destroyed, so the process ends with
    // both still outstanding.
    EXPECT_EQ(dll.beginReadFrame(filter, 1.0, &pixels, &stride), 0);
}

} // namespace
} // namespace rollcast::hosttest
