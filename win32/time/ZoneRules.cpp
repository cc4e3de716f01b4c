/*
 * Implements calendar arithmetic and daylight-saving rules with integers alone, without calling
 * the platform. Times become day counts and back through two inverse functions, with 1970 as the
 * inner epoch and 1900 as the outer one. A zone conversion turns the time into calendar fields,
 * compares them with both transitions of that year, and lets the two results choose the bias. The
 * bias is applied to the original value, so digits below a millisecond survive although the
 * comparison ignores them.
 */
#include "win32/time/ZoneRules.h"

namespace tavo::win32 {

namespace {

constexpr std::int64_t microsecondsPerMillisecond = 1'000;
constexpr std::int64_t microsecondsPerMinute = 60'000'000;
constexpr std::int64_t millisecondsPerDay = 86'400'000;
constexpr std::int32_t daysPerWeek = 7;
constexpr std::int32_t lastOccurrence = 5;

// Rounds down where the built-in division rounds towards zero: -1 / 1000 is 0, but here it gives
// -1. Times before the epoch depend on this.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, std::int32_t m, std::int32_t d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    std::int64_t era = floorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    // Day of the March-based year from 0: 1 March gives 0, 31 December 305 and 1 January 306.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
    z += 719468;
    // An era is 400 years or 146097 days, after which the calendar repeats; flooring keeps the day
    // within the era non-negative for early dates too.
    std::int64_t era = floorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<std::int32_t>(yoe + era * 400 + (month <= 2));
}

// Negative, -25567, so subtracting it turns a count from 1970 into one from 1900.
const std::int64_t daysAt1900 = daysFromCivil(1900, 1, 1);

// Never returns 0: callers have to rule out equal numbers first.
std::int32_t compareNumbers(std::int32_t a, std::int32_t b) {
    return a < b ? -1 : 1;
}

// The day of the month on which the rule falls in the given year.
std::int32_t ruleDay(std::int32_t year, const ZoneRule& rule) {
    std::int32_t firstWeekday = weekday(year, rule.month, 1);
    // Days from the 1st to the first wanted weekday. For the second Sunday of March 2007 the 1st
    // is a Thursday: 0 - 4 + 7 = 3, so the 4th, and the second round finds the 11th.
    std::int32_t shift = rule.dayOfWeek - firstWeekday + (firstWeekday > rule.dayOfWeek ? daysPerWeek : 0);
    std::int64_t candidate = daysFromCivil(year, rule.month, 1) + shift;
    std::int32_t found = 0;
    for (std::int32_t i = 1; i <= rule.occurrence && i <= lastOccurrence; ++i) {
        std::int32_t y, m, d;
        civilFromDays(candidate, y, m, d);
        // Occurrence 5 in a month with only four such weekdays keeps the fourth: Sundays in
        // October 2024 fall on 6, 13, 20 and 27, and the next candidate is in November.
        if (m != rule.month)
            break;
        found = d;
        candidate += daysPerWeek;
    }
    return found;
}

} // namespace

std::int32_t weekday(std::int32_t year, std::int32_t month, std::int32_t day) {
    // The count is negative before 1970 and its remainder can be too, hence the extra week added
    // below: 1900-01-01 is -25567, remainder -3, and (-3 + 7 + 4) % 7 = 1, a Monday.
    std::int64_t days = daysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday.
    return static_cast<std::int32_t>(((days % daysPerWeek) + daysPerWeek + 4) % daysPerWeek);
}

std::int64_t civilToMicroseconds(const CivilTime& t) {
    std::int64_t days = daysFromCivil(t.year, t.month, t.day) - daysAt1900;
    std::int64_t ms = days * millisecondsPerDay + ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.millisecond;
    return ms * microsecondsPerMillisecond;
}

