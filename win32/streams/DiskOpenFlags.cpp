#include "win32/streams/DiskOpenFlags.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "data/streams/IStream.h"
#include "win32/system/SystemError.h"

#include <windows.h>

namespace tavo::win32 {

DiskOpenFlags diskOpenFlags(std::int32_t shareMode, std::int32_t disposition, std::uint32_t access, bool deleteOnClose,
                            bool deleteSharing) {
    DiskOpenFlags flags;
    switch (shareMode) {
    case ShareMode::None:
        flags.shareMode = 0;
        break;
    case ShareMode::Read:
        flags.shareMode = FILE_SHARE_READ;
        break;
    case ShareMode::ReadWrite:
        flags.shareMode = FILE_SHARE_READ | FILE_SHARE_WRITE | (deleteSharing ? FILE_SHARE_DELETE : 0);
        break;
    default:
        throw CInvalidArgError(String(String::null), String(String::null));
    }
    switch (disposition) {
    case Disposition::OpenExisting:
        flags.creationDisposition = OPEN_EXISTING;
        break;
    case Disposition::CreateAlways:
        flags.creationDisposition = CREATE_ALWAYS;
        break;
    case Disposition::OpenOrCreate:
        flags.creationDisposition = OPEN_ALWAYS;
        break;
    default:
        throw CInvalidArgError(String(String::null), String(String::null));
    }
    if (access & DiskAccess::Read)
        flags.desiredAccess |= GENERIC_READ;
    if (access & DiskAccess::Write)
        flags.desiredAccess |= GENERIC_WRITE;
    flags.attributes = FILE_ATTRIBUTE_NORMAL | (deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0);
    return flags;
}

void raiseOpenError(std::uint32_t code, const IURI& uri) {
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        throw CFileNotFoundError(uri);
    if (code == ERROR_ACCESS_DENIED)
        throw CFileAccessDeniedError(uri);
    raiseError(code, String(String::null));
}

} // namespace tavo::win32
