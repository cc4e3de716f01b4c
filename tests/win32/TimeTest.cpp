/*
 * Tests time conversion in three layers: Windows file times, daylight rules for a zone, and the
 * time manager that splits time values into date records and joins them again. Time values count
 * microseconds from the start of 1900 in UTC, while file times count 100 ns ticks from the start
 * of 1601. Many manager tests run the same input through two managers, one default-built and one
 * given an empty TimeZoneFunctions, and expect both to agree. What a file time cannot hold must be
 * refused with CInvalidArgError and never wrap into a plausible date.
 */
#include "core/errors/CObjectError.h"
#include "core/services/ITimeManager.h"
#include "core/services/Services.h"
#include "tests/support/PrintableText.h"
#include "win32/time/CTimeManager.h"
#include "win32/time/FileTime.h"
#include "win32/time/ZoneRules.h"

#include <gtest/gtest.h>

namespace tavo::win32 {
namespace {

using tests::printable;

// One hour in microseconds, the unit of the time values.
constexpr std::int64_t hour = 3'600'000'000;

TEST(FileTime, ConvertsAroundTheEpochTruncatingTowardZero) {
    // The constant is the distance from 1601 to 1900: 109,207 days of 864,000,000,000 ticks each.
    EXPECT_EQ(fileTimeToMicroseconds(std::int64_t{94'354'848'000'000'000}), 0);
    // 15 ticks are 1.5 microseconds and give 1. In the next check, 5 ticks before the epoch are
    // -0.5 and give 0, where rounding down would give -1.
    EXPECT_EQ(fileTimeToMicroseconds(std::int64_t{94'354'848'000'000'015}), 1);
    EXPECT_EQ(fileTimeToMicroseconds(std::int64_t{94'354'847'999'999'995}), 0);
    EXPECT_EQ(fileTimeToMilliseconds(std::int64_t{94'354'848'000'020'000}), 2);
    EXPECT_EQ(microsecondsToFileTime(0), 94'354'848'000'000'000);
}

TEST(FileTime, TimesOutsideTheFileTimeRangeAreRefused) {
    EXPECT_EQ(microsecondsToFileTime(earliestFileTimeValue), 0);
    // A microsecond is 10 ticks, so the last 7 ticks below INT64_MAX cannot be reached and the
    // highest result ends in 0.
    EXPECT_EQ(microsecondsToFileTime(latestFileTimeValue), INT64_MAX / 10 * 10);
    // The neighbours just outside the range test the bounds; the two extremes would overflow if
    // they were multiplied by 10 before being checked.
    for (std::int64_t value : {earliestFileTimeValue - 1, latestFileTimeValue + 1, INT64_MIN, INT64_MAX})
        EXPECT_THROW(microsecondsToFileTime(value), CInvalidArgError) << value;
}

// Central Europe: UTC+1, summer time from the last Sunday of March 02:00 to the last Sunday of October 03:00.
const ZoneInfo berlin{-60, 0, -60, ZoneRule{10, 0, 5, 3, 0}, ZoneRule{3, 0, 5, 2, 0}};
// US Eastern: UTC-5, daylight time from the second Sunday of March to the first Sunday of November, both 02:00.
const ZoneInfo newYork{300, 0, -60, ZoneRule{11, 0, 1, 2, 0}, ZoneRule{3, 0, 2, 2, 0}};
// Sydney: UTC+10, daylight time from the first Sunday of October to the first Sunday of April 03:00.
const ZoneInfo sydney{-600, 0, -60, ZoneRule{4, 0, 1, 3, 0}, ZoneRule{10, 0, 1, 2, 0}};

// Builds a time value from civil fields to the minute. No zone is applied, so the caller decides
// whether it stands for UTC or local time.
std::int64_t at(std::int32_t y, std::int32_t mo, std::int32_t d, std::int32_t h, std::int32_t mi) {
    return civilToMicroseconds(CivilTime{y, mo, d, h, mi, 0, 0});
}

TEST(ZoneRules, DaylightChangesOfRealZones) {
    // Most rows come in pairs, one minute before a change and right at it. A rule's hour is in the
    // local time valid before the change: Berlin's October 03:00 is summer time, so 01:00 UTC, and
    // New York's November 02:00 is 06:00 UTC. Sydney's 03:00 on 7 April is 16:00 UTC on the 6th.
    // Its daylight time also runs across the new year, so the start month is later than the end
    // month.
    struct {
        const ZoneInfo* zone;
        std::int64_t utc;
        std::int64_t offsetHours;
    } cases[] = {
        {&berlin, at(2024, 1, 15, 12, 0), 1},   {&berlin, at(2024, 7, 15, 12, 0), 2},
        {&berlin, at(2024, 3, 31, 0, 59), 1},   {&berlin, at(2024, 3, 31, 1, 0), 2},
        {&berlin, at(2024, 10, 27, 0, 59), 2},  {&berlin, at(2024, 10, 27, 1, 0), 1},
        {&newYork, at(2024, 3, 10, 6, 59), -5}, {&newYork, at(2024, 3, 10, 7, 0), -4},
        {&newYork, at(2024, 11, 3, 5, 59), -4}, {&newYork, at(2024, 11, 3, 6, 0), -5},
        {&sydney, at(2024, 1, 15, 0, 0), 11},   {&sydney, at(2024, 7, 15, 0, 0), 10},
        {&sydney, at(2024, 4, 6, 15, 59), 11},  {&sydney, at(2024, 4, 6, 16, 0), 10},
    };
    for (auto [zone, utc, offsetHours] : cases) {
        CivilTime t = microsecondsToCivil(utc);
        // Local minus UTC leaves just the offset, so a row needs no local time of its own.
        EXPECT_EQ(utcToLocalByRule(*zone, utc) - utc, offsetHours * hour)
            << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute;
    }
    // Noon in July is two hours ahead of UTC, noon in January one hour.
    EXPECT_EQ(localToUtcByRule(berlin, at(2024, 7, 1, 12, 0)), at(2024, 7, 1, 10, 0));
    EXPECT_EQ(localToUtcByRule(berlin, at(2024, 1, 1, 12, 0)), at(2024, 1, 1, 11, 0));
    // Rules with month 0 mean that the zone has no daylight time, so the bias of -120 minutes
    // applies in July too.
    EXPECT_EQ(localToUtcByRule(ZoneInfo{-120, 0, 0, {}, {}}, at(2024, 7, 1, 12, 0)), at(2024, 7, 1, 10, 0))
        << "no daylight rule";
}

// The result is -1 before the moment of change, 0 exactly at it and 1 after it, even by one unit
// of the last field. The day is found from weekday and week: 24 March 2024 is a Sunday too, but
// not the last, so it still lies before the change.
TEST(ZoneRules, ComparesWithTheRulesDayAndMinute) {
    ZoneRule lastSundayOfMarch{3, 0, 5, 2, 0};
    ZoneRule fifthSundayOfFebruary{2, 0, 5, 2, 0};
    struct {
        CivilTime time;
        ZoneRule rule;
        std::int32_t result;
    } cases[] = {
        {{2024, 3, 31, 2, 0, 0, 0}, lastSundayOfMarch, 0},
        {{2024, 3, 31, 2, 0, 1, 0}, lastSundayOfMarch, 1},
        {{2024, 3, 31, 2, 0, 0, 1}, lastSundayOfMarch, 1},
        {{2024, 3, 31, 1, 59, 0, 0}, lastSundayOfMarch, -1},
        {{2024, 3, 24, 2, 0, 0, 0}, lastSundayOfMarch, -1},
        {{2024, 2, 1, 0, 0, 0, 0}, lastSundayOfMarch, -1},
        {{2024, 4, 1, 0, 0, 0, 0}, lastSundayOfMarch, 1},
        // February 2023 has four Sundays: the fifth means the last, the 26th.
        {{2023, 2, 26, 2, 0, 0, 0}, fifthSundayOfFebruary, 0},
    };
    for (auto [time, rule, result] : cases)
        EXPECT_EQ(compareWithZoneRule(time, rule), result) << time.month << "-" << time.day << " " << time.hour;
}

TEST(ZoneRules, CivilTimesRoundTrip) {
    // A default CivilTime is the epoch, 1 January 1900.
    EXPECT_EQ(civilToMicroseconds(CivilTime{}), 0);
    // Weekdays count from Sunday as 0, so this Monday is 1.
    EXPECT_EQ(weekday(1900, 1, 1), 1);
    EXPECT_EQ(weekday(2024, 3, 31), 0);
    // Covers the epoch, a leap day, a negative value from before 1900, and the day after 28
    // February 2100, a year without a leap day.
    for (std::int64_t t : {std::int64_t{0}, at(2024, 2, 29, 23, 59), at(1899, 12, 31, 0, 0), at(2100, 3, 1, 0, 0)})
        EXPECT_EQ(civilToMicroseconds(microsecondsToCivil(t)), t);
}

TEST(TimeManager, SplitsTimeValuesIntoRecords) {
    P<ITimeManager> time = getTimeManager();
    DateTime record;
    time->microsecondsToUTCDateTime(record, 0);
    EXPECT_EQ(record.year, 1900);
    EXPECT_EQ(record.month, 1);
    EXPECT_EQ(record.day, 1);
    EXPECT_EQ(record.dayOfWeek, 1);
    EXPECT_EQ(record.standardOffset, 0);
    EXPECT_EQ(record.utcOffset, 0);
    // 1500 microseconds split into 1 ms and a rest of 500; the microsecond field holds just the
    // rest.
    time->microsecondsToUTCDateTime(record, 1500);
    EXPECT_EQ(record.millisecond, 1);
    EXPECT_EQ(record.microsecond, 500);

    DateTime start{1900, 1, 1};
    // A wrong weekday on purpose: the conversion ignores it and writes the right one, Monday, back
    // into the caller's record.
    start.dayOfWeek = 5;
    EXPECT_EQ(time->dateTimeToMicroseconds(start), 0);
    EXPECT_EQ(start.dayOfWeek, 1);

    DateTime impossible{2024, 13, 40};
    EXPECT_THROW(time->dateTimeToMicroseconds(impossible), CInvalidArgError);
    // About 317 years before 1900, and thus earlier than 1601, where file times begin.
    EXPECT_THROW(time->microsecondsToUTCDateTime(record, -10'000'000'000'000'000), CInvalidArgError);
}

TEST(TimeManager, LocalRecordsKeepTheirMicroseconds) {
    P<ITimeManager> time = getTimeManager();
    std::int64_t t = at(2024, 7, 1, 12, 0) + 123'456;
    DateTime local;
    time->microsecondsToLocalDateTime(local, t);
    EXPECT_EQ(local.millisecond, 123);
    EXPECT_EQ(local.microsecond, 456);
    EXPECT_EQ(local.utcOffset % 60'000'000, 0) << "offsets are whole minutes";
    EXPECT_EQ(time->getUTCOffsetAt(t), time->getUTCOffsetAt(t - 456));
    // The record holds all 123,456 microseconds, but converting it back works in whole
    // milliseconds and returns 123,000, hence the 456 less.
    EXPECT_EQ(time->localDateTimeToMicroseconds(local), t - 456);
}

TEST(TimeManager, PlatformConversionAgreesWithTheZonesOwnRules) {
    CTimeManager platform;
    // With no functions supplied, this manager has to work from the zone's rules. Both use the
    // zone of the machine, so the dates include days of European and US changes to catch
    // differences there.
    CTimeManager ownRules{TimeZoneFunctions{}};
    for (std::int64_t t : {at(2024, 1, 15, 12, 0), at(2024, 7, 15, 12, 0), at(2024, 3, 31, 3, 0),
                           at(2024, 10, 27, 12, 0), at(2024, 11, 3, 12, 0)}) {
        EXPECT_EQ(platform.utcToLocal(t), ownRules.utcToLocal(t));
        EXPECT_EQ(platform.localToUtc(t), ownRules.localToUtc(t));
    }
}

TEST(TimeManager, RecordsTheZoneCannotConvertComeBackAsCopies) {
    CTimeManager platform;
    CTimeManager ownRules{TimeZoneFunctions{}};
    // Every field within its range, yet no such day.
    DateTime impossible{2023, 2, 30, 12};
    // A non-zero millisecond shows that the copy is complete and does not stop at the hour.
    impossible.millisecond = 7;
    for (CTimeManager* time : {&platform, &ownRules}) {
        DateTime toUTC;
        time->localDateTimeToUTC(toUTC, impossible);
        DateTime toLocal;
        time->utcDateTimeToLocal(toLocal, impossible);
        // Both directions hand the fields back unchanged instead of throwing. This differs from a
        // field out of its range, such as month 13, which is refused.
        for (const DateTime& copy : {toUTC, toLocal}) {
            EXPECT_EQ(copy.month, 2);
            EXPECT_EQ(copy.day, 30);
            EXPECT_EQ(copy.hour, 12);
            EXPECT_EQ(copy.millisecond, 7);
        }
    }
    // A real day sent through the same call is converted, so copying is the exception and not the
    // rule.
    DateTime july{2024, 7, 1, 12, 0};
    DateTime utc;
    platform.localDateTimeToUTC(utc, july);
    EXPECT_EQ(platform.dateTimeToMicroseconds(utc), platform.localToUtc(at(2024, 7, 1, 12, 0)));
}

/// Whether the call raised the manager's refusal.
template <class Call>
bool refused(Call call) {
    try {
        call();
    } catch (const CInvalidArgError& error) {
        // The text is compared too: a CInvalidArgError raised for another reason counts as not
        // refused, and an exception of another type passes through and fails the test.
        return printable(error.getMessage()).find("the date cannot be converted") != std::string::npos;
    }
    return false;
}

TEST(TimeManager, MillisecondsBeyondAFileTimeAreRefusedNotWrapped) {
    CTimeManager platform;
    CTimeManager ownRules{TimeZoneFunctions{}};
    // The microsecond bounds in milliseconds. The division cuts the latest bound down, so it still
    // lies within the range.
    const std::int64_t latest = latestFileTimeValue / 1000;
    const std::int64_t earliest = earliestFileTimeValue / 1000;
    for (CTimeManager* time : {&platform, &ownRules}) {
        // The first value times 1000 is 384 more than 2 to the power of 64, so unchecked it would
        // wrap to 384 microseconds and look like a moment in 1900. INT64_MAX / 1000 + 1 and its
        // negative partner are the first values whose product overflows; the last two lie just
        // beyond the file time range.
        for (std::int64_t ms : {std::int64_t{18'446'744'073'709'552}, INT64_MAX, INT64_MIN, INT64_MAX / 1000 + 1,
                                INT64_MIN / 1000 - 1, latest + 1, earliest - 1}) {
            DateTime record;
            EXPECT_TRUE(refused([&] { time->millisecondsToUTCDateTime(record, ms); })) << ms;
            EXPECT_TRUE(refused([&] { time->millisecondsToLocalDateTime(record, ms); })) << ms;
        }
        for (std::int64_t microseconds : {INT64_MAX, INT64_MIN}) {
            DateTime record;
            EXPECT_TRUE(refused([&] { time->microsecondsToLocalDateTime(record, microseconds); })) << microseconds;
            EXPECT_TRUE(refused([&] { time->utcToLocal(microseconds); })) << microseconds;
            EXPECT_TRUE(refused([&] { time->localToUtc(microseconds); })) << microseconds;
        }
    }
    struct Case {
        std::int64_t ms;
        DateTime expected;
    };
    // -1 must borrow from the previous day and give 23:59:59.999, not a negative millisecond. The
    // other two are the exact ends of the range.
    for (const Case& c : {Case{-1, DateTime{1899, 12, 31, 23, 59, 59, 999}},
                          Case{latest, DateTime{30828, 9, 14, 2, 48, 5, 477}}, Case{earliest, DateTime{1601, 1, 1}}}) {
        DateTime record;
        platform.millisecondsToUTCDateTime(record, c.ms);
        EXPECT_EQ(record.year, c.expected.year) << c.ms;
        EXPECT_EQ(record.month, c.expected.month) << c.ms;
        EXPECT_EQ(record.day, c.expected.day) << c.ms;
        EXPECT_EQ(record.hour, c.expected.hour) << c.ms;
        EXPECT_EQ(record.millisecond, c.expected.millisecond) << c.ms;
    }
}

TEST(TimeManager, RecordsWithAFieldNoFileTimeHoldsAreRefusedBeforeAnyCut) {
    CTimeManager platform;
    CTimeManager ownRules{TimeZoneFunctions{}};
    // 67537 and -63535 are 2001 in 16 bits, 65537 is 1, 65541 is 5, 65543 is 7.
    auto with = [](std::int32_t DateTime::*field, std::int32_t value) {
        // Each field starts out valid, so a refusal can only come from the one field that is
        // replaced.
        DateTime record{2001, 1, 1, 0, 0, 0, 0};
        record.*field = value;
        return record;
    };
    // Windows keeps these fields in 16 bits, so the large values would turn into ordinary dates if
    // they were cut before the check. The others lie just outside their field's range. Year 30828
    // is refused in a record, although the latest file time falls within it.
    const DateTime outside[] = {
        with(&DateTime::year, 67537),
        with(&DateTime::year, -63535),
        with(&DateTime::year, 1600),
        with(&DateTime::year, 30828),
        with(&DateTime::month, 65537),
        with(&DateTime::month, 0),
        with(&DateTime::month, 13),
        with(&DateTime::day, 65537),
        with(&DateTime::day, 0),
        with(&DateTime::day, 32),
        with(&DateTime::hour, 65541),
        with(&DateTime::hour, 24),
        with(&DateTime::hour, -1),
        with(&DateTime::minute, 60),
        with(&DateTime::second, 60),
        with(&DateTime::millisecond, 65543),
        with(&DateTime::millisecond, 1000),
        with(&DateTime::millisecond, -1),
    };
    for (CTimeManager* time : {&platform, &ownRules}) {
        for (const DateTime& record : outside) {
            // The first two calls below take a record they may write to, as they correct its
            // weekday, so they get a copy; the local variants accept the const one.
            DateTime copy = record;
            DateTime out;
            const std::string shown = std::to_string(record.year) + "-" + std::to_string(record.month) + "-" +
                                      std::to_string(record.day) + " " + std::to_string(record.hour) + "h " +
                                      std::to_string(record.millisecond) + "ms";
            EXPECT_TRUE(refused([&] { time->dateTimeToMicroseconds(copy); })) << shown;
            EXPECT_TRUE(refused([&] { time->dateTimeToMilliseconds(copy); })) << shown;
            EXPECT_TRUE(refused([&] { time->localDateTimeToMicroseconds(record); })) << shown;
            EXPECT_TRUE(refused([&] { time->localDateTimeToMilliseconds(record); })) << shown;
            EXPECT_TRUE(refused([&] { time->localDateTimeToUTC(out, record); })) << shown;
            EXPECT_TRUE(refused([&] { time->utcDateTimeToLocal(out, record); })) << shown;
        }
    }
    DateTime first{1601, 1, 1};
    EXPECT_EQ(platform.dateTimeToMicroseconds(first), earliestFileTimeValue);
    // The end of the last year a record may hold. The remainder of 999 shows that the milliseconds
    // survive even this far out.
    DateTime last{30827, 12, 31, 23, 59, 59, 999};
    EXPECT_EQ(platform.dateTimeToMilliseconds(last) % 1000, 999);
}

TEST(TimeManager, CurrentLocalRecordCarriesTheZonesOffset) {
    P<ITimeManager> time = getTimeManager();
    DateTime local;
    time->getLocalDateTime(local);
    std::int64_t offset = time->getUTCOffsetAt(time->nowMicroseconds());
    // The offset is in microseconds, and 60,000,000 of them make a minute.
    EXPECT_EQ(local.utcOffsetMinutes, offset / 60'000'000);
    // The current local record comes in whole seconds.
    EXPECT_EQ(local.millisecond, 0);
    DateTime utc;
    time->getUTCDateTime(utc);
    EXPECT_EQ(utc.utcOffsetMinutes, 0);
    // The two clocks are read one after the other, so a second of difference is allowed; the check
    // is that both count from the same epoch.
    EXPECT_NEAR(double(time->nowMilliseconds()), double(time->nowMicroseconds() / 1000), 1000.0);
}

TEST(TimeManager, FormatsEveryTimeARecordIsSplitFrom) {
    // The latest file time falls in 30828, a year no record converts back from.
    P<ITimeManager> time = getTimeManager();
    struct Case {
        std::int64_t t;
        const char* year;
        const char* minute;
    };
    // Takes both ends of the file time range and the last minute of 30827, the last year that
    // still converts back. Formatting must not go through that way back, or the first case would
    // be refused.
    for (const Case& c : {Case{latestFileTimeValue, "30828", "48"}, Case{earliestFileTimeValue, "1601", "00"},
                          Case{at(30827, 12, 31, 23, 59), "30827", "59"}}) {
        EXPECT_NE(printable(time->formatDate(c.t)).find(c.year), std::string::npos) << c.t;
        EXPECT_NE(printable(time->formatTime(c.t)).find(c.minute), std::string::npos) << c.t;
    }
}

TEST(TimeManager, FormatsDateAndTimeWithOneBlank) {
    P<ITimeManager> time = getTimeManager();
    std::int64_t t = at(2024, 7, 1, 12, 34);
    std::string date = printable(time->formatDate(t));
    std::string clock = printable(time->formatTime(t));
    ASSERT_FALSE(date.empty());
    ASSERT_FALSE(clock.empty());
    // Only the year and the minute are looked for, so the test does not depend on the order of the
    // parts or on the separators.
    EXPECT_NE(date.find("2024"), std::string::npos);
    EXPECT_NE(clock.find("34"), std::string::npos);
    // The joined form has to be exactly the two separate texts with a single blank between them.
    EXPECT_EQ(printable(time->formatDateTime(t)), date + " " + clock);
}

} // namespace
} // namespace tavo::win32
