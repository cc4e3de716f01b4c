/*
 * Reads the clock, converts between microsecond counts, date records and local time, and formats
 * counts as text for the user's locale. Conversions pass through SYSTEMTIME and FILETIME, and
 * values those cannot hold raise CInvalidArgError. Local time comes from Windows functions looked
 * up at construction. Where one is absent, the count conversions apply the current zone's rules
 * themselves, while the record conversions return the record unshifted. The millisecond forms
 * scale their value and rely on the microsecond forms.
 */
#include "win32/time/CTimeManager.h"
#include "core/errors/CObjectError.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "win32/system/FunctionLookup.h"
#include "win32/system/WindowsVersion.h"
#include "win32/time/FileTime.h"
#include <cstdint>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr std::int64_t microsecondsPerMillisecond = 1'000;
constexpr std::int64_t microsecondsPerMinute = 60'000'000;

// Rounds down for negative counts too, where division rounds towards zero: -1500 gives -1 with
// remainder -500, so one more is taken off and the result is -2000.
std::int64_t floorToMillisecond(std::int64_t microseconds) {
    std::int64_t ms = microseconds / microsecondsPerMillisecond;
    if (microseconds % microsecondsPerMillisecond < 0)
        --ms;
    return ms * microsecondsPerMillisecond;
}

[[noreturn]] void raiseUnconvertible(const char* method, const CTimeManager* manager) {
    throw CInvalidArgError(String("the date cannot be converted"), String(method), manager);
}

/// The field ranges of a system time that a file time can hold: 1601-01-01 to 30827-12-31 at the most.
struct FieldRange {
    // A pointer to member lets one loop test the record's fields from a table.
    std::int32_t DateTime::*field;
    std::int32_t least;
    std::int32_t most;
};
// Each field is checked by itself, so 30 February passes here and is left for the Windows
// conversion to refuse.
constexpr FieldRange systemTimeFields[] = {
    {&DateTime::year, 1601, 30827},   {&DateTime::month, 1, 12},  {&DateTime::day, 1, 31},
    {&DateTime::hour, 0, 23},         {&DateTime::minute, 0, 59}, {&DateTime::second, 0, 59},
    {&DateTime::millisecond, 0, 999},
};

/// The record's fields as a system time, each narrowed to 16 bits as it stands.
SYSTEMTIME narrowed(const DateTime& record) {
    // The weekday stays 0; a caller that needs it sets it afterwards.
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(record.year);
    time.wMonth = static_cast<WORD>(record.month);
    time.wDay = static_cast<WORD>(record.day);
    time.wHour = static_cast<WORD>(record.hour);
    time.wMinute = static_cast<WORD>(record.minute);
    time.wSecond = static_cast<WORD>(record.second);
    time.wMilliseconds = static_cast<WORD>(record.millisecond);
    return time;
}

/// The record's fields as a system time, or false when one of them lies outside what a file time can
/// hold: checked before any field is narrowed, so a year or hour is never cut to 16 bits.
bool toSystemTime(const DateTime& record, SYSTEMTIME& time) {
    // Without this test the year 67137 would be cut to 1601 and accepted.
    for (const FieldRange& range : systemTimeFields)
        if (record.*range.field < range.least || record.*range.field > range.most)
            return false;
    time = narrowed(record);
    return true;
}

/// The microseconds of a millisecond count, refused as the microsecond forms refuse what no file time holds.
std::int64_t millisecondsToMicroseconds(std::int64_t ms, const char* method, const CTimeManager* manager) {
    std::int64_t microseconds = 0;
    // Overflow is tested first, so isFileTimeValue sees only a product that fits into 64 bits.
    if (__builtin_mul_overflow(ms, microsecondsPerMillisecond, &microseconds) || !isFileTimeValue(microseconds))
        raiseUnconvertible(method, manager);
    return microseconds;
}

/// Year to second and the weekday; every other field 0.
DateTime toSecondsRecord(const SYSTEMTIME& time) {
    DateTime record;
    record.year = time.wYear;
    record.month = time.wMonth;
    record.day = time.wDay;
    record.hour = time.wHour;
    record.minute = time.wMinute;
    record.second = time.wSecond;
    record.dayOfWeek = time.wDayOfWeek;
    return record;
}

