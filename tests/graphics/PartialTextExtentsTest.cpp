/*
 * Checks the measuring of partial text widths, from reading GDI+ region data up to the widths that
 * the effect DCs report. The region test builds byte buffers by hand and needs no surface. The
 * larger comparison takes the toolkit's own extents as the reference, over many fonts and
 * transforms. The remaining tests deal with characters whose width needs care, soft hyphens and
 * surrogate pairs, first through the GDI+ and GDI surfaces and then in the text mapping itself.
 */
#include "graphics/drawing/PartialTextExtents.h"
#include "graphics/drawing/ShownText.h"
#include "graphics/drawing/TEffectDC.h"
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <tuple>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

using namespace graphics;

namespace {

/// A region in GDI+'s stored form: header (size, checksum, magic, combinations), then the elements.
std::vector<std::uint8_t> stored(std::initializer_list<std::uint32_t> words) {
    // Size, checksum and combination count stay zero even when elements follow, so the reader has
    // to find its way by the elements and the buffer length, not by these fields.
    std::vector<std::uint32_t> all{0, 0, 0xdbc01002, 0};
    all.insert(all.end(), words);
    std::vector<std::uint8_t> bytes(all.size() * 4);
    std::memcpy(bytes.data(), all.data(), bytes.size());
    return bytes;
}

std::uint32_t bits(float value) {
    std::uint32_t result = 0;
    // Copying the bytes gives the float's bit pattern without breaking the aliasing rules; a cast
    // of the value would convert 2.5 to 2 instead.
    std::memcpy(&result, &value, sizeof(result));
    return result;
}

} // namespace

