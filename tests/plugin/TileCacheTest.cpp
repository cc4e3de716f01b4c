#include "plugin/Background.h"
#include "plugin/CGraphicBitmapTiling.h"
#include "plugin/FrameComposition.h"
#include "plugin/RegionRendering.h"
#include "plugin/TileGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rollcast {
namespace {

using graphics::CDoublePoint;
using graphics::CDoubleRect;

const CDoublePoint tileSize{100, 56.25};

/// A cache of 16 x 9 pixel tiles whose painter records the regions it is asked for and fills them opaque.
struct RecordingTiling {
    explicit RecordingTiling(int maxTiles = 4) : maxTiles(maxTiles) {}
    int maxTiles;
    std::vector<CDoubleRect> painted;
    CGraphicBitmapTiling tiling{[this](const CDoubleRect& region, PixelImage& into) {
                                    painted.push_back(region);
                                    fillPixels(into.top(), into.stride(), into.width, into.height,
                                               0xFF000000u | static_cast<std::uint32_t>(painted.size()));
                                    into.ink.fillOpaque(into.width, into.height);
                                },
                                16, 9, tileSize, maxTiles};
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(16 * 9);
    void draw(const CDoubleRect& view) { tiling.draw({pixels.data(), 16, 16, 9}, view); }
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
