#include "win32/shell/ShellItemFiles.h"
#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/filesystem/IFileObject.h"
#include "win32/system/Handle.h"
#include "win32/system/SystemError.h"
#include "win32/time/FileTime.h"

namespace tavo::win32 {

namespace {

String widePath(const IURI* uri) {
    return toWChar(toPlatformPath(*uri, false));
}

} // namespace

ShellItemTimes readShellItemTimes(const IURI* fileURI) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(widePath(fileURI).wideData(), GetFileExInfoStandard, &data))
        raiseError(::GetLastError(), String(String::null), fileURI);
    ShellItemTimes times;
    times.size = static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
    times.lastAccessTime = fileTimeToMicroseconds(data.ftLastAccessTime);
    times.lastWriteTime = fileTimeToMicroseconds(data.ftLastWriteTime);
    times.creationTime = fileTimeToMicroseconds(data.ftCreationTime);
    return times;
}

void setShellItemAttributes(const IURI* fileURI, std::int32_t flags) {
    const String path = widePath(fileURI);
    DWORD attributes = ::GetFileAttributesW(path.wideData());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        raiseError(::GetLastError(), String(String::null), fileURI);
    attributes =
        (flags & IFileObject::Hidden) ? attributes | FILE_ATTRIBUTE_HIDDEN : attributes & ~FILE_ATTRIBUTE_HIDDEN;
    attributes =
        (flags & IFileObject::ReadOnly) ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
    if (!::SetFileAttributesW(path.wideData(), attributes))
        raiseError(::GetLastError(), String(String::null), fileURI);
}

void setShellItemCreationTime(const IURI* fileURI, std::int64_t microseconds) {
    FileHandle file(::CreateFileW(widePath(fileURI).wideData(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        raiseError(::GetLastError(), String(String::null), fileURI);
    const FILETIME creation = microsecondsToWindowsFileTime(microseconds);
    if (!::SetFileTime(file.get(), &creation, nullptr, nullptr))
        raiseError(::GetLastError(), String(String::null), fileURI);
}

} // namespace tavo::win32
