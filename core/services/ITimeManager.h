#pragma once
#include "core/object/IBase.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

/// A date split into its fields. Offsets are local time minus UTC; UTC records carry zeros.
struct DateTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
    /// The microseconds within the millisecond.
    std::int32_t microsecond = 0;
    /// 0 = Sunday.
    std::int32_t dayOfWeek = 0;
    std::int32_t utcOffsetMinutes = 0;
    /// The zone's standard offset, in microseconds.
    std::int64_t standardOffset = 0;
    /// The offset applied to form this record, in microseconds.
    std::int64_t utcOffset = 0;
};

/// The clock and calendar. Time values count microseconds (or, where named so, milliseconds)
/// since 1900-01-01 00:00 UTC.
class ITimeManager : public virtual IBase {
public:
    virtual std::int64_t nowMilliseconds() = 0;
    virtual std::int64_t nowMicroseconds() = 0;
    /// The current local time to the second, with its offset in utcOffsetMinutes.
    virtual void getLocalDateTime(DateTime& out) = 0;
    virtual void getUTCDateTime(DateTime& out) = 0;
    /// Through the platform's zone conversion; a copy of the input when that is missing or fails.
    virtual void localDateTimeToUTC(DateTime& out, const DateTime& local) = 0;
    virtual void utcDateTimeToLocal(DateTime& out, const DateTime& utc) = 0;
    virtual void millisecondsToLocalDateTime(DateTime& out, std::int64_t milliseconds) = 0;
    virtual void microsecondsToLocalDateTime(DateTime& out, std::int64_t microseconds) = 0;
    virtual void millisecondsToUTCDateTime(DateTime& out, std::int64_t milliseconds) = 0;
    virtual void microsecondsToUTCDateTime(DateTime& out, std::int64_t microseconds) = 0;
    virtual std::int64_t localDateTimeToMicroseconds(DateTime local) = 0;
    virtual std::int64_t localDateTimeToMilliseconds(DateTime local) = 0;
    /// Also sets the record's dayOfWeek; the microsecond field is not read.
    virtual std::int64_t dateTimeToMilliseconds(DateTime& utc) = 0;
    virtual std::int64_t dateTimeToMicroseconds(DateTime& utc) = 0;
    /// The zone's standard offset in microseconds, positive east of UTC.
    virtual std::int64_t getTimeZoneBias() = 0;
    virtual std::int64_t getUTCOffsetAt(std::int64_t microseconds) = 0;
    virtual std::int64_t utcToLocal(std::int64_t microseconds) = 0;
    virtual std::int64_t localToUtc(std::int64_t microseconds) = 0;
    /// The user's short date text for the UTC date of the time; no zone is applied.
    virtual String formatDate(std::int64_t microseconds) = 0;
    /// The user's time text without seconds; no zone is applied.
    virtual String formatTime(std::int64_t microseconds) = 0;
    virtual String formatDateTime(std::int64_t microseconds) = 0;
};

} // namespace tavo