TEST(PartialTextExtents, RegionBoxesAreReadFromUnionsOfRectanglesOnly) {
    // Elements stand in prefix order: a combining word comes first and its two operands follow,
    // each of them an element in turn. A rectangle is its type word and four floats: x, y, width
    // and height.
    const std::uint32_t rect = 0x10000000, empty = 0x10000002, infinite = 0x10000003, unite = 2, intersect = 1;
    const auto r = [&](float x, float y, float w, float h) {
        return std::vector<std::uint32_t>{rect, bits(x), bits(y), bits(w), bits(h)};
    };
    auto join = [](std::initializer_list<std::vector<std::uint32_t>> parts) {
        std::vector<std::uint32_t> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    auto box = [](const std::vector<std::uint32_t>& words) {
        std::vector<std::uint8_t> bytes = stored({});
        const size_t header = bytes.size();
        bytes.resize(header + words.size() * 4);
        std::memcpy(bytes.data() + header, words.data(), words.size() * 4);
        return unionOfRectangles(bytes.data(), bytes.size());
    };
    // As text measurement leaves a range: an emptied region united with the range's rectangle.
    const auto measured = box(join({{unite, empty}, r(0, 2.5f, 40.25f, 12)}));
    ASSERT_TRUE(measured);
    EXPECT_FLOAT_EQ(measured->right - measured->left, 40.25f);
    EXPECT_FLOAT_EQ(measured->top, 2.5f);
    // The box encloses both rectangles and is given as edges, not sizes: right is 20 + 10 = 30 and
    // bottom is 5 + 10 = 15, although the gap between the two belongs to neither.
    const auto two = box(join({{unite}, r(0, 0, 10, 10), r(20, 5, 10, 10)}));
    ASSERT_TRUE(two);
    EXPECT_FLOAT_EQ(two->right, 30);
    EXPECT_FLOAT_EQ(two->bottom, 15);
    // An empty region alone is a valid answer, distinct from the refusals below.
    EXPECT_TRUE(box({empty}));
    // Refused are an infinite region, an intersection, a union lacking its second operand, a
    // rectangle cut off after x, and words left over after a complete element. None of them may
    // yield a partial box.
    for (const auto& words : {std::vector<std::uint32_t>{infinite}, join({{intersect}, r(0, 0, 5, 5), r(1, 1, 5, 5)}),
                              std::vector<std::uint32_t>{unite, empty}, std::vector<std::uint32_t>{rect, bits(1)},
                              join({r(0, 0, 5, 5), {empty}})})
        EXPECT_FALSE(box(words)) << words.size();
    EXPECT_FALSE(unionOfRectangles(nullptr, 0));
    // Eight bytes are half of the 16-byte header, so not even the magic word can be read in full.
    std::vector<std::uint8_t> shortHeader(8);
    EXPECT_FALSE(unionOfRectangles(shortHeader.data(), shortHeader.size()));
}

TEST(PartialTextExtents, AreTheToolkitsOwnForFacesSizesStylesAndTransforms) {
    wxBitmap bitmap(100, 100, 32);
    wxMemoryDC memory(bitmap);
    TEffectDC<wxGCDC, wxMemoryDC&> dc(memory);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    ASSERT_NE(gc, nullptr);
    // The fixed seed makes a failing trial repeatable with the same standard library.
    std::mt19937 random(7);
    const wchar_t* faces[] = {L"Arial", L"Liberation Serif", L"Courier New"};
    int compared = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const double scale = std::uniform_real_distribution<double>(0.05, 3.0)(random);
        wxGraphicsMatrix matrix = gc->CreateMatrix(1, 0, 0, 1, 13.3, 7.7);
        // The remainders mix the cases: trial 0 is mirrored, evenly scaled and rotated by half a
        // radian, while trial 1 is upright with its height scaled by a further 0.7.
        matrix.Scale(trial % 5 == 0 ? -scale : scale, scale * (trial % 3 == 0 ? 1.0 : 0.7));
        if (trial % 7 == 0)
            matrix.Rotate(0.5);
        gc->SetTransform(matrix);
        dc.SetFont(wxFont(std::uniform_int_distribution<int>(4, 90)(random), wxFONTFAMILY_DEFAULT,
                          trial % 4 == 1 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                          trial % 3 == 1 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, trial % 6 == 2, faces[trial % 3]));
        wxString text;
        const int length = std::uniform_int_distribution<int>(1, 300)(random);
        for (int i = 0; i < length; ++i) {
            // Of 41 equally likely picks, 0 to 4 give a space and 6 an accented e; the rest map to
            // letters, for instance 27 to b.
            const int pick = std::uniform_int_distribution<int>(0, 40)(random);
            text += pick < 5 ? wxUniChar(' ') : pick == 6 ? wxUniChar(0xE9) : wxUniChar('a' + pick % 26);
        }
        wxArrayDouble toolkit;
        gc->GetPartialTextExtents(text, toolkit);
        wxArrayInt ours;
        ASSERT_TRUE(measurePartialExtents(*gc, dc.GetFont(), text, ours));
        ASSERT_EQ(ours.size(), toolkit.size());
        for (size_t i = 0; i < ours.size(); ++i, ++compared)
            ASSERT_EQ(ours[i], wxRound(toolkit[i])) << "trial " << trial << " at " << i;
    }
    // Guards against a run that passes because it compared next to nothing. Forty texts of 1 to
    // 300 characters average about 6000 positions.
    EXPECT_GT(compared, 4000);
}

/// The two effect DCs, anti-aliased (GDI+) and plain (GDI), in the same 20-point Arial.
struct BothSurfaces {
    // The member order matters: each bitmap must exist before the DC that draws on it and outlive
    // it, and members are destroyed in reverse order. The second bitmap is needed because
    // wxWidgets allows a bitmap in only one memory DC at a time.
    wxBitmap bitmap{100, 100, 32};
    wxMemoryDC memory{bitmap};
    TEffectDC<wxGCDC, wxMemoryDC&> smooth{memory};
    wxBitmap other{100, 100, 32};
    TEffectDC<wxMemoryDC, wxBitmap&> plain{other};

