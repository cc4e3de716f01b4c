/*
 * Converts between microseconds or milliseconds counted from 1900 and Windows file times. The
 * plain integer arithmetic sits at the bottom, and the FILETIME overloads wrap it by joining or
 * splitting the two 32-bit halves. Only the direction towards file time checks its range; the
 * other direction just subtracts the epoch and divides.
 */
#pragma once
#include "core/errors/CObjectError.h"
#include "win32/system/JoinDwords.h"
#include <cstdint>
#include <windows.h>

namespace tavo::win32 {

/// File-time units (100 ns) from 1601-01-01 to 1900-01-01, the epoch of the system's time values.
inline constexpr std::int64_t fileTimeAt1900 = 94'354'848'000'000'000;
inline constexpr std::int64_t fileTimeUnitsPerMicrosecond = 10;
inline constexpr std::int64_t fileTimeUnitsPerMillisecond = 10'000;

// The division drops the fraction towards zero, so a file time one unit before 1900 gives 0, not
// -1.
constexpr std::int64_t fileTimeToMicroseconds(std::int64_t fileTime) {
    return (fileTime - fileTimeAt1900) / fileTimeUnitsPerMicrosecond;
}
constexpr std::int64_t fileTimeToMilliseconds(std::int64_t fileTime) {
    return (fileTime - fileTimeAt1900) / fileTimeUnitsPerMillisecond;
}
/// The time values whose file time fits in the platform's signed 64-bit range, from 1601 on.
inline constexpr std::int64_t earliestFileTimeValue = -fileTimeAt1900 / fileTimeUnitsPerMicrosecond;
// INT64_MAX / 10 is the largest count of microseconds since 1601 that can still be multiplied by
// 10; adding the negative earliest value moves it to the 1900 epoch.
inline constexpr std::int64_t latestFileTimeValue = INT64_MAX / fileTimeUnitsPerMicrosecond + earliestFileTimeValue;

constexpr bool isFileTimeValue(std::int64_t microseconds) {
    return microseconds >= earliestFileTimeValue && microseconds <= latestFileTimeValue;
}

/// Raises CInvalidArgError for a time value outside the file-time range.
inline std::int64_t microsecondsToFileTime(std::int64_t microseconds) {
    // Must come before the arithmetic below, which could overflow for values outside the range.
    if (!isFileTimeValue(microseconds))
        throw CInvalidArgError(String("microseconds"), String("microsecondsToFileTime"));
    return (microseconds + fileTimeAt1900 / fileTimeUnitsPerMicrosecond) * fileTimeUnitsPerMicrosecond;
}

inline std::int64_t fileTimeValue(const FILETIME& fileTime) {
    return static_cast<std::int64_t>(joinDwords(fileTime.dwHighDateTime, fileTime.dwLowDateTime));
}
inline FILETIME toFileTime(std::int64_t value) {
    // Unsigned, so that the shift below brings in no sign bits.
    auto bits = static_cast<std::uint64_t>(value);
    return FILETIME{static_cast<DWORD>(bits), static_cast<DWORD>(bits >> 32)};
}

inline std::int64_t fileTimeToMicroseconds(const FILETIME& fileTime) {
    return fileTimeToMicroseconds(fileTimeValue(fileTime));
}
inline std::int64_t fileTimeToMilliseconds(const FILETIME& fileTime) {
    return fileTimeToMilliseconds(fileTimeValue(fileTime));
}
inline FILETIME microsecondsToWindowsFileTime(std::int64_t microseconds) {
    return toFileTime(microsecondsToFileTime(microseconds));
}

} // namespace tavo::win32
