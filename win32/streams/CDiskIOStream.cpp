#include "win32/streams/CDiskIOStream.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "data/streams/IStream.h"
#include "data/streams/StreamErrors.h"
#include "win32/filesystem/FilePaths.h"
#include "win32/streams/DiskOpenFlags.h"
#include "win32/system/SystemError.h"
#include "win32/system/WindowsVersion.h"

#include <windows.h>

namespace tavo::win32 {

namespace {

bool servesScheme(const IURI& uri) {
    return !uri.hasScheme() || uri.isScheme(String("file"));
}

[[noreturn]] void raiseLastError() {
    raiseError(::GetLastError(), String(String::null));
}

} // namespace

CDiskIOStream::CDiskIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, std::uint32_t access,
                             bool deleteOnClose)
    : uri_(cloneURI(uri)) {
    if (!uri)
        throw CFileNotFoundError();
    if (!servesScheme(*uri) || !uri->hasPath())
        throw CFileNotFoundError(*uri);
    const bool deleteSharing = isWindowsVersionAtLeast(5, 0, noVersion, noVersion);
    const DiskOpenFlags flags = diskOpenFlags(shareMode, disposition, access, deleteOnClose, deleteSharing);
    // An open that may make the file makes no name that most programs could not reach again.
    if (disposition != Disposition::OpenExisting)
        refuseNewNameEndingInDotOrSpace(WindowsPath::ofURI(uri), *uri);
    const String path = toWChar(toNativePath(*uri, true));
    handle_.reset(::CreateFileW(path.wideData(), flags.desiredAccess, flags.shareMode, nullptr,
                                flags.creationDisposition, flags.attributes, nullptr));
    if (!handle_)
        raiseOpenError(::GetLastError(), *uri);
}

void CDiskIOStream::checkOpen() const {
    if (!handle_)
        throw CStreamClosedError();
}

std::int64_t CDiskIOStream::movePointer(std::int64_t distance, unsigned long method) {
    LARGE_INTEGER move;
    move.QuadPart = distance;
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(handle_.get(), move, &position, method))
        raiseLastError();
    return position.QuadPart;
}

std::int64_t CDiskIOStream::getPosition() {
    CMutexLocker locked(lock_);
    checkOpen();
    return movePointer(0, FILE_CURRENT);
}

std::int64_t CDiskIOStream::getSize() {
    CMutexLocker locked(lock_);
    checkOpen();
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handle_.get(), &size))
        raiseLastError();
    return size.QuadPart;
}

bool CDiskIOStream::isClosed() {
    return !handle_;
}

void CDiskIOStream::close() {
    CMutexLocker locked(lock_);
    handle_.reset();
}

std::int32_t CDiskIOStream::read(void* buffer, std::int32_t n) {
    CMutexLocker locked(lock_);
    checkOpen();
    checkCount(n, "CDiskIOStream::read");
    DWORD got = 0;
    if (!::ReadFile(handle_.get(), buffer, static_cast<DWORD>(n), &got, nullptr))
        raiseLastError();
    return static_cast<std::int32_t>(got);
}

void CDiskIOStream::readFully(void* buffer, std::int32_t n) {
    if (read(buffer, n) < n)
        throw CEndOfStreamError();
}

std::int32_t CDiskIOStream::skip(std::int32_t n) {
    CMutexLocker locked(lock_);
    checkCount(n, "CDiskIOStream::skip");
    const std::int64_t size = getSize();
    const std::int64_t position = getPosition();
    std::int64_t count = n;
    if (position + count > size)
        count = size > position ? size - position : 0;
    seekRelative(count);
    return static_cast<std::int32_t>(count);
}

void CDiskIOStream::skipFully(std::int32_t n) {
    checkCount(n, "CDiskIOStream::skipFully");
    seekRelative(n);
}

bool CDiskIOStream::isEOF() {
    return getPosition() >= getSize();
}

void CDiskIOStream::write(const void* data, std::int32_t n) {
    CMutexLocker locked(lock_);
    checkOpen();
    checkCount(n, "CDiskIOStream::write");
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    DWORD left = static_cast<DWORD>(n);
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteFile(handle_.get(), bytes, left, &written, nullptr))
            raiseLastError();
        if (written == 0)
            raiseError(ERROR_WRITE_FAULT, String(String::null));
        bytes += written;
        left -= written;
    }
}

std::int32_t CDiskIOStream::writeCounted(const void* data, std::int32_t n) {
    write(data, n);
    return n;
}

void CDiskIOStream::flush() {
    CMutexLocker locked(lock_);
    checkOpen();
    if (!::FlushFileBuffers(handle_.get()))
        raiseLastError();
}

P<IStreamMarker> CDiskIOStream::mark() {
    return makeP<CMarker>(getPosition());
}

void CDiskIOStream::reset(IStreamMarker* marker) {
    if (!marker)
        throw CInvalidArgError(String("marker"), String("CDiskIOStream::reset"), this);
    const IMarker* own = interfaceCast<const IMarker>(marker);
    if (!own)
        throw CCastError(marker, typeid(IMarker));
    seek(own->getPosition());
}

void CDiskIOStream::seek(std::int64_t offset) {
    CMutexLocker locked(lock_);
    checkOpen();
    movePointer(offset, FILE_BEGIN);
}

void CDiskIOStream::seekFromEnd(std::int64_t offset) {
    CMutexLocker locked(lock_);
    checkOpen();
    movePointer(offset, FILE_END);
}

void CDiskIOStream::seekRelative(std::int64_t delta) {
    CMutexLocker locked(lock_);
    checkOpen();
    movePointer(delta, FILE_CURRENT);
}

} // namespace tavo::win32