bool microsecondsToSystemTime(std::int64_t microseconds, SYSTEMTIME& out) {
    if (!isFileTimeValue(microseconds))
        return false;
    FILETIME fileTime = microsecondsToWindowsFileTime(microseconds);
    return ::FileTimeToSystemTime(&fileTime, &out);
}

// False when the fields form no real date, and out then keeps its value. The weekday in time has
// no influence.
bool systemTimeToMicroseconds(const SYSTEMTIME& time, std::int64_t& out) {
    FILETIME fileTime;
    if (!::SystemTimeToFileTime(&time, &fileTime))
        return false;
    out = fileTimeToMicroseconds(fileTime);
    return true;
}

// A zone's changeover date is usually a rule, not a calendar day: wDay then counts the weekday
// within the month, with 5 for the last one. Month 3, weekday 0 and day 5 mean the last Sunday in
// March.
ZoneRule ruleOf(const SYSTEMTIME& date) {
    return ZoneRule{date.wMonth, date.wDayOfWeek, date.wDay, date.wHour, date.wMinute};
}

TIME_ZONE_INFORMATION currentZone() {
    // Zeroed first, so that a call that fills in nothing leaves a bias of 0 and no daylight rule.
    TIME_ZONE_INFORMATION zone{};
    ::GetTimeZoneInformation(&zone);
    return zone;
}

/// The UTC system time of a time value, taken from its record. A record split from a time value holds
/// fields a system time holds, year 30828 included, which the range of convertible records leaves out.
SYSTEMTIME utcSystemTime(CTimeManager& manager, std::int64_t t) {
    DateTime record;
    manager.microsecondsToUTCDateTime(record, t);
    SYSTEMTIME time = narrowed(record);
    time.wDayOfWeek = static_cast<WORD>(record.dayOfWeek);
    return time;
}

template <class Format>
String formatted(Format format) {
    // Without a buffer the format functions return the length they need, and 0 on failure.
    int length = format(nullptr, 0);
    if (length <= 0)
        return String();
    std::vector<wchar_t> text(static_cast<std::size_t>(length));
    length = format(text.data(), length);
    if (length <= 0)
        return String();
    // The length includes the terminating null: for a text of 8 characters it is 9, and 8 are
    // taken.
    return fromWChar(text.data(), length - 1);
}

} // namespace

ZoneInfo zoneInfoOf(const TIME_ZONE_INFORMATION& zone) {
    return ZoneInfo{static_cast<std::int32_t>(zone.Bias), static_cast<std::int32_t>(zone.StandardBias),
                    static_cast<std::int32_t>(zone.DaylightBias), ruleOf(zone.StandardDate), ruleOf(zone.DaylightDate)};
}

// These functions are absent from some Windows versions, so they are looked up by name at run time
// and not linked. noVersion as the 9x pair makes the version tests fail off NT. The methods check
// a member before calling it and take their other path when it is empty.
TimeZoneFunctions TimeZoneFunctions::lookUp() {
    TimeZoneFunctions functions;
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (isWindowsVersionAtLeast(5, 1, noVersion, noVersion))
        lookUpFunction(kernel, "TzSpecificLocalTimeToSystemTime", functions.tzSpecificLocalTimeToSystemTime);
    if (isWindowsNT())
        lookUpFunction(kernel, "SystemTimeToTzSpecificLocalTime", functions.systemTimeToTzSpecificLocalTime);
    if (isWindowsVersionAtLeast(6, 0, noVersion, noVersion))
        lookUpFunction(kernel, "GetTimeZoneInformationForYear", functions.getTimeZoneInformationForYear);
    return functions;
}

CTimeManager::CTimeManager() : CTimeManager(TimeZoneFunctions::lookUp()) {}

CTimeManager::CTimeManager(const TimeZoneFunctions& functions) : functions_(functions) {}

std::int64_t CTimeManager::nowMicroseconds() {
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    return fileTimeToMicroseconds(now);
}

std::int64_t CTimeManager::nowMilliseconds() {
    return nowMicroseconds() / microsecondsPerMillisecond;
}

void CTimeManager::getUTCDateTime(DateTime& out) {
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    out = toSecondsRecord(now);
}

