#pragma once

namespace rollcast {

/// Where a time falls in paged credits: the page duration, the fade length, the time within the page and the
/// page's index. A time that is an exact multiple of the page duration ends the earlier page.
struct PageTiming {
    double pageDuration = 0.0;
    double fadeLength = 0.0;
    double localTime = 0.0;
    /// Equal to the page count (no page) for a time before 0, beyond the last page, or that is not a number,
    /// and for credits without pages or without a positive, finite duration.
    int page = 0;
};

PageTiming computePageTiming(double duration, int pageCount, double time);

/// The opacity of a page at a time within it: rising from 0 over the fade, held at the maximum, falling to 0
/// at the page's end, along 270 * sin(pi / 2 * x) cut to the maximum.
int fadeAlpha(double localTime, double pageDuration, double fadeLength, int maximum);

} // namespace rollcast
