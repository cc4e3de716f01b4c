#include "win32/filesystem/CFindRecordFileObject.h"
#include "core/errors/CURIError.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "win32/filesystem/FileIcons.h"
#include "win32/system/Handle.h"
#include "win32/system/JoinDwords.h"
#include "win32/system/SystemError.h"
#include "win32/time/FileTime.h"

namespace tavo::win32 {

std::int32_t CFindRecordFileObject::getType() {
    return isFolder() ? 1 : 0;
}

bool CFindRecordFileObject::isFile() {
    return !isFolder();
}

bool CFindRecordFileObject::isFolder() {
    return (record_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CFindRecordFileObject::isContainer() {
    return static_cast<IFileObject*>(this)->isFolder();
}

bool CFindRecordFileObject::isFileSystemAncestor() {
    return static_cast<IFileObject*>(this)->isFolder();
}

String CFindRecordFileObject::getName() {
    return fromWChar(record_.cFileName, static_cast<int>(::wcsnlen(record_.cFileName, MAX_PATH)));
}

std::int64_t CFindRecordFileObject::getSize() {
    return static_cast<std::int64_t>(joinDwords(record_.nFileSizeHigh, record_.nFileSizeLow));
}

std::int64_t CFindRecordFileObject::getLastAccessTime() {
    return fileTimeToMicroseconds(record_.ftLastAccessTime);
}

std::int64_t CFindRecordFileObject::getLastWriteTime() {
    return fileTimeToMicroseconds(record_.ftLastWriteTime);
}

std::int64_t CFindRecordFileObject::getCreationTime() {
    return fileTimeToMicroseconds(record_.ftCreationTime);
}

void CFindRecordFileObject::setCreationTime(std::int64_t microseconds) {
    FILETIME creation = toFileTime(microsecondsToFileTime(microseconds));
    setCreationTimeOfURI(getURI().get(), microseconds);
    record_.ftCreationTime = creation;
}

std::int32_t CFindRecordFileObject::getAttributes() {
    std::int32_t flags = 0;
    if (record_.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)
        flags |= Attribute::Hidden;
    if (record_.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        flags |= Attribute::ReadOnly;
    return flags;
}

void CFindRecordFileObject::setAttributes(std::int32_t attributes) {
    record_.dwFileAttributes = static_cast<DWORD>(setAttributesOfURI(getURI().get(), attributes));
}

P<IURI> CFindRecordFileObject::getIcon(bool open) {
    bool& fetched = open ? openIconFetched_ : closedIconFetched_;
    P<IURI>& icon = open ? openIcon_ : closedIcon_;
    if (!fetched) {
        icon = iconOfURI(getURI().get(), open);
        fetched = true;
    }
    return icon;
}

void CFindRecordFileObject::forgetIcons() {
    openIconFetched_ = false;
    closedIconFetched_ = false;
}

DWORD attributesWithFlags(DWORD attributes, std::int32_t flags) {
    auto set = [&](DWORD bit, bool on) { attributes = on ? attributes | bit : attributes & ~bit; };
    set(FILE_ATTRIBUTE_HIDDEN, flags & IFileObject::Hidden);
    set(FILE_ATTRIBUTE_READONLY, flags & IFileObject::ReadOnly);
    return attributes;
}

namespace {

/// The path of the one object that the URI names; CFileNotFoundError when it names none.
String singlePathOf(const IURI* uri) {
    String path = uri ? getSystem()->toPlatformPath(uri, false) : String();
    if (path->isEmpty()) {
        if (uri)
            throw CFileNotFoundError(*uri);
        throw CFileNotFoundError();
    }
    return toWChar(path);
}

} // namespace

std::int32_t setAttributesOfURI(const IURI* uri, std::int32_t flags) {
    String path = singlePathOf(uri);
    DWORD attributes = ::GetFileAttributesW(path.wideData());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        raiseError(::GetLastError(), String(String::null));
    attributes = attributesWithFlags(attributes, flags);
    if (!::SetFileAttributesW(path.wideData(), attributes))
        raiseError(::GetLastError(), String(String::null));
    return static_cast<std::int32_t>(attributes);
}

void setCreationTimeOfURI(const IURI* uri, std::int64_t microseconds) {
    FILETIME creation = toFileTime(microsecondsToFileTime(microseconds));
    String path = singlePathOf(uri);
    FileHandle file(::CreateFileW(path.wideData(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        raiseError(::GetLastError(), String(String::null));
    if (!::SetFileTime(file.get(), &creation, nullptr, nullptr))
        raiseError(::GetLastError(), String(String::null));
}

} // namespace tavo::win32
