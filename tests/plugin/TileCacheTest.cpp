#include "plugin/Background.h"
#include "plugin/CGraphicBitmapTiling.h"
#include "plugin/FrameComposition.h"
#include "plugin/RegionRendering.h"
#include "plugin/TileGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace rollcast {
namespace {

using graphics::CDoublePoint;
using graphics::CDoubleRect;

const CDoublePoint tileSize{100, 56.25};

/// A cache of 16 x 9 pixel tiles whose painter records the regions it is asked for, in the order of their first
/// band, and fills each band's rows opaque with the region's number.
struct RecordingTiling {
    explicit RecordingTiling(int maxTiles = 4) : maxTiles(maxTiles) {}
    int maxTiles;
    std::vector<CDoubleRect> painted;
    CGraphicBitmapTiling tiling{[this](const CDoubleRect& region, PixelImage& into, PixelRows rows) {
                                    auto number = std::find(painted.begin(), painted.end(), region) - painted.begin();
                                    if (number == static_cast<std::ptrdiff_t>(painted.size()))
                                        painted.push_back(region);
                                    fillRows(into, rows, 0xFF000000u | static_cast<std::uint32_t>(number + 1));
                                },
                                16, 9, tileSize, maxTiles};
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(16 * 9);
    void draw(const CDoubleRect& view) { tiling.draw({pixels.data(), 16, 16, 9}, view); }

    static void fillRows(PixelImage& into, PixelRows rows, std::uint32_t pixel) {
        fillPixels(into.row(rows.first), into.stride(), into.width, rows.count, pixel);
        for (int y = rows.first; y < rows.first + rows.count; ++y) {
            const std::size_t from = into.ink.runs.size();
            into.ink.runs.push_back({0, into.width, true});
            into.ink.record(y, from);
        }
    }
};

CDoubleRect cell(long column, long row) {
    return cellRect({column, row}, tileSize);
}

TEST(TileCache, RendersEachCellUnderTheViewOnceColumnByColumn) {
    struct Case {
        CDoubleRect view;
        std::vector<CDoubleRect> painted;
    };
    for (const auto& [view, painted] : {
             Case{{0, -56.25, 100, 56.25}, {}},
             {{0, 10, 100, 56.25}, {cell(0, 0), cell(0, 1)}},
             {{5, 10, 100, 56.25}, {cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1)}},
             {{-100, 0, 100, 56.25}, {}},
             {{-50, -20, 100, 56.25}, {cell(0, 0)}},
         }) {
        RecordingTiling cache;
        cache.draw(view);
        EXPECT_EQ(cache.painted, painted) << "view at " << view.x << ", " << view.y;
        EXPECT_LE(cache.tiling.tiles().size(), 4u);
    }
}

TEST(TileCache, KeepsTilesUntilTheyAreTheOldestBeyondTheMaximum) {
    RecordingTiling cache;
    cache.draw({0, 10, 100, 56.25});
    cache.draw({0, 12, 100, 56.25});
    EXPECT_EQ(cache.painted.size(), 2u) << "the next frame renders nothing new";
    cache.draw({5, 10, 100, 56.25});
    ASSERT_EQ(cache.painted.size(), 4u);
    cache.draw({5, 10 + 56.25, 100, 56.25});
    EXPECT_EQ(cache.painted,
              (std::vector<CDoubleRect>{cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1), cell(0, 2), cell(1, 2)}));
    std::vector<CDoubleRect> kept;
    for (const auto& tile : cache.tiling.tiles())
        kept.push_back(tile.rect);
    EXPECT_EQ(kept, (std::vector<CDoubleRect>{cell(1, 0), cell(1, 1), cell(0, 2), cell(1, 2)})) << "oldest go first";
}

TEST(TileCache, BlitsTheFrameBeforeEvicting) {
    RecordingTiling cache(1);
    cache.draw({0, 10, 100, 56.25});
    // Both cells show in the frame, although only the newer one is kept.
    EXPECT_EQ(cache.pixels.front(), 0xFF000001u);
    EXPECT_EQ(cache.pixels.back(), 0xFF000002u);
    ASSERT_EQ(cache.tiling.tiles().size(), 1u);
    EXPECT_EQ(cache.tiling.tiles().front().rect, cell(0, 1));
}

