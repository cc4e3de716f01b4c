#include "plugin/PageTiming.h"

#include <cmath>

namespace rollcast {
namespace {

/// The fade's curve overshoots to this height so that it reaches full opacity before the fade ends.
constexpr double fadePeak = 270.0;

const double quarterTurn = std::acos(0.0);

} // namespace

PageTiming computePageTiming(double duration, int pageCount, double time) {
    PageTiming timing;
    timing.page = pageCount;
    if (pageCount <= 0 || !(duration > 0.0) || !std::isfinite(duration))
        return timing;
    timing.pageDuration = duration / pageCount;
    // Each fade lasts a tenth of the page, computed in this order so that the last bit stays the same.
    timing.fadeLength = timing.pageDuration / 5 * 0.5;
    // Times before the first page or past one page beyond the last have no page; within that range the walk
    // over the pages takes at most pageCount + 1 steps.
    if (!(time >= 0.0) || time > timing.pageDuration * (pageCount + 1.0))
        return timing;
    double local = time;
    int page = 0;
    while (local > timing.pageDuration && page < pageCount) {
        local -= timing.pageDuration;
        ++page;
    }
    timing.localTime = local;
    timing.page = page;
    return timing;
}

int fadeAlpha(double localTime, double pageDuration, double fadeLength, int maximum) {
    // A fade so short that its length underflows to 0 still starts and ends at 0: at either end of the page x is
    // 0, not 0 / 0.
    double x;
    if (fadeLength >= localTime)
        x = localTime > 0.0 ? localTime / fadeLength : 0.0;
    else if (fadeLength >= pageDuration - localTime)
        x = pageDuration - localTime > 0.0 ? (pageDuration - localTime) / fadeLength : 0.0;
    else
        return maximum;
    double value = fadePeak * std::sin(quarterTurn * x);
    if (!(value < maximum))
        return maximum;
    return static_cast<int>(value);
}

} // namespace rollcast
