#include "plugin/PageTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rollcast {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(PageTiming, FadesEachPageInAndOutOverATenthOfIt) {
    struct Case {
        double time;
        int page;
        double local;
        int alpha;
    };
    // Ten seconds of two pages: five seconds each, half a second of fade.
    for (auto [time, page, local, alpha] : {Case{0.0, 0, 0.0, 0},
                                            {0.25, 0, 0.25, 190},
                                            {0.4, 0, 0.4, 255},
                                            {2.5, 0, 2.5, 255},
                                            {4.75, 0, 4.75, 190},
                                            {5.0, 0, 5.0, 0},
                                            {5.25, 1, 0.25, 190},
                                            {7.5, 1, 2.5, 255},
                                            {10.0, 1, 5.0, 0}}) {
        PageTiming timing = computePageTiming(10.0, 2, time);
        EXPECT_EQ(timing.pageDuration, 5.0);
        EXPECT_EQ(timing.fadeLength, 0.5);
        EXPECT_EQ(timing.page, page) << "t=" << time;
        EXPECT_DOUBLE_EQ(timing.localTime, local) << "t=" << time;
        EXPECT_EQ(fadeAlpha(timing.localTime, timing.pageDuration, timing.fadeLength, 255), alpha) << "t=" << time;
    }
}

TEST(PageTiming, GivesNoPageOutsideTheCreditsOrWithoutADuration) {
    struct Case {
        double duration;
        int pages;
        double time;
    };
    for (auto [duration, pages, time] : {Case{10.0, 2, -0.5},
                                         {10.0, 2, 12.0},
                                         {10.0, 2, 1e300},
                                         {10.0, 2, nan},
                                         {10.0, 2, infinity},
                                         {10.0, 2, -infinity},
                                         {0.0, 2, 1.0},
                                         {-10.0, 2, 1.0},
                                         {nan, 2, 1.0},
                                         {infinity, 2, 1.0},
                                         {10.0, 0, 1.0}}) {
        EXPECT_EQ(computePageTiming(duration, pages, time).page, pages) << "duration " << duration << ", t=" << time;
    }
}

TEST(PageTiming, WalksAnyNumberOfPagesAtOnce) {
    PageTiming timing = computePageTiming(1e6, 100000, 1e6 - 5.0);
    EXPECT_EQ(timing.page, 99999);
    EXPECT_NEAR(timing.localTime, 5.0, 1e-6);
}

TEST(Fade, CapsTheCurveAtTheMaximum) {
    for (auto [local, maximum, alpha] :
         {std::tuple{0.25, 255, 190}, {0.25, 100, 100}, {0.25, 190, 190}, {0.05, 255, 42}, {2.0, 128, 128}})
        EXPECT_EQ(fadeAlpha(local, 5.0, 0.5, maximum), alpha) << "local " << local << ", maximum " << maximum;
}

TEST(Fade, StartsAndEndsAtZeroWhenTheFadeLengthUnderflows) {
    const double page = 5e-324;
    PageTiming timing = computePageTiming(page, 1, page);
    ASSERT_EQ(timing.fadeLength, 0.0);
    for (double local : {0.0, page})
        EXPECT_EQ(fadeAlpha(local, page, timing.fadeLength, 255), 0) << "local " << local;
}

} // namespace
} // namespace rollcast