void CTimeManager::getLocalDateTime(DateTime& out) {
    // One reading of the clock, so the offset cannot straddle a minute.
    std::int64_t utc = floorToMillisecond(nowMicroseconds());
    std::int64_t local = utcToLocal(utc);
    SYSTEMTIME time;
    if (!microsecondsToSystemTime(local, time))
        raiseUnconvertible("getLocalDateTime", this);
    out = toSecondsRecord(time);
    // A difference of 7,200,000,000 microseconds gives 120 minutes; zones behind UTC give a
    // negative number.
    out.utcOffsetMinutes = static_cast<std::int32_t>((local - utc) / microsecondsPerMinute);
}

// out is written after the last read of local, so both may be the same record. A converted record
// holds nothing below the second.
void CTimeManager::localDateTimeToUTC(DateTime& out, const DateTime& local) {
    SYSTEMTIME from, to;
    if (!toSystemTime(local, from))
        raiseUnconvertible("localDateTimeToUTC", this);
    if (!functions_.tzSpecificLocalTimeToSystemTime ||
        !functions_.tzSpecificLocalTimeToSystemTime(nullptr, &from, &to)) {
        out = local;
        return;
    }
    out = toSecondsRecord(to);
}

void CTimeManager::utcDateTimeToLocal(DateTime& out, const DateTime& utc) {
    SYSTEMTIME from, to;
    if (!toSystemTime(utc, from))
        raiseUnconvertible("utcDateTimeToLocal", this);
    if (!functions_.systemTimeToTzSpecificLocalTime) {
        out = utc;
        return;
    }
    TIME_ZONE_INFORMATION zone{};
    // With a null zone Windows uses the current one. Where rules for a single year can be had,
    // those of the UTC year replace it.
    const TIME_ZONE_INFORMATION* zoneOfYear = nullptr;
    // The year has passed the range check above, so the cast does not change it.
    if (functions_.getTimeZoneInformationForYear &&
        functions_.getTimeZoneInformationForYear(static_cast<USHORT>(utc.year), nullptr, &zone))
        zoneOfYear = &zone;
    if (!functions_.systemTimeToTzSpecificLocalTime(zoneOfYear, &from, &to)) {
        out = utc;
        return;
    }
    out = toSecondsRecord(to);
}

// Shifts the count, splits it into fields and works out what is left below a millisecond. The
// offsets it stores are in microseconds, unlike utcOffsetMinutes. out is written only once the
// conversions have succeeded.
void CTimeManager::toDateTime(DateTime& out, std::int64_t t, bool local) {
    std::int64_t offset = local ? getUTCOffsetAt(t) : 0;
    // For local time getUTCOffsetAt has already refused a t outside the file-time range, so this
    // sum cannot overflow; for UTC the offset is 0.
    std::int64_t v = t + offset;
    SYSTEMTIME time;
    std::int64_t u = 0;
    if (!microsecondsToSystemTime(v, time) || !systemTimeToMicroseconds(time, u))
        raiseUnconvertible(local ? "microsecondsToLocalDateTime" : "microsecondsToUTCDateTime", this);
    out = toSecondsRecord(time);
    out.millisecond = time.wMilliseconds;
    out.standardOffset = local ? getTimeZoneBias() : 0;
    out.utcOffset = offset;
    // A system time ends at milliseconds, so u is v without its last part: with v 1,234,567 and u
    // 1,234,000, 567 microseconds remain.
    out.microsecond = u < v ? static_cast<std::int32_t>(v - u) : 0;
}

void CTimeManager::microsecondsToLocalDateTime(DateTime& out, std::int64_t t) {
    toDateTime(out, t, true);
}

void CTimeManager::microsecondsToUTCDateTime(DateTime& out, std::int64_t t) {
    toDateTime(out, t, false);
}

void CTimeManager::millisecondsToLocalDateTime(DateTime& out, std::int64_t ms) {
    microsecondsToLocalDateTime(out, millisecondsToMicroseconds(ms, "millisecondsToLocalDateTime", this));
}

void CTimeManager::millisecondsToUTCDateTime(DateTime& out, std::int64_t ms) {
    microsecondsToUTCDateTime(out, millisecondsToMicroseconds(ms, "millisecondsToUTCDateTime", this));
}

std::int64_t CTimeManager::dateTimeToMicroseconds(DateTime& utc) {
    SYSTEMTIME time;
    std::int64_t result = 0;
    SYSTEMTIME normalised;
    // The way back from the count supplies the correct weekday, whatever the record held. The
    // record's microsecond field takes no part in the result.
    if (!toSystemTime(utc, time) || !systemTimeToMicroseconds(time, result) ||
        !microsecondsToSystemTime(result, normalised))
        raiseUnconvertible("dateTimeToMicroseconds", this);
    utc.dayOfWeek = normalised.wDayOfWeek;
    return result;
}

