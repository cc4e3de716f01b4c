#pragma once
#include <cstdint>

namespace tavo::win32 {

/// A calendar date and time of day without a zone (proleptic Gregorian).
struct CivilTime {
    std::int32_t year = 1900;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
};

/// A zone transition in the day-in-month form: the occurrence (1-5, 5 = last) of a weekday
/// (0 = Sunday) in a month, at a local time of day. Month 0 means no transition.
struct ZoneRule {
    std::int32_t month = 0;
    std::int32_t dayOfWeek = 0;
    std::int32_t occurrence = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
};

/// A zone in the platform's terms: UTC = local + bias, biases in minutes.
struct ZoneInfo {
    std::int32_t bias = 0;
    std::int32_t standardBias = 0;
    std::int32_t daylightBias = 0;
    ZoneRule standardStart;
    ZoneRule daylightStart;
};

/// Microseconds since 1900-01-01 of a civil time read as UTC, and back (floored to milliseconds).
std::int64_t civilToMicroseconds(const CivilTime& time);
CivilTime microsecondsToCivil(std::int64_t microseconds);
/// 0 = Sunday.
std::int32_t weekday(std::int32_t year, std::int32_t month, std::int32_t day);

/// -1, 0 or 1 as the local time lies before, at or after the rule's transition in its year.
std::int32_t compareWithZoneRule(const CivilTime& time, const ZoneRule& rule);
/// Whether daylight time applies, from the time compared with the daylight and standard starts.
bool isDaylightTime(const ZoneInfo& zone, std::int32_t compareDaylight, std::int32_t compareStandard);
/// The zone's bias in minutes with the daylight or standard bias added.
std::int32_t totalBias(const ZoneInfo& zone, std::int32_t compareDaylight, std::int32_t compareStandard);

/// The zone's own rules, for a platform without its conversion functions.
std::int64_t utcToLocalByRule(const ZoneInfo& zone, std::int64_t utc);
std::int64_t localToUtcByRule(const ZoneInfo& zone, std::int64_t local);

} // namespace tavo::win32