TEST(TileCache, RefusesAViewOfMoreCellsThanItMayHold) {
    RecordingTiling cache;
    EXPECT_THROW(cache.tiling.update({0, 0, 1000, 1000}), std::exception);
    EXPECT_TRUE(cache.painted.empty()) << "nothing rendered before refusing";
    cache.draw({0, 1e300, 100, 56.25});
    cache.draw({1e18, 0, 100, 56.25});
    EXPECT_TRUE(cache.painted.empty()) << "no cell within reach";
}

/// Tiles of 16 x 80 pixels for 100 x 500 units: bands of 16 rows, 80 units each. The painter records each band
/// and fills its rows with a pixel that tells the tile's row and the pixel row within it.
struct BandTiling {
    static constexpr int width = 16, height = 80;
    std::vector<std::pair<GridCell, PixelRows>> bands;
    CGraphicBitmapTiling tiling{[this](const CDoubleRect& region, PixelImage& into, PixelRows rows) {
                                    const long row = std::lround(region.y / 500);
                                    bands.push_back({{0, row}, rows});
                                    for (int y = rows.first; y < rows.first + rows.count; ++y)
                                        RecordingTiling::fillRows(into, {y, 1}, expected(row * height + y));
                                },
                                width, height, CDoublePoint(100, 500), 4};
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(width * height);
    /// The pixel that shows document pixel row y.
    static std::uint32_t expected(long y) { return 0xFF000000u | static_cast<std::uint32_t>(y + 1); }
    void draw(double viewY) { tiling.draw({pixels.data(), width, width, height}, {0, viewY, 100, 500}); }
};

TEST(TileCache, DrawsEachBandOfATileOnceWhenTheViewFirstShowsIt) {
    EXPECT_EQ(CGraphicBitmapTiling::bandRows(1080), 136);
    EXPECT_EQ(CGraphicBitmapTiling::bandRows(2160), 272);
    EXPECT_EQ(CGraphicBitmapTiling::bandRows(80), 16);
    EXPECT_EQ(CGraphicBitmapTiling::bandRows(9), 8);
    using Bands = std::vector<std::pair<GridCell, PixelRows>>;
    struct Case {
        const char* name;
        std::vector<double> views;
        Bands bands;
    };
    for (const auto& [name, views, bands] : {
             // 0.16 pixels a unit: a view at -450 shows the tile's top 8 rows, at -440 its top 10.
             // Neighbouring bands that one frame shows first are drawn in one call.
             Case{"down the roll",
                  {-450, -440, -300, 0, 10},
                  {{{0, 0}, {0, 16}}, {{0, 0}, {16, 16}}, {{0, 0}, {32, 48}}, {{0, 1}, {0, 16}}}},
             Case{"up the roll", {450, 390}, {{{0, 0}, {64, 16}}, {{0, 1}, {0, 80}}, {{0, 0}, {48, 16}}}},
             Case{"a jump back over drawn bands", {-300, 0, -450}, {{{0, 0}, {0, 32}}, {{0, 0}, {32, 48}}}},
         }) {
        BandTiling cache;
        for (double y : views)
            cache.draw(y);
        EXPECT_EQ(cache.bands, bands) << name;
    }
}

TEST(TileCache, ShowsOnlyDrawnRowsWhereverTheViewGoes) {
    // Steps down and up the roll of every size, jumps and a return: every pixel of every frame shows the document
    // row that lies there, never a row of a band not drawn yet.
    BandTiling cache;
    const double views[] = {-499,   -498.5, -470, -400, -399.9, -250, -17,  0,    3.1,    480,  499.99, 500,
                            1234.5, 1200,   700,  510,  250,    -300, -480, 2600, 2500.5, 2400, 30};
    for (double y : views) {
        std::fill(cache.pixels.begin(), cache.pixels.end(), 0u);
        cache.draw(y);
        const long origin = -static_cast<long>(std::floor(-y * 0.16)); // the document row at the frame's top
        for (int row = 0; row < BandTiling::height; ++row) {
            const long shown = origin + row;
            const std::uint32_t want = shown < 0 ? 0u : BandTiling::expected(shown);
            for (int x = 0; x < BandTiling::width; ++x)
                ASSERT_EQ(cache.pixels[static_cast<std::size_t>(row) * BandTiling::width + x], want)
                    << "view at " << y << ", frame row " << row;
        }
    }
}