std::int64_t CTimeManager::dateTimeToMilliseconds(DateTime& utc) {
    return dateTimeToMicroseconds(utc) / microsecondsPerMillisecond;
}

// The local fields are first counted as if they were UTC, then localToUtc shifts the count. The
// record comes by value, so the weekday written by dateTimeToMicroseconds stays in the copy.
std::int64_t CTimeManager::localDateTimeToMicroseconds(DateTime local) {
    return localToUtc(dateTimeToMicroseconds(local));
}

std::int64_t CTimeManager::localDateTimeToMilliseconds(DateTime local) {
    return localDateTimeToMicroseconds(local) / microsecondsPerMillisecond;
}

std::int64_t CTimeManager::getTimeZoneBias() {
    // Windows defines the bias as UTC minus local time, in minutes, hence the sign: a zone one
    // hour ahead has Bias -60 and gives 3,600,000,000.
    return -static_cast<std::int64_t>(currentZone().Bias) * microsecondsPerMinute;
}

std::int64_t CTimeManager::getUTCOffsetAt(std::int64_t t) {
    if (!isFileTimeValue(t))
        raiseUnconvertible("getUTCOffsetAt", this);
    // System times drop what lies below a millisecond. Unrounded, a t with 567 extra microseconds
    // in a zone two hours ahead would give 7,199,999,433 instead of 7,200,000,000.
    std::int64_t whole = floorToMillisecond(t);
    return utcToLocal(whole) - whole;
}

std::int64_t CTimeManager::utcToLocal(std::int64_t t) {
    // Outside the file-time range the zone's own rules would shift past the 64-bit range as well.
    if (!isFileTimeValue(t))
        raiseUnconvertible("utcToLocal", this);
    // If the function exists, its failure raises an error; the rules below serve only where it is
    // absent. The null zone stands for the current one.
    if (functions_.systemTimeToTzSpecificLocalTime) {
        SYSTEMTIME utc, local;
        std::int64_t result = 0;
        if (!microsecondsToSystemTime(t, utc) || !functions_.systemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ||
            !systemTimeToMicroseconds(local, result))
            raiseUnconvertible("utcToLocal", this);
        return result;
    }
    return utcToLocalByRule(zoneInfoOf(currentZone()), t);
}

std::int64_t CTimeManager::localToUtc(std::int64_t t) {
    if (!isFileTimeValue(t))
        raiseUnconvertible("localToUtc", this);
    // Read before the branch because both ways need it.
    TIME_ZONE_INFORMATION zone = currentZone();
    if (functions_.tzSpecificLocalTimeToSystemTime) {
        SYSTEMTIME local, utc;
        std::int64_t result = 0;
        if (!microsecondsToSystemTime(t, local) || !functions_.tzSpecificLocalTimeToSystemTime(&zone, &local, &utc) ||
            !systemTimeToMicroseconds(utc, result))
            raiseUnconvertible("localToUtc", this);
        return result;
    }
    return localToUtcByRule(zoneInfoOf(zone), t);
}

// The date is that of t in UTC; no zone shift is applied, so a local date needs a count that is
// already shifted.
String CTimeManager::formatDate(std::int64_t t) {
    const SYSTEMTIME time = utcSystemTime(*this, t);
    return formatted([&time](wchar_t* text, int length) {
        return ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, length);
    });
}

String CTimeManager::formatTime(std::int64_t t) {
    const SYSTEMTIME time = utcSystemTime(*this, t);
    return formatted([&time](wchar_t* text, int length) {
        return ::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, length);
    });
}

String CTimeManager::formatDateTime(std::int64_t t) {
    String date = formatDate(t);
    // Without a date the result is empty; without a time, the date stands alone.
    if (date->isEmpty())
        return date;
    String time = formatTime(t);
    if (time->isEmpty())
        return date;
    return date + " " + time;
}

} // namespace tavo::win32

namespace tavo {

P<ITimeManager> makeTimeManager() {
    return makeP<win32::CTimeManager>();
}

// Puts a new manager in the caller's slot, replacing what it held, and returns that same slot.
P<ITimeManager>& createTimeManagerService(P<ITimeManager>& service) {
    service = makeTimeManager();
    return service;
}

} // namespace tavo
