#pragma once
#include "core/object/CObject.h"
#include "core/services/ITimeManager.h"
#include "win32/time/ZoneRules.h"
#include <windows.h>

namespace tavo::win32 {

/// The zone conversions that only newer Windows versions offer; a null one makes the time manager
/// fall back to the zone's own rules or to a copy.
struct TimeZoneFunctions {
    using LocalToSystem = BOOL(WINAPI*)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*, SYSTEMTIME*);
    using SystemToLocal = BOOL(WINAPI*)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*, SYSTEMTIME*);
    using ZoneForYear = BOOL(WINAPI*)(USHORT, PDYNAMIC_TIME_ZONE_INFORMATION, LPTIME_ZONE_INFORMATION);

    LocalToSystem tzSpecificLocalTimeToSystemTime = nullptr;
    SystemToLocal systemTimeToTzSpecificLocalTime = nullptr;
    ZoneForYear getTimeZoneInformationForYear = nullptr;

    /// Looked up in kernel32 on the Windows versions that have them.
    static TimeZoneFunctions lookUp();
};

class CTimeManager : public CObject, public virtual ITimeManager {
public:
    CTimeManager();
    explicit CTimeManager(const TimeZoneFunctions& functions);

    std::int64_t nowMilliseconds() override;
    std::int64_t nowMicroseconds() override;
    void getLocalDateTime(DateTime& out) override;
    void getUTCDateTime(DateTime& out) override;
    void localDateTimeToUTC(DateTime& out, const DateTime& local) override;
    void utcDateTimeToLocal(DateTime& out, const DateTime& utc) override;
    void millisecondsToLocalDateTime(DateTime& out, std::int64_t milliseconds) override;
    void microsecondsToLocalDateTime(DateTime& out, std::int64_t microseconds) override;
    void millisecondsToUTCDateTime(DateTime& out, std::int64_t milliseconds) override;
    void microsecondsToUTCDateTime(DateTime& out, std::int64_t microseconds) override;
    std::int64_t localDateTimeToMicroseconds(DateTime local) override;
    std::int64_t localDateTimeToMilliseconds(DateTime local) override;
    std::int64_t dateTimeToMilliseconds(DateTime& utc) override;
    std::int64_t dateTimeToMicroseconds(DateTime& utc) override;
    std::int64_t getTimeZoneBias() override;
    /// Worked out on the time floored to milliseconds, the platform's precision.
    std::int64_t getUTCOffsetAt(std::int64_t microseconds) override;
    std::int64_t utcToLocal(std::int64_t microseconds) override;
    std::int64_t localToUtc(std::int64_t microseconds) override;
    String formatDate(std::int64_t microseconds) override;
    String formatTime(std::int64_t microseconds) override;
    String formatDateTime(std::int64_t microseconds) override;

private:
    void toDateTime(DateTime& out, std::int64_t microseconds, bool local);

    TimeZoneFunctions functions_;
};

/// The current zone in the terms of the rule functions.
ZoneInfo zoneInfoOf(const TIME_ZONE_INFORMATION& zone);

} // namespace tavo::win32