TEST(TileGrid, LaysTilesEdgeToEdgeFromOneFlooredOrigin) {
    struct Case {
        GridCell cell;
        CDoubleRect view;
        PixelPosition at;
    };
    // 1920 pixels for 100 units: 19.2 pixels a unit, tiles of 1920 x 1080.
    for (auto [cell, view, at] : {Case{{0, 0}, {0, 20.3, 100, 56.25}, {0, -390}},
                                  {{0, 1}, {0, 20.3, 100, 56.25}, {0, 690}},
                                  {{0, 2}, {0, 20.3, 100, 56.25}, {0, 1770}},
                                  {{1, 0}, {-5.5, 0, 100, 56.25}, {2025, 0}},
                                  {{0, 0}, {0, 0, 100, 56.25}, {0, 0}}})
        EXPECT_EQ(tilePosition(cell, view, 1920, 1080, 19.2), at) << cell.column << ", " << cell.row;
}

TEST(Scrolling, MovesTheViewFromAboveTheContentToBelowIt) {
    for (auto [t, y] : {std::pair{0.0, -56.25}, {5.0, 121.875}, {10.0, 300.0}}) {
        auto view = scrollView({0, 0, 100, 300}, {100, 56.25}, 10.0, t);
        ASSERT_TRUE(view);
        EXPECT_DOUBLE_EQ(view->y, y) << "t=" << t;
        EXPECT_EQ(view->x, 0.0);
        EXPECT_EQ(view->width, 100.0);
    }
    EXPECT_FALSE(scrollView({0, 0, 100, 300}, {100, 56.25}, 0.0, 1.0));
    EXPECT_FALSE(scrollView({0, 0, 100, 300}, {100, 56.25}, 10.0, 1e308));
}

TEST(Region, ScalesByTheTighterAxisWithoutCentring) {
    EXPECT_DOUBLE_EQ(regionScale(1920, 1080, {0, 0, 100, 56.25}), 19.2);
    EXPECT_DOUBLE_EQ(regionScale(1920, 1080, {0, 0, 100, 50}), 19.2) << "twice as wide as high: the width fills";
    EXPECT_DOUBLE_EQ(regionScale(1920, 1080, {0, 0, 100, 100}), 10.8);
    EXPECT_EQ(regionScale(1920, 1080, {0, 0, 0, 50}), 0.0);
}

TEST(ImageBackground, FillsTheFrameWidthCentred) {
    struct Case {
        wxSize image;
        int frameWidth;
        wxSize box, fitted;
    };
    for (auto [image, frameWidth, box, fitted] : {Case{{1000, 500}, 500, {500, 250}, {500, 250}},
                                                  {{500, 1000}, 1000, {1000, 2000}, {1000, 2000}},
                                                  {{3, 7}, 10, {10, 23}, {10, 23}}}) {
        EXPECT_EQ(imageBox(image, frameWidth), box);
        EXPECT_EQ(fittedSize(image, box), fitted);
    }
    EXPECT_EQ(opaquePixel(wxColour()), 0xFF000000u) << "an invalid colour is black";
}

TEST(ImageBackground, ScalesOnlyThePicturesRowsThatTheFrameShows) {
    struct Case {
        wxSize picture;
        int width, height;
        wxSize shown;
        int firstRow, lastRow;
    };
    // A tall picture enlarged 240 times shows rows 123 to 132 of its 256, taken with two more on each side; a picture
    // so wide that it rounds to no height shows as one row; one that fits is taken whole.
    for (auto [picture, width, height, shown, firstRow, lastRow] :
         {Case{{16, 256}, 3840, 2160, {3840, 61440}, 121, 135},
          {{4096, 1}, 16, 16, {16, 1}, 0, 1},
          {{200, 50}, 200, 100, {200, 50}, 0, 50}}) {
        PicturePlacement place = placePicture(picture, width, height);
        EXPECT_EQ(wxSize(place.shownWidth, static_cast<int>(place.shownHeight)), shown);
        EXPECT_EQ(place.firstRow, firstRow);
        EXPECT_EQ(place.lastRow, lastRow);
        // The scaled rows cover the frame's rows that the picture reaches.
        EXPECT_LE(place.cutY, std::max(place.y, 0LL));
        EXPECT_GE(place.cutY + place.cutHeight, std::min<long long>(place.y + shown.GetHeight(), height));
    }
}

} // namespace
} // namespace rollcast
