/*
 * Checks the pixel loops against exact expected values, rounding included. Pixels are 32-bit words
 * with alpha in the top byte, then red, green and blue, the colours premultiplied unless a test
 * says otherwise. sanitizePremultiplied repairs rows in place and records their ink as half-open
 * column runs marked opaque or mixed; composeRow takes such runs and draws a source row over
 * another within them, under an opacity cap. blendImage places a whole image, with its ink, at an
 * offset in a target.
 */
#include "plugin/PixelLoops.h"
#include "plugin/PixelImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace rollcast {
namespace {

// Each channel must lie in 0 to 255, since nothing is masked: a red of 256 would spill into alpha.
// Colours above alpha are accepted, which lets the sanitizing tests build invalid pixels.
std::uint32_t pixel(unsigned alpha, unsigned red, unsigned green, unsigned blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

/// The source over the destination, composed in place and into another row: both give the same.
std::uint32_t blendOne(std::uint32_t source, std::uint32_t destination, int limit) {
    std::array<std::uint32_t, 5> sources, inPlace, below, out{};
    sources.fill(source);
    inPlace.fill(destination);
    below.fill(destination);
    OpacityCap cap = opacityCap(limit);
    // Marked mixed even when the source is opaque, so the run never claims more than is known of
    // the pixel passed in.
    const InkRun run{0, 5, false};
    composeRow(inPlace.data(), inPlace.data(), 5, sources.data(), 0, {&run, 1}, cap);
    composeRow(out.data(), below.data(), 5, sources.data(), 0, {&run, 1}, cap);
    // Five pixels: four through the vector loop, one through the tail; all must agree.
    for (std::uint32_t pixel : inPlace)
        EXPECT_EQ(pixel, inPlace[4]);
    EXPECT_EQ(out, inPlace);
    return inPlace[0];
}

TEST(PixelLoops, BlendsPremultipliedPixelsOver) {
    struct Case {
        std::uint32_t source, destination;
        int limit;
        std::uint32_t expected;
    };
    // Blending adds the source to the destination scaled by what alpha leaves: half red over blue
    // keeps 255 * 127 / 255 = 127 of the blue. A cap scales all four channels together, so (200,
    // 200, 100, 0) under 100 is halved to (100, 100, 50, 0).
    for (auto [source, destination, limit, expected] : {
             Case{pixel(128, 128, 128, 128), opaqueBlack, 255, pixel(255, 128, 128, 128)},
             {pixel(128, 128, 0, 0), pixel(255, 0, 0, 255), 255, pixel(255, 128, 0, 127)},
             {pixel(255, 10, 20, 30), pixel(255, 200, 200, 200), 255, pixel(255, 10, 20, 30)},
             {0u, pixel(255, 1, 2, 3), 255, pixel(255, 1, 2, 3)},
             {pixel(64, 64, 64, 64), 0u, 255, pixel(64, 64, 64, 64)},
             // The fade caps opacity: a pixel at most as opaque as the cap keeps its value.
             {pixel(255, 255, 255, 255), 0u, 190, pixel(190, 190, 190, 190)},
             {pixel(100, 100, 50, 0), 0u, 190, pixel(100, 100, 50, 0)},
             {pixel(200, 200, 100, 0), 0u, 100, pixel(100, 100, 50, 0)},
             {pixel(255, 255, 255, 255), opaqueBlack, 190, pixel(255, 190, 190, 190)},
             {pixel(255, 255, 255, 255), opaqueBlack, 0, opaqueBlack},
         })
        EXPECT_EQ(blendOne(source, destination, limit), expected)
            << std::hex << source << " over " << destination << " limited to " << std::dec << limit;
}

TEST(PixelLoops, BlendsOnlyWithinTheSourceRowsInk) {
    std::array<std::uint32_t, 4> source{pixel(255, 1, 1, 1), pixel(255, 2, 2, 2), pixel(255, 3, 3, 3),
                                        pixel(255, 4, 4, 4)};
    std::array<std::uint32_t, 3> below{opaqueBlack, opaqueBlack, opaqueBlack};
    std::array<std::uint32_t, 3> out{};
    // The source's column 0 at column -1: its ink in columns 1 and 2 lands on 0 and 1.
    for (bool opaque : {false, true}) {
        const InkRun run{1, 3, opaque};
        composeRow(out.data(), below.data(), 3, source.data(), -1, {&run, 1}, opacityCap(255));
        // Source column 3 holds a visible pixel that would land on column 2, but it lies outside
        // the run, so the black from below is copied there instead.
        EXPECT_EQ(out, (std::array<std::uint32_t, 3>{pixel(255, 2, 2, 2), pixel(255, 3, 3, 3), opaqueBlack}));
        composeRow(out.data(), below.data(), 3, source.data(), 2, {&run, 1}, opacityCap(0));
        // The row still held the first result, so equality shows that it is rewritten from below
        // even where no ink is drawn.
        EXPECT_EQ(out, below) << "a cap of 0 draws nothing";
    }
}

TEST(PixelLoops, MakesColoursValidAndFindsTheInk) {
    std::array<std::uint32_t, 6> rows{0u, pixel(10, 50, 5, 10), 0u, pixel(0, 9, 9, 9), 0u, 0u};
    InkRows ink;
    sanitizePremultiplied(rows.data(), 3, 3, 2, ink);
    EXPECT_EQ(rows[1], pixel(10, 10, 5, 10));
    // This is the second row's first pixel; clearing it is what leaves that row without a run.
    EXPECT_EQ(rows[3], 0u) << "no colour without alpha";
    ASSERT_EQ(ink.row(0).size(), 1u);
    EXPECT_EQ(ink.row(0)[0], (InkRun{1, 2, false}));
    EXPECT_TRUE(ink.row(1).empty()) << "a clear row";
}

TEST(PixelLoops, SplitsRowsIntoOpaqueAndMixedRuns) {
    // One row of 200 pixels: a faint dot, a long opaque bar with soft edges, a short gap, an opaque stretch too
    // short for a run of its own.
    std::vector<std::uint32_t> row(200, 0u);
    row[3] = pixel(9, 9, 0, 0);
    row[40] = pixel(128, 100, 0, 0);
    for (int x = 41; x < 120; ++x)
        row[x] = pixel(255, 200, 10, 10);
    row[120] = pixel(60, 200, 0, 0);
    for (int x = 130; x < 150; ++x)
        row[x] = pixel(255, 1, 1, 1);
    InkRows ink;
    sanitizePremultiplied(row.data(), 200, 200, 1, ink);
    auto runs = ink.row(0);
    // The 36 clear columns after the dot split runs, while the 9 from 121 to 129 are absorbed in a
    // mixed run, where blending a clear pixel changes nothing. The bar of 79 opaque columns gets a
    // run of its own; the stretch of 20 does not.
    EXPECT_EQ(std::vector<InkRun>(runs.begin(), runs.end()),
              (std::vector<InkRun>{{3, 4, false}, {40, 41, false}, {41, 120, true}, {120, 150, false}}));
    EXPECT_EQ(row[120], pixel(60, 60, 0, 0)) << "no colour above its alpha";
}

TEST(PixelLoops, KeepEachRowsInkInItsOwnRow) {
    // A diagonal: each row's ink begins where the row above ends it. Every row keeps its own run.
    constexpr int size = 8;
    std::vector<std::uint32_t> rows(size * size, 0u);
    for (int y = 0; y < size; ++y)
        rows[static_cast<std::size_t>(y) * size + y] = opaqueBlack;
    InkRows ink;
    sanitizePremultiplied(rows.data(), size, size, size, ink);
    for (int y = 0; y < size; ++y) {
        auto runs = ink.row(y);
        // Row 0 gives 0 to 1 and row 1 gives 1 to 2: the ends touch, so joining runs by column
        // alone would merge them across rows. A single opaque pixel is still marked mixed.
        EXPECT_EQ(std::vector<InkRun>(runs.begin(), runs.end()), (std::vector<InkRun>{{y, y + 1, false}})) << y;
    }
}

TEST(PixelLoops, TintsOnlyFromTheRedChannel) {
    std::array<std::uint8_t, 9> grey{128, 0, 0, 255, 255, 255, 0, 99, 99};
    std::array<std::uint8_t, 9> tinted{};
    tintGreyRamp(grey.data(), tinted.data(), 3, 255, 128, 0);
    // Products are divided by 256 and rounded down: 128 * 255 gives 127, and a full 255 * 255
    // gives 254. The last pixel's 99s have no effect because its red is 0.
    EXPECT_EQ(tinted, (std::array<std::uint8_t, 9>{127, 64, 0, 254, 127, 0, 0, 0, 0}));
}

TEST(PixelLoops, BlendsStraightAlphaOntoBlack) {
    std::array<std::uint8_t, 6> rgb{255, 0, 100, 10, 20, 30};
    std::array<std::uint8_t, 2> alpha{128, 0};
    std::array<std::uint32_t, 2> out{};
    opaqueFromStraight(out.data(), rgb.data(), alpha.data(), 2);
    // Straight colours are multiplied by alpha here, 100 * 128 / 255 giving 50, and the result is
    // opaque.
    EXPECT_EQ(out[0], pixel(255, 128, 0, 50));
    EXPECT_EQ(out[1], opaqueBlack);
    // A null alpha row means that every pixel is opaque. The second pixel, black a moment ago
    // through its alpha of 0, now shows its own colour.
    opaqueFromStraight(out.data(), rgb.data(), nullptr, 2);
    EXPECT_EQ(out[1], pixel(255, 10, 20, 30));
}

TEST(PixelImage, ClipsADrawnImageToTheTarget) {
    PixelImage image;
    image.resize(2, 2);
    const std::array<std::uint32_t, 4> pixels{pixel(255, 1, 0, 0), pixel(255, 2, 0, 0), pixel(255, 3, 0, 0),
                                              pixel(255, 4, 0, 0)};
    for (int y = 0; y < 2; ++y) {
        image.row(y)[0] = pixels[2 * y];
        image.row(y)[1] = pixels[2 * y + 1];
    }
    // The rows were filled directly rather than through sanitizePremultiplied, so the ink has to
    // be set by hand; the opaque mark holds because all four pixels have alpha 255.
    image.ink.fillOpaque(2, 2);
    struct Case {
        long long x, y;
        std::array<std::uint32_t, 4> expected;
    };
    // At -1, 1 the image's top right pixel lands on the target's bottom left. The offsets of 2^40
    // have 32 zero low bits, so cutting them to 32 bits would give 0, 0 and draw the whole image.
    for (auto [x, y, expected] : {Case{0, 0, {pixels[0], pixels[1], pixels[2], pixels[3]}},
                                  {1, 1, {0u, 0u, 0u, pixels[0]}},
                                  {-1, -1, {pixels[3], 0u, 0u, 0u}},
                                  {-1, 1, {0u, 0u, pixels[1], 0u}},
                                  {2, 0, {0u, 0u, 0u, 0u}},
                                  {-(1LL << 40), 1LL << 40, {0u, 0u, 0u, 0u}}}) {
        // A bottom-up target, as frames are stored.
        std::array<std::uint32_t, 4> memory{};
        // The pointer names the top row, which is stored last, and the stride of -2 steps back to
        // the row below it at memory[0]. Reading elements 2, 3, 0, 1 then gives the rows from the
        // top down.
        PixelTarget target{memory.data() + 2, -2, 2, 2};
        blendImage(target, image, x, y, 255);
        std::array<std::uint32_t, 4> seen{memory[2], memory[3], memory[0], memory[1]};
        EXPECT_EQ(seen, expected) << "at " << x << ", " << y;
    }
}

} // namespace
} // namespace rollcast