    BothSurfaces() {
        smooth.SetFont(wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
        plain.SetFont(smooth.GetFont());
    }
    std::array<wxDC*, 2> both() { return {&smooth, &plain}; }
};

TEST(PartialTextExtents, SoftHyphensTakeNoWidthOnEitherSurface) {
    const wxString hyphen(wxUniChar(0x00AD));
    BothSurfaces surfaces;
    for (wxDC* dc : surfaces.both()) {
        wxArrayInt without, with;
        ASSERT_TRUE(dc->GetPartialTextExtents("abc", without));
        ASSERT_TRUE(dc->GetPartialTextExtents(hyphen + "ab" + hyphen + hyphen + "c" + hyphen, with));
        ASSERT_EQ(with.size(), 7u);
        // There is one entry per source character, hyphens included. A hyphen repeats the end of
        // the character before it, and a leading one ends at 0.
        const std::vector<int> expected{0, without[0], without[1], without[1], without[1], without[2], without[2]};
        EXPECT_EQ(std::vector<int>(with.begin(), with.end()), expected);
        EXPECT_EQ(dc->GetTextExtent("a" + hyphen + "bc"), dc->GetTextExtent("abc"));
    }
}

TEST(PartialTextExtents, APairOfSurrogatesIsOneCharacterOnEitherSurface) {
    const wxString pair = probePair();
    const wxString lacking(wxUniChar(0x4E00)); // a BMP character the font has no glyph for
    BothSurfaces surfaces;
    for (wxDC* dc : surfaces.both()) {
        // The first array is the yardstick: the pair must be exactly as wide as a single character
        // without a glyph, not as wide as two.
        wxArrayInt one, two;
        ASSERT_TRUE(dc->GetPartialTextExtents("a" + lacking + "b", one));
        ASSERT_TRUE(dc->GetPartialTextExtents("a" + pair + "b", two));
        ASSERT_EQ(two.size(), 4u);
        // Both halves end where the pair ends, so that no line breaks between them.
        const std::vector<int> expected{one[0], one[1], one[1], one[2]};
        EXPECT_EQ(std::vector<int>(two.begin(), two.end()), expected);
        EXPECT_EQ(dc->GetTextExtent("a" + pair + "b"), dc->GetTextExtent("a" + lacking + "b"));
    }
}

TEST(ShownText, KeepsPairsTogetherAndDropsSoftHyphens) {
    const wxString pair = probePair();
    const wxString hyphen(wxUniChar(0x00AD));
    const wxString mark(wxUniChar(0xFDD0));
    struct Case {
        wxString text;
        bool splits;
        wxString shown;
        std::vector<std::size_t> ends;
    };
    // ends gives, for each unit of the source, how many units of the shown text are complete after
    // it. With the pair replaced by one mark, a, pair, b gives 1, 2, 2, 3; with the pair kept, it
    // fills two units and gives 1, 3, 3, 4. Plain text such as abc leaves ends empty, so a caller
    // must treat that as a one-to-one mapping.
    for (const Case& c : {Case{"abc", true, "abc", {}}, Case{"a" + pair + "b", true, "a" + mark + "b", {1, 2, 2, 3}},
                          Case{"a" + pair + "b", false, "a" + pair + "b", {1, 3, 3, 4}},
                          Case{pair + hyphen + pair, true, mark + mark, {1, 1, 1, 2, 2}},
                          // A lone half is no pair: it is passed on as it stands.
                          Case{wxString(pair[0]) + "x" + wxString(pair[1]),
                               true,
                               wxString(pair[0]) + "x" + wxString(pair[1]),
                               {1, 2, 3}},
                          Case{"x" + wxString(pair[0]), true, "x" + wxString(pair[0]), {1, 2}}}) {
        const ShownText shown = shownText(c.text, c.splits);
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.ends, c.ends);
    }
    // The widths are the running ends of the two halves. Only 24 then 48 shows a split, since each
    // half advanced by itself; 48, 48 and 0, 48 put the whole width on one half.
    for (auto [first, second, splits] : {std::tuple{24, 48, true}, {48, 48, false}, {0, 48, false}}) {
        wxArrayInt widths;
        widths.Add(first);
        widths.Add(second);
        EXPECT_EQ(splitsSurrogatePairs(widths), splits) << first << " " << second;
    }
}