CivilTime microsecondsToCivil(std::int64_t microseconds) {
    // Floored at both steps, so -1 microsecond becomes 1899-12-31 23:59:59.999.
    std::int64_t ms = floorDiv(microseconds, microsecondsPerMillisecond);
    std::int64_t days = floorDiv(ms, millisecondsPerDay);
    std::int64_t inDay = ms - days * millisecondsPerDay;
    CivilTime t;
    civilFromDays(days + daysAt1900, t.year, t.month, t.day);
    t.hour = static_cast<std::int32_t>(inDay / 3'600'000);
    t.minute = static_cast<std::int32_t>(inDay / 60'000 % 60);
    t.second = static_cast<std::int32_t>(inDay / 1000 % 60);
    t.millisecond = static_cast<std::int32_t>(inDay % 1000);
    return t;
}

std::int32_t compareWithZoneRule(const CivilTime& time, const ZoneRule& rule) {
    if (time.month != rule.month)
        return compareNumbers(time.month, rule.month);
    std::int32_t day = ruleDay(time.year, rule);
    if (time.day != day)
        return compareNumbers(time.day, day);
    if (time.hour != rule.hour)
        return compareNumbers(time.hour, rule.hour);
    if (time.minute != rule.minute)
        return compareNumbers(time.minute, rule.minute);
    // A rule has no seconds, so only the exact start of its minute counts as equal.
    return time.second != 0 || time.millisecond != 0 ? 1 : 0;
}

bool isDaylightTime(const ZoneInfo& zone, std::int32_t compareDaylight, std::int32_t compareStandard) {
    if (zone.daylightStart.month == 0)
        return false;
    // Daylight time that spans New Year holds after its start or before its end: from October to
    // April, both December and February qualify. Otherwise the time must lie between the two.
    if (zone.daylightStart.month >= zone.standardStart.month)
        return compareDaylight >= 0 || compareStandard < 0;
    return compareDaylight >= 0 && compareStandard < 0;
}

std::int32_t totalBias(const ZoneInfo& zone, std::int32_t compareDaylight, std::int32_t compareStandard) {
    if (zone.daylightStart.month == 0)
        return zone.bias;
    return zone.bias + (isDaylightTime(zone, compareDaylight, compareStandard) ? zone.daylightBias : zone.standardBias);
}

std::int64_t utcToLocalByRule(const ZoneInfo& zone, std::int64_t utc) {
    if (zone.daylightStart.month == 0)
        return utc - zone.bias * microsecondsPerMinute;
    // Each transition is given in the clock running just before it: the daylight start in standard
    // time, the standard start in daylight time. Both clocks are therefore needed.
    CivilTime standard = microsecondsToCivil(utc - (zone.bias + zone.standardBias) * microsecondsPerMinute);
    CivilTime daylight = microsecondsToCivil(utc - (zone.bias + zone.daylightBias) * microsecondsPerMinute);
    std::int32_t compareDaylight = compareWithZoneRule(standard, zone.daylightStart);
    std::int32_t compareStandard = compareWithZoneRule(daylight, zone.standardStart);
    // Near New Year the clocks can show different years, and the one already in the new year would
    // be compared with that year's transition. With bias -60 and daylight bias -60, 22:30 UTC on
    // 31 December is 23:30 standard but 00:30 daylight on 1 January; without the correction a
    // northern zone would get daylight time in winter.
    if (daylight.year < standard.year)
        compareDaylight = 1;
    else if (daylight.year > standard.year)
        compareStandard = 1;
    return utc - totalBias(zone, compareDaylight, compareStandard) * microsecondsPerMinute;
}

std::int64_t localToUtcByRule(const ZoneInfo& zone, std::int64_t local) {
    if (zone.daylightStart.month == 0)
        return local + zone.bias * microsecondsPerMinute;
    // The one local reading is compared with both transitions. If daylight time ends at 03:00, a
    // 02:30 that occurs twice that day counts as daylight time.
    CivilTime time = microsecondsToCivil(local);
    return local + totalBias(zone, compareWithZoneRule(time, zone.daylightStart),
                             compareWithZoneRule(time, zone.standardStart)) *
                       microsecondsPerMinute;
}

} // namespace tavo::win32
